#pragma once
// SHA-256 (through OpenSSL's libcrypto), used to hash device identifiers before they leave the
// platform layer.
#include <vector>
#include <string>
#include <string_view>

namespace engine {

// The lower-case hex digest (64 characters) of the parts joined end to end.
std::string sha256Hex(const std::vector<std::string_view>& parts);

}  // namespace engine
