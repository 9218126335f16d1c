#pragma once
// Small readers for the game's JSON resources (catalogues, configuration) that report a bad value
// with the file and the JSON path, as DataError, so the asset load fails with a clear message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ResourceJson {

// Where a value sits: "Config.json: costPurchaseByStars[3]".
struct Path {
  std::string file;
  std::string at;
  Path field(std::string_view name) const;
  Path index(std::size_t i) const;
  [[noreturn]] void fail(std::string_view problem) const;
};

const nlohmann::json& member(const nlohmann::json& object, const Path& path, std::string_view name);
// A missing member gives the fallback; a present one must have the right type.
int intOr(const nlohmann::json& object, const Path& path, std::string_view name, int fallback);
bool boolOr(const nlohmann::json& object, const Path& path, std::string_view name, bool fallback);
std::string stringOr(const nlohmann::json& object, const Path& path, std::string_view name, std::string fallback);
int requireInt(const nlohmann::json& object, const Path& path, std::string_view name);
std::vector<int> requireIntArray(const nlohmann::json& object, const Path& path, std::string_view name);
void requireObject(const nlohmann::json& value, const Path& path);

}  // namespace ResourceJson
