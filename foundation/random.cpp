/*
 * Turns the 32-bit words of one generator state into integers, bytes and booleans, so mixing these
 * calls changes what later ones return.
 */
#include "foundation/random.h"

namespace Plimb::Common {

Random::Random() : Random(foundation::detail::tickCount()) {}

std::int32_t Random::Next() {
  for (;;) {
    std::uint32_t v = state_.draw() & 0x7FFFFFFFu;
    if (v != 0x7FFFFFFFu) return static_cast<std::int32_t>(v);
  }
}

void Random::NextBytes(std::span<std::uint8_t> buffer) {
  std::size_t i = 0, n = buffer.size();
  for (; i + 4 <= n; i += 4) {
    std::uint32_t w = state_.draw();
    buffer[i] = static_cast<std::uint8_t>(w);
    buffer[i + 1] = static_cast<std::uint8_t>(w >> 8);
    buffer[i + 2] = static_cast<std::uint8_t>(w >> 16);
    buffer[i + 3] = static_cast<std::uint8_t>(w >> 24);
  }
  if (i < n) {
    // For 6 bytes, this second draw fills indexes 4 and 5 from its low half; the upper half is
    // discarded.
    std::uint32_t w = state_.draw();
    for (int shift = 0; i < n; ++i, shift += 8) buffer[i] = static_cast<std::uint8_t>(w >> shift);
  }
}

bool Random::NextBool() {
  // A mask of 1 means bit 0 is used up or nothing was drawn yet.
  if (bitMask_ == 1) {
    bitBuffer_ = state_.draw();
    bitMask_ = 0x80000000u;
  } else {
    bitMask_ >>= 1;
  }
  return (bitBuffer_ & bitMask_) == 0;
}

Random& Rand::ThreadSafe() {
  thread_local Random local(foundation::detail::threadSeed());
  return local;
}

}  // namespace Plimb::Common
