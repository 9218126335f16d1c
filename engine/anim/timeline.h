#pragma once
// The one rule for timed keys, shared by skeleton animations and clips: which keys a play head
// crosses when it moves from `from` to `to` (seconds since the play started) over a timeline of
// `duration` seconds that loops or plays once.
//
// A key at time t of pass k sits at k * duration + t and fires when from < that <= to; with
// `includeFrom` (the first advance of a play) a key exactly at `from` fires too, so keys at 0 are
// not lost. The end of pass k sits at (k + 1) * duration. At one instant the order is: the keys of
// the ending pass (a key at `duration` included), the end of that pass, then the keys at 0 of the
// next pass. A play that does not loop has one pass and ends once. A zero-length timeline runs
// one whole pass per advance (once in all when it does not loop), so it never spins.
//
// `onKey(i)` and `onEnd()` return false to stop the walk (a handler changed the player).
#include <cmath>
#include <cstddef>
#include <span>

namespace engine {

template <class OnKey, class OnEnd>
bool crossTimeline(double from, double to, double duration, bool loop, bool includeFrom, std::span<const float> keyTimes,
                   OnKey&& onKey, OnEnd&& onEnd) {
  if (to < from) return true;
  if (duration <= 0) {
    if (!loop && !includeFrom) return true;
    if (to == from && !includeFrom) return true;
    for (std::size_t i = 0; i < keyTimes.size(); ++i)
      if (!onKey(i)) return false;
    return onEnd();
  }
  auto crossed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  long first = static_cast<long>(std::floor(from / duration));
  long last = static_cast<long>(std::floor(to / duration));
  if (!loop) first = last = 0;  // keys past the one pass's end are never crossed
  for (long k = first; k <= last; ++k) {
    double base = static_cast<double>(k) * duration;
    for (std::size_t i = 0; i < keyTimes.size(); ++i)
      if (crossed(base + keyTimes[i]) && !onKey(i)) return false;
    double end = base + duration;
    if (end > from && end <= to && !onEnd()) return false;
  }
  return true;
}

}  // namespace engine
