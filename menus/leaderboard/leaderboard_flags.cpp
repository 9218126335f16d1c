#include "menus/leaderboard/leaderboard_flags.h"

#include <array>
#include <string>

namespace LeaderboardFlags {

engine::AssetKey Icon(std::string_view countryCode) {
  // Element 0 first: it is the picture of every code without one.
  static constexpr std::array<std::string_view, 8> kDrawn{"IN", "US", "VN", "CN", "JP", "DE", "FR", "GB"};
  std::string_view code = kDrawn[0];
  for (auto c : kDrawn)
    if (c == countryCode) code = c;
  return engine::AssetKey{"LbFlag" + std::string(code)};
}

}  // namespace LeaderboardFlags
