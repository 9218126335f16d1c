/*
 * Turns typed calls into reads and writes of the preference store under fixed string keys. Flags
 * pass through ReadFlag and WriteFlag, while numbers and strings go straight to Prefs. The two
 * event reward families build their keys from a prefix and an id. Renaming a key cuts the player
 * off from the value already stored under the old one, and the default comes back. CustomId is the
 * one getter that also writes.
 */
#include "app/profile/data.h"

#include "engine/core/strings.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "foundation/id64_generator.h"
#include "foundation/random_faster.h"

using engine::Prefs;

// The default is turned into 1 or 0 so that a missing key goes through the same test as a stored
// one: a stored 2 reads as true, 0 or -1 as false.
bool Data::ReadFlag(std::string_view key, bool defaultValue) { return Prefs::getInt(key, defaultValue ? 1 : 0) > 0; }
void Data::WriteFlag(std::string_view key, bool value) { Prefs::setInt(key, value ? 1 : 0); }

bool Data::UserSound() { return ReadFlag("sound_state", true); }
void Data::UserSound(bool on) { WriteFlag("sound_state", on); }
bool Data::UserMusic() { return ReadFlag("music_state", true); }
void Data::UserMusic(bool on) { WriteFlag("music_state", on); }
// Vibration starts off on a new profile, unlike sound and music, which start on.
bool Data::UserVibrate() { return ReadFlag("vibrate_state", false); }
void Data::UserVibrate(bool on) { WriteFlag("vibrate_state", on); }
bool Data::UserRated() { return ReadFlag("rate_us", false); }
void Data::UserRated(bool rated) { WriteFlag("rate_us", rated); }
// The setter stores the number it is given and adds nothing, so a caller that counts must read,
// add one and write back.
int Data::CountShowRate() { return Prefs::getInt("count_show_rate", 0); }
void Data::CountShowRate(int count) { Prefs::setInt("count_show_rate", count); }
int Data::LastLevelShowRate() { return Prefs::getInt("last_level_show_rate", 0); }
void Data::LastLevelShowRate(int level) { Prefs::setInt("last_level_show_rate", level); }
// The fraction is stored as given, with no clamping here, so the caller keeps it in range.
float Data::WinProgress() { return Prefs::getFloat("win_progress", 0.f); }
void Data::WinProgress(float fill) { Prefs::setFloat("win_progress", fill); }
bool Data::AllHeroUnlocked() { return ReadFlag("all_hero_unlocked", false); }
void Data::AllHeroUnlocked(bool on) { WriteFlag("all_hero_unlocked", on); }
bool Data::AllCastleBuilded() { return ReadFlag("all_castle_builded", false); }
void Data::AllCastleBuilded(bool on) { WriteFlag("all_castle_builded", on); }
bool Data::StoryIntro() { return ReadFlag("story_intro", false); }
void Data::StoryIntro(bool seen) { WriteFlag("story_intro", seen); }
// The caller's key is used unchanged and shares one namespace with the fixed keys in this class,
// so it must not equal one of them, such as "rate_us".
bool Data::GetStateIntroduce(std::string_view key) { return ReadFlag(key, false); }
void Data::SetStateIntroduce(std::string_view key, bool shown) { WriteFlag(key, shown); }
bool Data::DontShowUpdateAgain() { return ReadFlag("dont_show_update", false); }
void Data::DontShowUpdateAgain(bool on) { WriteFlag("dont_show_update", on); }
int Data::CastleCurrentMap() { return Prefs::getInt("castle_current_map", 0); }
void Data::CastleCurrentMap(int map) { Prefs::setInt("castle_current_map", map); }
int Data::WeekNumber() { return Prefs::getInt("week_number", 0); }
void Data::WeekNumber(int weeks) { Prefs::setInt("week_number", weeks); }
std::string Data::UserName() { return Prefs::getString("user_name", ""); }
void Data::UserName(std::string_view name) { Prefs::setString("user_name", name); }
std::string Data::UserCountryCode() { return Prefs::getString("user_country_code", ""); }
void Data::UserCountryCode(std::string_view code) { Prefs::setString("user_country_code", code); }
bool Data::NotiHardMode() { return ReadFlag("noti_hardmode", false); }
void Data::NotiHardMode(bool shown) { WriteFlag("noti_hardmode", shown); }
int Data::CurrentLuckyMoney() { return Prefs::getInt("current_lucky_money", 0); }
void Data::CurrentLuckyMoney(int amount) { Prefs::setInt("current_lucky_money", amount); }
// The id becomes part of the key: id 3 reads "reward_luna_newyear_3". The setter has to build
// exactly the same text, or a claimed reward would read as unclaimed.
bool Data::GetStatusRewardLunaNewYear(int id) { return ReadFlag(engine::format("{0}_{1}", "reward_luna_newyear", id), false); }
void Data::SetStatusRewardLunaNewYear(int id, bool claimed) {
  WriteFlag(engine::format("{0}_{1}", "reward_luna_newyear", id), claimed);
}
bool Data::RewardTop100LunaNewYear() { return ReadFlag("reward_top100_luna_newyear", false); }
void Data::RewardTop100LunaNewYear(bool on) { WriteFlag("reward_top100_luna_newyear", on); }
int Data::CurrentChocolate() { return Prefs::getInt("current_chocolate", 0); }
void Data::CurrentChocolate(int amount) { Prefs::setInt("current_chocolate", amount); }
// The separate prefix keeps the same id apart in the two events: id 3 here is
// "reward_valentine_3".
bool Data::GetStatusRewardValentine(int id) { return ReadFlag(engine::format("{0}_{1}", "reward_valentine", id), false); }
void Data::SetStatusRewardValentine(int id, bool claimed) {
  WriteFlag(engine::format("{0}_{1}", "reward_valentine", id), claimed);
}
bool Data::RewardTop100Valentine() { return ReadFlag("reward_top100_valentine", false); }
void Data::RewardTop100Valentine(bool on) { WriteFlag("reward_top100_valentine", on); }

