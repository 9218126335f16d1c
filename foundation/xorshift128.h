#pragma once
// Marsaglia's xorshift128 (shifts 11, 8, 19), the state shared by both random generators of the
// foundation. "Xorshift RNGs", G. Marsaglia, Journal of Statistical Software 8(14), 2003.
// Argument checks happen before a draw, so a rejected call leaves the sequence untouched.
#include <cstdint>

namespace foundation::detail {

struct Xorshift128 {
  static constexpr std::uint32_t Y = 842502087u;   // 0x32378FC7
  static constexpr std::uint32_t Z = 3579807591u;  // 0xD55F8767
  static constexpr std::uint32_t W = 273326509u;   // 0x104AA1AD
  static constexpr double REAL_UNIT_INT = 1.0 / 2147483648.0;   // 1 / 2^31
  static constexpr double REAL_UNIT_UINT = 1.0 / 4294967296.0;  // 1 / 2^32

  std::uint32_t x = 0, y = Y, z = Z, w = W;

  void seed(std::int32_t s) {
    x = static_cast<std::uint32_t>(s);
    y = Y;
    z = Z;
    w = W;
  }

  std::uint32_t draw() {
    std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
    return w;
  }

  // [0, upperBound); throws for a negative bound before drawing.
  std::int32_t nextBelow(std::int32_t upperBound);
  // [lowerBound, upperBound); a span wider than int32 takes the full 32 bits of the draw.
  std::int32_t nextBetween(std::int32_t lowerBound, std::int32_t upperBound);
  double nextDouble() { return REAL_UNIT_INT * static_cast<std::int32_t>(0x7FFFFFFFu & draw()); }
};

// Seed of a thread's own generator: the fixed seed when one is set (random_seed.h), else tick
// count * 31 + the thread's id, wrapping in 32 bits.
std::int32_t threadSeed();
// Milliseconds since the system started, wrapped to 32 bits like a platform tick count.
std::int32_t tickCount();

}  // namespace foundation::detail
