#pragma once
// The 230 countries and territories the flag and leaderboard screens offer: two-letter codes and
// English names, in the order of the names.
#include <array>
#include <span>
#include <string_view>

class CountryTable {
 public:
  static constexpr std::size_t kCount = 230;
  struct Entry {
    std::string_view code;
    std::string_view name;
  };
  static std::span<const Entry> Entries();
};
