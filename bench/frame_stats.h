#pragma once
// Per-frame timings of one benchmark run: median, 99th percentile and slowest frame. Frames are
// timed twice: on the wall clock (what a player sees) and on this thread's CPU clock, which a
// shared machine's other work does not inflate (the figures to compare runs by there).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace bench {

struct FrameStats {
  double median = 0, p99 = 0, slowest = 0, total = 0;
};

// Nearest-rank percentiles over the frames' milliseconds.
inline FrameStats statsOf(std::vector<double> ms) {
  FrameStats s;
  if (ms.empty()) return s;
  for (double m : ms) s.total += m;
  std::sort(ms.begin(), ms.end());
  auto rank = [&](double q) {
    auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size())));
    return ms[std::min(ms.size() - 1, i == 0 ? 0 : i - 1)];
  };
  s.median = ms[ms.size() / 2];
  s.p99 = rank(0.99);
  s.slowest = ms.back();
  return s;
}

inline double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct FrameTime {
  double wall = 0, cpu = 0;
};

template <class Fn>
FrameTime timeMs(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  double c0 = threadCpuMs();
  fn();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), threadCpuMs() - c0};
}

}  // namespace bench
