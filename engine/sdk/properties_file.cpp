/*
 * Splits text into trimmed key/value pairs held in a map; read loads a whole file and passes it to
 * parse, with the path as the name shown in warnings.
 */
#include "engine/sdk/properties_file.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<PropertiesFile> PropertiesFile::read(const std::filesystem::path& file, std::string* error) {
  // Binary mode can leave a '\r' at the end of each line, which trim removes. An empty file is not
  // an error: it gives an object without keys.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

PropertiesFile PropertiesFile::parse(std::string_view text, std::string_view shownName) {
  PropertiesFile p;
  int lineNo = 0;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = trim(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (line.empty() || line.front() == '#' || line.front() == '!') continue;
    // The first separator of either kind splits the line, so "a=b:c" gives key "a" and value
    // "b:c", while "=b" has an empty key and is skipped.
    auto sep = line.find_first_of("=:");
    if (sep == std::string_view::npos || trim(line.substr(0, sep)).empty()) {
      log::warn("{}:{}: not a key=value line; skipped", shownName, lineNo);
      continue;
    }
    p.values_[std::string(trim(line.substr(0, sep)))] = std::string(trim(line.substr(sep + 1)));
  }
  return p;
}

// A key present with an empty value returns that empty text, not the fallback.
std::string PropertiesFile::get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace engine
