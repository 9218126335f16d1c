/*
 * Prints through std::to_chars, independent of locale, in the argument's own type, so 0.1f gives
 * "0.1" without widening to double.
 */
#include "foundation/number_text.h"

#include <charconv>

namespace foundation {

namespace {
template <class F>
std::string shortest(F v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string shortText(float v) { return shortest(v); }
std::string shortText(double v) { return shortest(v); }

}  // namespace foundation
