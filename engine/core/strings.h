#pragma once
// Text formatting through the fmt library (this toolchain has no <format>): "{}" takes the next
// argument, "{N}" argument N (the game's "{0}_{1}" keys and "Loading {0}%" templates), "{{" and
// "}}" are literal braces, and fmt's format specs ("{:.2f}") apply. Types fmt does not know are
// written with their operator<<. Templates come from data too, so a malformed one (an argument
// it lacks, an unclosed brace) never throws: the template is returned as written.
#include <fmt/format.h>
#include <fmt/ostream.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
template <class T>
decltype(auto) formatArg(const T& v) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string_view(v);
  } else if constexpr (fmt::is_formattable<T>::value) {
    return (v);
  } else {
    return fmt::streamed(v);
  }
}
}  // namespace detail

template <class... A>
std::string format(std::string_view pattern, const A&... args) {
  try {
    return fmt::vformat(pattern, fmt::make_format_args(detail::formatArg(args)...));
  } catch (const fmt::format_error&) {
    return std::string(pattern);
  }
}

// One value as text, as "{}" writes it.
template <class T>
std::string toText(const T& v) {
  return fmt::format("{}", detail::formatArg(v));
}

}  // namespace engine
