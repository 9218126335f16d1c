/*
 * Reads typed members out of a JSON object and turns a bad value into a DataError that names the
 * file and the position. Callers pass the object with its Path; the readers extend that Path by
 * the member name or an array index, so the message points at the exact value. The readers ending
 * in Or accept an absent member, the require ones do not.
 */
#include "app/profile/resource_json.h"

#include <limits>

#include "engine/core/errors.h"

namespace ResourceJson {

using nlohmann::json;

// From the root, field("costs") gives "costs", index(3) on that gives "costs[3]", and field("id")
// on that gives "costs[3].id".
Path Path::field(std::string_view name) const {
  return {file, at.empty() ? std::string(name) : at + "." + std::string(name)};
}
Path Path::index(std::size_t i) const { return {file, at + "[" + std::to_string(i) + "]"}; }
void Path::fail(std::string_view problem) const {
  throw engine::DataError(file + ": " + (at.empty() ? std::string("(root)") : at) + ": " + std::string(problem));
}

void requireObject(const json& value, const Path& path) {
  if (!value.is_object()) path.fail("must be an object");
}

// The reference points into `object`, which must outlive it. nlohmann's find gives end() for a
// non-object too, so call requireObject first to have that case reported as such.
const json& member(const json& object, const Path& path, std::string_view name) {
  auto it = object.find(name);
  if (it == object.end()) path.field(name).fail("is missing");
  return *it;
}

namespace {
int asInt(const json& v, const Path& p) {
  if (!v.is_number_integer()) p.fail("must be an integer");
  // Read as 64 bits so that 3000000000 meets the range check instead of being narrowed first.
  auto n = v.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) p.fail("is outside the 32-bit range");
  return static_cast<int>(n);
}
}  // namespace

int intOr(const json& object, const Path& path, std::string_view name, int fallback) {
  auto it = object.find(name);
  // An explicit null counts as present, so it fails in asInt and does not give the fallback.
  return it == object.end() ? fallback : asInt(*it, path.field(name));
}

bool boolOr(const json& object, const Path& path, std::string_view name, bool fallback) {
  auto it = object.find(name);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) path.field(name).fail("must be true or false");
  return it->get<bool>();
}

std::string stringOr(const json& object, const Path& path, std::string_view name, std::string fallback) {
  auto it = object.find(name);
  if (it == object.end()) return fallback;
  if (!it->is_string()) path.field(name).fail("must be a string");
  return it->get<std::string>();
}

int requireInt(const json& object, const Path& path, std::string_view name) {
  return asInt(member(object, path, name), path.field(name));
}

std::vector<int> requireIntArray(const json& object, const Path& path, std::string_view name) {
  const json& a = member(object, path, name);
  Path p = path.field(name);
  if (!a.is_array()) p.fail("must be an array of integers");
  std::vector<int> out;
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(asInt(a[i], p.index(i)));
  return out;
}

}  // namespace ResourceJson
