/*
 * Derives an entry's read-only timing from the clocks that AnimationState, its friend, advances.
 */
#include "engine/anim/track_entry.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view TrackEntry::animationName() const { return animation_ ? std::string_view(animation_->name) : std::string_view(); }

float TrackEntry::duration() const { return animation_ ? animation_->duration : mixDuration_; }

float TrackEntry::animationTime() const {
  double d = duration();
  if (d <= 0) return 0;
  // With a duration of 1 and a track time of 2.5, a loop stands at 0.5 and a one-shot at 1.
  if (loop_) return static_cast<float>(std::fmod(trackTime_, d));
  return static_cast<float>(std::min(trackTime_, d));
}

float TrackEntry::normalizedTime() const {
  float d = duration();
  return d > 0 ? animationTime() / d : 0.f;
}

float TrackEntry::mixProgress() const {
  // No fade counts as finished, which also avoids dividing by zero.
  if (mixDuration_ <= 0) return 1;
  return static_cast<float>(std::min(1.0, mixTime_ / mixDuration_));
}

}  // namespace engine
