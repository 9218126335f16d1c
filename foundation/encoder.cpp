#include "foundation/encoder.h"

namespace Plimb::Common::GUID {

std::string Encoder::Encode32(std::int64_t number, bool withLeadingZero) {
  constexpr int kMax = 13;  // ceil(64 / 5)
  char buf[kMax];
  int pos = kMax;
  for (;;) {
    buf[--pos] = EncodingChars[static_cast<std::size_t>(number & 31)];
    if (pos == 0) break;
    number >>= 5;  // arithmetic: a negative value keeps its sign bits
    if (number == 0) break;
  }
  std::string out(buf + pos, buf + kMax);
  if (withLeadingZero && out.size() < kMax) out.insert(0, kMax - out.size(), '0');
  return out;
}

}  // namespace Plimb::Common::GUID
