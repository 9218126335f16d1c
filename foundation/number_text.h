#pragma once
// Numbers in their shortest round-trip text ("0", "1", "0.5", "123.45"), the default short form
// the toolbox's messages and number labels use.
#include <string>

namespace foundation {

std::string shortText(float v);
std::string shortText(double v);

}  // namespace foundation
