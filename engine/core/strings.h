#pragma once
// Text formatting without <format> (not in this toolchain's library): "{}" takes the next
// argument, "{N}" argument N (the game's "{0}_{1}" keys and "Loading {0}%" templates), "{{" and
// "}}" are literal braces. Arguments are written with operator<< in the "C" locale.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
std::string formatImpl(std::string_view fmt, const std::vector<std::string>& args);
template <class T>
std::string toText(const T& v) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << v;
    return os.str();
  }
}
}  // namespace detail

template <class... A>
std::string format(std::string_view fmt, const A&... args) {
  return detail::formatImpl(fmt, {detail::toText(args)...});
}

}  // namespace engine
