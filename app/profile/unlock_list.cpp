/*
 * Converts the unlock lists to JSON text and back. The public overloads fix the record type and
 * hand over to two templates, which walk the array and leave the fields of a record to the write
 * and read overloads. Writing is plain string building; reading parses with nlohmann, logs a
 * warning for a value of the wrong kind and carries on with the next entry.
 */
#include "app/profile/unlock_list.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace UnlockList {
namespace {

using nlohmann::json;

void write(std::string& out, const SaveHero& r) { out += r.unlock ? R"({"unlock":true})" : R"({"unlock":false})"; }
void write(std::string& out, const SaveItem& r) { out += r.unlock ? R"({"unlock":true})" : R"({"unlock":false})"; }
// Text built by hand keeps `unlock` ahead of `star`; a default nlohmann object would sort its keys
// and put `star` first.
void write(std::string& out, const SaveCastle& r) {
  out += r.unlock ? R"({"unlock":true,"star":)" : R"({"unlock":false,"star":)";
  out += std::to_string(r.star);
  out += '}';
}

// A record's write overload must be declared above this template: the records live in the global
// namespace, so argument-dependent lookup does not search UnlockList. The same holds for read and
// fromJson.
template <class R>
std::string toJson(const std::vector<R>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    write(out, list[i]);
  }
  out += ']';
  return out;
}

void readUnlock(const json& e, bool& unlock, std::string_view key, std::size_t i) {
  auto it = e.find("unlock");
  if (it == e.end()) return;
  if (it->is_boolean())
    unlock = it->get<bool>();
  else
    engine::log::warn("profile key \"{}\": entry {} has a non-boolean \"unlock\"; kept {}", key, i, unlock);
}

void read(const json& e, SaveHero& r, std::string_view key, std::size_t i) { readUnlock(e, r.unlock, key, i); }
void read(const json& e, SaveItem& r, std::string_view key, std::size_t i) { readUnlock(e, r.unlock, key, i); }
void read(const json& e, SaveCastle& r, std::string_view key, std::size_t i) {
  readUnlock(e, r.unlock, key, i);
  auto it = e.find("star");
  if (it == e.end()) return;
  if (!it->is_number_integer()) {
    engine::log::warn("profile key \"{}\": entry {} has a non-integer \"star\"; kept {}", key, i, r.star);
    return;
  }
  auto star = it->get<std::int64_t>();
  if (star < 0 || star > 5) engine::log::warn("profile key \"{}\": entry {} star {} is outside 0..5", key, i, star);
  // Clamped while still 64-bit, so the cast cannot change the value: 9 becomes 5 and -2 becomes 0.
  r.star = static_cast<int>(std::clamp<std::int64_t>(star, 0, 5));
}

template <class R>
bool fromJson(std::string_view text, std::vector<R>& list, std::string_view key) {
  // The final false turns parse exceptions off; broken text comes back as a discarded value.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    engine::log::warn("profile key \"{}\" is not a JSON array", key);
    return false;
  }
  // With 3 stored entries and 5 in the list, entries 3 and 4 stay as they were.
  std::size_t n = std::min(doc.size(), list.size());
  for (std::size_t i = 0; i < n; ++i) {
    const json& e = doc[i];
    if (e.is_null()) continue;
    if (!e.is_object()) {
      engine::log::warn("profile key \"{}\": entry {} is not a record; kept the default", key, i);
      continue;
    }
    // Starts from R{} and not from list[i], so a field absent from the object ends up false or 0.
    R record{};
    read(e, record, key, i);
    list[i] = record;
  }
  return true;
}

}  // namespace

std::string ToJson(const std::vector<SaveHero>& list) { return toJson(list); }
std::string ToJson(const std::vector<SaveItem>& list) { return toJson(list); }
std::string ToJson(const std::vector<SaveCastle>& list) { return toJson(list); }
bool FromJson(std::string_view text, std::vector<SaveHero>& list, std::string_view key) { return fromJson(text, list, key); }
bool FromJson(std::string_view text, std::vector<SaveItem>& list, std::string_view key) { return fromJson(text, list, key); }
bool FromJson(std::string_view text, std::vector<SaveCastle>& list, std::string_view key) {
  return fromJson(text, list, key);
}

}  // namespace UnlockList