// An empty stored string counts as no id, so the first call on a new profile falls through and
// builds one.
std::string Data::CustomId() {
  std::string stored = Prefs::getString("custom_id", "");
  if (!stored.empty()) return stored;
  // The platform's identifier is already a salted hash of the machine id; without one a small
  // random number stands in, and the time-ordered id keeps two such devices apart.
  std::string device;
  // A missing identifier and an empty one are handled alike, and both lead to the random number.
  if (auto id = engine::deviceId(); id && !id->empty())
    device = *id;
  else
    device = std::to_string(Forgeline::Utility::RandomInstance::This().Next(100, 10000));
  Plimb::Common::GUID::Id64Generator generator(1, 0);
  // The parts are joined as text, not added: a device part of "4821" and a generated 77 would give
  // "482177".
  std::string made = device + std::to_string(generator.GenerateId());
  // Storing before returning makes the id stable, since the next call finds it and leaves at the
  // early return. Without this each call would give a different login id.
  Prefs::setString("custom_id", made);
  return made;
}
// Replaces the id for later reads. Writing an empty string makes the next CustomId() call generate
// a new one.
void Data::CustomId(std::string_view id) { Prefs::setString("custom_id", id); }
std::string Data::PlayerId() { return Prefs::getString("playerid", ""); }
void Data::PlayerId(std::string_view id) { Prefs::setString("playerid", id); }
int Data::DataVersion() { return Prefs::getInt("data_version", 0); }
void Data::DataVersion(int version) { Prefs::setInt("data_version", version); }
int Data::CountPlayLevel() { return Prefs::getInt("count_play_level", 0); }
void Data::CountPlayLevel(int count) { Prefs::setInt("count_play_level", count); }

// The default comes from the caller, so two callers that pass different defaults for one key
// disagree until the key is written.
bool Data::GetBool(std::string_view key, bool defaultValue) { return ReadFlag(key, defaultValue); }
void Data::SetBool(std::string_view id, bool value) { WriteFlag(id, value); }
