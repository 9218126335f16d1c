#pragma once
// A Java-style properties file: "key=value" (or "key: value") lines, '#' and '!' comments, blank
// lines ignored, keys and values trimmed. Later lines win.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PropertiesFile {
 public:
  PropertiesFile() = default;
  // Null, with *error saying why, when the file cannot be read.
  static std::optional<PropertiesFile> read(const std::filesystem::path& file, std::string* error = nullptr);
  // Lines that are neither comments nor key/value pairs are skipped with a warning naming the line.
  static PropertiesFile parse(std::string_view text, std::string_view shownName = "properties");

  std::string get(std::string_view key, std::string_view fallback = {}) const;
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
