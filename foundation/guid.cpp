/*
 * Formats a Guid as fixed-width text: 32 hex digits, four hyphens and a terminating zero fill the
 * 37-byte buffer.
 */
#include "foundation/guid.h"

#include <cstdio>

namespace foundation {

std::string Guid::ToString() const {
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", a, b, c, d[0], d[1], d[2], d[3],
                d[4], d[5], d[6], d[7]);
  return buf;
}

}  // namespace foundation
