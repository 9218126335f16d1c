#pragma once
// The stored form of the unlock lists: one JSON array, one object per entry in list order, fields
// by name with `unlock` first and, for castles, `star` after it:
//   [{"unlock":true},{"unlock":false}]      [{"unlock":true,"star":3}]
#include <string>
#include <string_view>
#include <vector>

#include "app/profile/save_records.h"

namespace UnlockList {

std::string ToJson(const std::vector<SaveHero>& list);
std::string ToJson(const std::vector<SaveItem>& list);
std::string ToJson(const std::vector<SaveCastle>& list);

// Reads `text` over `list`, which holds the default records: entries below the shorter of the two
// lengths are replaced by the stored records (a JSON null, or a field that is missing or of the
// wrong type, keeps the default); stored entries past the list are ignored. Returns false, leaving
// the list as it was, when `text` is not a JSON array. `key` names the profile key in warnings.
bool FromJson(std::string_view text, std::vector<SaveHero>& list, std::string_view key);
bool FromJson(std::string_view text, std::vector<SaveItem>& list, std::string_view key);
bool FromJson(std::string_view text, std::vector<SaveCastle>& list, std::string_view key);

}  // namespace UnlockList
