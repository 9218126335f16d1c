/*
 * Expands brace placeholders in one left-to-right pass over arguments that are already text.
 * Doubled braces are tested first, so they are not taken for placeholders, and an unclosed brace
 * copies the rest of the template unchanged.
 */
#include "engine/core/strings.h"

namespace engine::detail {

std::string formatImpl(std::string_view fmt, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    auto close = fmt.find('}', i);
    if (close == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    std::string_view inner = fmt.substr(i + 1, close - i - 1);
    // Anything after a colon is dropped: "{0:.2f}" inserts argument 0 just as it was passed.
    if (auto colon = inner.find(':'); colon != std::string_view::npos) inner = inner.substr(0, colon);
    // The counter advances for numbered placeholders too, so "{1}{}" inserts argument 1 twice.
    std::size_t index = next++;
    if (!inner.empty()) {
      index = 0;
      bool digits = true;
      for (char d : inner) {
        if (d < '0' || d > '9') {
          digits = false;
          break;
        }
        index = index * 10 + static_cast<std::size_t>(d - '0');
      }
      if (!digits) {
        // A name that is not a number is copied through with its braces.
        out.append(fmt.substr(i, close - i + 1));
        i = close;
        continue;
      }
    }
    if (index < args.size()) out += args[index];
    i = close;
  }
  return out;
}

}  // namespace engine::detail
