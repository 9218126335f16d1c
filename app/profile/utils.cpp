/*
 * Keeps player progress in Prefs and works out the daily reward from calendar dates. The integer
 * getter and setter pairs go straight to a preference key, with 0 for a key not stored yet. A
 * claim is recorded as a day stamp made from LocalNow and later parsed back to compare with
 * today's, while a separate in-memory mark covers the current run. The last functions ask the
 * platform layer about the device.
 */
#include "app/profile/utils.h"

#include "engine/core/log.h"

#include <array>
#include <optional>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/publisher_bridge.h"

using engine::Prefs;

int Utils::CurrentLevel() { return Prefs::getInt("current_level_play", 0); }
void Utils::CurrentLevel(int index) { Prefs::setInt("current_level_play", index); }
int Utils::CurrentHardLevel() { return Prefs::getInt("current_hard_level_play", 0); }
void Utils::CurrentHardLevel(int index) { Prefs::setInt("current_hard_level_play", index); }
// From 59 the next index is 60, which equals kHardLevelCount, so the stored level wraps to 0.
void Utils::AdvanceHardLevel() {
  const int next = CurrentHardLevel() + 1;
  CurrentHardLevel(next >= kHardLevelCount ? 0 : next);
}
int Utils::MaxLevel() { return Prefs::getInt("max_level_play", 0); }
void Utils::MaxLevel(int index) { Prefs::setInt("max_level_play", index); }
int Utils::CurrentRoom() { return Prefs::getInt("current_room", 0); }
void Utils::CurrentRoom(int room) { Prefs::setInt("current_room", room); }
int Utils::CurrentMenuRoom() { return Prefs::getInt("current_menu_room", 0); }
void Utils::CurrentMenuRoom(int room) { Prefs::setInt("current_menu_room", room); }
int Utils::MaxHardLevel() { return Prefs::getInt("max_hard_level_play", 0); }
void Utils::MaxHardLevel(int index) { Prefs::setInt("max_hard_level_play", index); }
// Each index has its own key: index 3 uses "cache_level_index_3". The setter must build the same
// key.
int Utils::GetCacheLevelIndex(int index) { return Prefs::getInt(engine::format("{0}_{1}", "cache_level_index", index), 0); }
void Utils::SetCacheLevelIndex(int index, int level) {
  Prefs::setInt(engine::format("{0}_{1}", "cache_level_index", index), level);
}
int Utils::FlagOutLevel() { return Prefs::getInt("flag_out_level", 0); }
void Utils::FlagOutLevel(int value) { Prefs::setInt("flag_out_level", value); }
int Utils::NgAdd() { return Prefs::getInt("ngadd", 0); }
void Utils::NgAdd(int value) { Prefs::setInt("ngadd", value); }

void Utils::LoadGameData() {
  curDailyGift = Prefs::getInt(KEY_CURRENT_DAILY_GIFT, 1);
  // A stored 8 restarts the cycle at 1 in memory; the stored value changes only when SaveDailyGift
  // runs.
  if (curDailyGift > 7) curDailyGift = 1;
}
void Utils::SaveDailyGift() { Prefs::setInt(KEY_CURRENT_DAILY_GIFT, curDailyGift); }

std::chrono::system_clock::time_point Utils::LocalNow() {
  if (auto* e = engine::Engine::currentOrNull()) return e->clock().nowLocal();
  return engine::SystemClock().nowLocal();
}

std::string Utils::DayStamp(std::chrono::system_clock::time_point local) {
  using namespace std::chrono;
  // `local` must already be shifted to local time, since floor<days> just cuts off the time of
  // day.
  year_month_day date{floor<days>(local)};
  return engine::format("{0}_{1}_{2}", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                        static_cast<int>(date.year()));
}

namespace {
// Day, month and year of a stamp; year 0 for a stamp without one; nullopt when unreadable.
std::optional<std::array<int, 3>> parseStamp(const std::string& s) {
  std::array<int, 3> v{0, 0, 0};
  int n = 0;
  std::size_t at = 0;
  while (n < 3 && at <= s.size()) {
    std::size_t end = s.find('_', at);
    if (end == std::string::npos) end = s.size();
    // An empty part, as in "5__2024", makes the whole stamp unreadable, and IsClaimReward then
    // reports no claim.
    if (end == at) return std::nullopt;
    int x = 0;
    for (std::size_t i = at; i < end; ++i) {
      // The limit on x is checked before the multiplication, so x never grows past 1000009 and
      // cannot overflow.
      if (s[i] < '0' || s[i] > '9' || x > 100000) return std::nullopt;
      x = x * 10 + (s[i] - '0');
    }
    v[n++] = x;
    at = end + 1;
    if (end == s.size()) break;
  }
  // "5_3" ends with n at 2 and keeps year 0; "5_3_2024_1" leaves text after the third number and
  // is refused.
  if (n < 2 || at < s.size()) return std::nullopt;
  return v;
}
}  // namespace

std::string Utils::SReward() { return Prefs::getString(KEY_DAILY_REWARD, ""); }
void Utils::HasClaimReward() { Prefs::setString(KEY_DAILY_REWARD, DayStamp(LocalNow())); }
bool Utils::IsClaimReward() {
  auto stored = parseStamp(SReward());
  if (!stored) return false;
  auto today = parseStamp(DayStamp(LocalNow()));
  auto [d, m, y] = *stored;
  auto [td, tm, ty] = *today;
  if (y == 0) return d == td && m == tm;
  // The year goes first so that tuples compare in date order: the stamp 31_1_2024 gives (2024, 1,
  // 31), which is below (2024, 2, 1), so on 1 February the reward counts as unclaimed.
  return std::tuple(y, m, d) >= std::tuple(ty, tm, td);
}

void Utils::TakeGiftDaily() {
  cantakegiftdaily = true;
  cantakegiftdailyOn = DayStamp(LocalNow());
}

void Utils::RollDailyGift() {
  // Tests for a different day, not a later one, so a clock set back clears this mark too, unlike
  // the stored stamp.
  if (cantakegiftdaily && cantakegiftdailyOn != DayStamp(LocalNow())) cantakegiftdaily = false;
}

bool Utils::IsMobile() { return engine::bridgeInstalled(); }
bool Utils::CheckInternetConnection() { return engine::reachable(); }

void Utils::GotoStore() {
  // The store app exists on the phone itself; the SDK simulator on a desktop does not make one.
  if (engine::isAndroid())
    engine::openUrl(engine::format("market://details?id={0}", engine::appIdentifier()));
  else
    engine::log::info("store: no store page to open on this platform");
}
