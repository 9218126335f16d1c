#include "app/backend/cloud_record.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/profile/data.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/save_records.h"
#include "app/profile/unlock_list.h"
#include "app/profile/utils.h"
#include "engine/core/strings.h"
#include "engine/prefs/prefs.h"

using engine::Prefs;

namespace {

constexpr char kSeparator = '_';
// Upper bounds on counts read from a record: far past anything a player reaches, and far enough
// below INT_MAX that the game's own arithmetic on them (the next level, a reward added to the
// coins) cannot overflow.
constexpr int kMaxIndex = 1'000'000;       // levels, rooms, maps, weeks, skins, counters
constexpr int kMaxAmount = 1'000'000'000;  // coins and the event currencies
constexpr std::string_view kThief = "IntroduceEnemyThief", kDemon = "IntroduceEnemyDemon",
                           kDragon = "IntroduceEnemyDragon";

std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(kSeparator, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::string flag(bool b) { return b ? "True" : "False"; }

std::string floatText(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the fields of one entry in order; each read names its position and meaning when it fails.
class Fields {
 public:
  Fields(std::string_view entry, std::string_view text) : entry_(entry), fields_(split(text)) {}
  std::size_t size() const { return fields_.size(); }
  void expectCount(std::size_t min, std::size_t max) const {
    if (fields_.size() < min || fields_.size() > max)
      throw FieldError(engine::format("{}: {} fields, expected {}", entry_, fields_.size(),
                                      min == max ? std::to_string(min) : engine::format("{} to {}", min, max)));
  }
  bool has(std::size_t i) const { return i < fields_.size(); }

  int integer(std::size_t i, std::string_view name, int min, int max) const {
    std::string_view f = at(i, name);
    int v = 0;
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (ec != std::errc() || p != f.data() + f.size() || f.empty()) fail(i, name, "not a whole number");
    if (v < min) fail(i, name, engine::format("below {}", min));
    if (v > max) fail(i, name, engine::format("above {}", max));
    return v;
  }
  std::optional<int> tryInteger(std::size_t i, int min, int max) const {
    if (!has(i)) return std::nullopt;
    std::string_view f = fields_[i];
    int v = 0;
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (ec != std::errc() || p != f.data() + f.size() || f.empty() || v < min || v > max) return std::nullopt;
    return v;
  }
  bool boolean(std::size_t i, std::string_view name) const {
    auto v = tryBoolean(i);
    if (!v) fail(i, name, "not True or False");
    return *v;
  }
  std::optional<bool> tryBoolean(std::size_t i) const {
    if (!has(i)) return std::nullopt;
    std::string lower;
    for (char c : fields_[i]) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
  }
  // "C" locale; a comma stands for the point too, as devices set to such a locale wrote it.
  float real(std::size_t i, std::string_view name) const {
    std::string f(at(i, name));
    if (f.find('.') == std::string::npos)
      if (auto c = f.find(','); c != std::string::npos) f[c] = '.';
    float v = 0;
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (ec != std::errc() || p != f.data() + f.size() || f.empty() || !std::isfinite(v)) fail(i, name, "not a number");
    return v;
  }
  std::string text(std::size_t i, std::string_view name) const { return CloudRecord::Unescape(at(i, name)); }

 private:
  std::string_view at(std::size_t i, std::string_view name) const {
    if (i >= fields_.size()) fail(i, name, "missing");
    return fields_[i];
  }
  [[noreturn]] void fail(std::size_t i, std::string_view name, std::string_view why) const {
    std::string shown(i < fields_.size() ? fields_[i].substr(0, 40) : std::string_view());
    throw FieldError(engine::format("{} field {} ({}): {} \"{}\"", entry_, i, name, why, shown));
  }
  std::string_view entry_;
  std::vector<std::string_view> fields_;
};

// A stored unlock list must be empty or a JSON array.
void checkList(const std::string& text, std::string_view entry, std::size_t i, std::string_view key) {
  if (text.empty()) return;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array())
    throw FieldError(engine::format("{} field {} ({}): not a JSON array", entry, i, key));
}

int countOwned(const std::string& text, int length, std::string_view key) {
  if (text.empty() || length <= 0) return 0;
  std::vector<SaveHero> list(static_cast<std::size_t>(length));
  if (!UnlockList::FromJson(text, list, key)) return 0;
  int n = 0;
  for (auto& h : list) n += h.unlock;
  return n;
}

}  // namespace

std::string CloudRecord::Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '%')
      out += "%25";
    else if (c == kSeparator)
      out += "%5F";
    else
      out += c;
  }
  return out;
}

std::string CloudRecord::Unescape(std::string_view text) {
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

CloudRecord CloudRecord::FromProfile() {
  // The parts are emplaced from a value: clang 14 judges a nested aggregate with member
  // initialisers not default-constructible inside std::optional's emplace().
  CloudRecord r;
  Part1& a = r.part1.emplace(Part1{});
  a.dataVersion = Data::DataVersion();
  a.currentLevel = Utils::CurrentLevel();
  a.currentCoin = Utils::currentCoin;
  a.currentHardLevel = Utils::CurrentHardLevel();
  a.maxLevel = Utils::MaxLevel();
  a.currentRoom = Utils::CurrentRoom();
  a.currentMenuRoom = Utils::CurrentMenuRoom();
  a.maxHardLevel = Utils::MaxHardLevel();
  a.curDailyGift = Utils::curDailyGift;
  a.userSound = Data::UserSound();
  a.userMusic = Data::UserMusic();
  a.userVibrate = Data::UserVibrate();
  a.userRated = Data::UserRated();
  a.countShowRate = Data::CountShowRate();
  a.lastLevelShowRate = Data::LastLevelShowRate();

  Part2& b = r.part2.emplace(Part2{});
  b.introduceThief = Data::GetStateIntroduce(kThief);
  b.introduceDemon = Data::GetStateIntroduce(kDemon);
  b.introduceDragon = Data::GetStateIntroduce(kDragon);
  b.dontShowUpdateAgain = Data::DontShowUpdateAgain();
  b.castleCurrentMap = Data::CastleCurrentMap();
  b.weekNumber = Data::WeekNumber();
  b.userName = Data::UserName();
  b.userCountryCode = Data::UserCountryCode();
  b.notiHardMode = Data::NotiHardMode();
  b.customId = Data::CustomId();
  b.playerId = Data::PlayerId();
  b.allHeroUnlocked = Data::AllHeroUnlocked();
  b.allCastleBuilded = Data::AllCastleBuilded();
  b.storyIntro = Data::StoryIntro();
  b.winProgress = Data::WinProgress();

  Part3& c = r.part3.emplace(Part3{});
  c.savehero = Prefs::getString(DataParam::SAVEHERO, "");
  c.saveitem = Prefs::getString(DataParam::SAVEITEM, "");
  c.savePrincess = Prefs::getString(DataParam::SAVE_PRINCESS, "");
  c.savecastle = Prefs::getString(DataParam::SAVECASTLE, "");

  Part4& d = r.part4.emplace(Part4{});
  d.currentHero = DataParam::currentHero;
  d.currentPrincess = DataParam::currentPrincess;
  d.currentChocolate = Data::CurrentChocolate();
  d.currentLuckyMoney = Data::CurrentLuckyMoney();
  for (int i = 0; i < 3; ++i) {
    d.lunarNewYearRewards[static_cast<std::size_t>(i)] = Data::GetStatusRewardLunaNewYear(i);
    d.valentineRewards[static_cast<std::size_t>(i)] = Data::GetStatusRewardValentine(i);
  }
  d.countPlayLevel = Data::CountPlayLevel();
  return r;
}

std::map<std::string, std::string> CloudRecord::Encode() const {
  using std::to_string;
  std::map<std::string, std::string> out;
  auto joined = [](const std::vector<std::string>& fields) {
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) s += kSeparator;
      s += fields[i];
    }
    return s;
  };
  if (part1) {
    const Part1& a = *part1;
    out[std::string(kPart1)] = joined({to_string(a.dataVersion), to_string(a.currentLevel), to_string(a.currentCoin),
                                       to_string(a.currentHardLevel), to_string(a.maxLevel), to_string(a.currentRoom),
                                       to_string(a.currentMenuRoom), to_string(a.maxHardLevel),
                                       to_string(a.curDailyGift), flag(a.userSound), flag(a.userMusic),
                                       flag(a.userVibrate), flag(a.userRated), to_string(a.countShowRate),
                                       to_string(a.lastLevelShowRate), "True", "True", "True", "False", "False"});
  }
  if (part2) {
    const Part2& b = *part2;
    out[std::string(kPart2)] =
        joined({flag(b.introduceThief), flag(b.introduceDemon), flag(b.introduceDragon), flag(b.dontShowUpdateAgain),
                to_string(b.castleCurrentMap), to_string(b.weekNumber), Escape(b.userName), Escape(b.userCountryCode),
                flag(b.notiHardMode), "True", Escape(b.customId), Escape(b.playerId), "True", "false",
                flag(b.allHeroUnlocked), flag(b.allCastleBuilded), flag(b.storyIntro), floatText(b.winProgress)});
  }
  if (part3) {
    const Part3& c = *part3;
    out[std::string(kPart3)] =
        joined({Escape(c.savehero), Escape(c.saveitem), Escape(c.savePrincess), Escape(c.savecastle)});
  }
  if (part4) {
    const Part4& d = *part4;
    std::vector<std::string> f{to_string(d.currentHero), to_string(d.currentPrincess), to_string(d.currentChocolate),
                               to_string(d.currentLuckyMoney)};
    for (auto& v : d.lunarNewYearRewards) f.push_back(flag(v.value_or(false)));
    for (auto& v : d.valentineRewards) f.push_back(flag(v.value_or(false)));
    if (d.countPlayLevel) f.push_back(to_string(*d.countPlayLevel));
    out[std::string(kPart4)] = joined(f);
  }
  return out;
}

std::optional<CloudRecord> CloudRecord::Decode(const std::map<std::string, std::string>& entries, std::string* error) {
  CloudRecord r;
  auto entry = [&](std::string_view key) -> const std::string* {
    auto it = entries.find(std::string(key));
    return it == entries.end() ? nullptr : &it->second;
  };
  try {
    if (const std::string* t = entry(kPart1)) {
      Fields f(kPart1, *t);
      f.expectCount(20, 20);
      Part1& a = r.part1.emplace(Part1{});
      a.dataVersion = f.integer(0, "DataVersion", -kMaxAmount, kMaxAmount);
      a.currentLevel = f.integer(1, "CurrentLevel", 0, kMaxIndex);
      a.currentCoin = f.integer(2, "currentCoin", 0, kMaxAmount);
      a.currentHardLevel = f.integer(3, "CurrentHardLevel", 0, kMaxIndex);
      a.maxLevel = f.integer(4, "MaxLevel", 0, kMaxIndex);
      a.currentRoom = f.integer(5, "CurrentRoom", 0, kMaxIndex);
      a.currentMenuRoom = f.integer(6, "CurrentMenuRoom", 0, kMaxIndex);
      a.maxHardLevel = f.integer(7, "MaxHardLevel", 0, kMaxIndex);
      a.curDailyGift = f.integer(8, "curDailyGift", -kMaxIndex, kMaxIndex);
      a.userSound = f.boolean(9, "UserSound");
      a.userMusic = f.boolean(10, "UserMusic");
      a.userVibrate = f.boolean(11, "UserVibrate");
      a.userRated = f.boolean(12, "UserRated");
      a.countShowRate = f.integer(13, "CountShowRate", 0, kMaxIndex);
      a.lastLevelShowRate = f.integer(14, "LastLevelShowRate", -kMaxIndex, kMaxIndex);
      for (std::size_t i = 15; i < 20; ++i) f.boolean(i, "reserved");
    }
    if (const std::string* t = entry(kPart2)) {
      Fields f(kPart2, *t);
      f.expectCount(18, 18);
      Part2& b = r.part2.emplace(Part2{});
      b.introduceThief = f.boolean(0, kThief);
      b.introduceDemon = f.boolean(1, kDemon);
      b.introduceDragon = f.boolean(2, kDragon);
      b.dontShowUpdateAgain = f.boolean(3, "DontShowUpdateAgain");
      b.castleCurrentMap = f.integer(4, "CastleCurrentMap", 0, kMaxIndex);
      b.weekNumber = f.integer(5, "WeekNumber", 0, kMaxIndex);
      b.userName = f.text(6, "UserName");
      b.userCountryCode = f.text(7, "UserCountryCode");
      b.notiHardMode = f.boolean(8, "NotiHardMode");
      f.boolean(9, "reserved");
      b.customId = f.text(10, "CustomId");
      b.playerId = f.text(11, "PlayerId");
      f.boolean(12, "reserved");
      f.boolean(13, "reserved");
      b.allHeroUnlocked = f.boolean(14, "AllHeroUnlocked");
      b.allCastleBuilded = f.boolean(15, "AllCastleBuilded");
      b.storyIntro = f.boolean(16, "StoryIntro");
      b.winProgress = f.real(17, "WinProgress");
    }
    if (const std::string* t = entry(kPart3)) {
      Fields f(kPart3, *t);
      f.expectCount(4, 4);
      Part3& c = r.part3.emplace(Part3{});
      c.savehero = f.text(0, DataParam::SAVEHERO);
      c.saveitem = f.text(1, DataParam::SAVEITEM);
      c.savePrincess = f.text(2, DataParam::SAVE_PRINCESS);
      c.savecastle = f.text(3, DataParam::SAVECASTLE);
      checkList(c.savehero, kPart3, 0, DataParam::SAVEHERO);
      checkList(c.saveitem, kPart3, 1, DataParam::SAVEITEM);
      checkList(c.savePrincess, kPart3, 2, DataParam::SAVE_PRINCESS);
      checkList(c.savecastle, kPart3, 3, DataParam::SAVECASTLE);
    }
    if (const std::string* t = entry(kPart4)) {
      Fields f(kPart4, *t);
      f.expectCount(4, 11);
      Part4& d = r.part4.emplace(Part4{});
      d.currentHero = f.integer(0, "currentHero", 0, kMaxIndex);
      d.currentPrincess = f.integer(1, "currentPrincess", 0, kMaxIndex);
      d.currentChocolate = f.integer(2, "CurrentChocolate", 0, kMaxAmount);
      d.currentLuckyMoney = f.integer(3, "CurrentLuckyMoney", 0, kMaxAmount);
      // Reward tiers and the play count came later: each is taken only when present and readable.
      for (std::size_t i = 0; i < 3; ++i) {
        d.lunarNewYearRewards[i] = f.tryBoolean(4 + i);
        d.valentineRewards[i] = f.tryBoolean(7 + i);
      }
      if (f.size() >= 11) d.countPlayLevel = f.tryInteger(10, 0, kMaxIndex);
    }
  } catch (const FieldError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return r;
}

void CloudRecord::ApplyToProfile(int serverVersion) const {
  Data::DataVersion(serverVersion + 2);
  if (part1) {
    const Part1& a = *part1;
    Utils::CurrentLevel(a.currentLevel);
    Utils::currentCoin = a.currentCoin;
    Prefs::setInt(DataParam::TOTALCOIN, a.currentCoin);
    Utils::CurrentHardLevel(a.currentHardLevel);
    Utils::MaxLevel(a.maxLevel);
    Utils::CurrentRoom(a.currentRoom);
    Utils::CurrentMenuRoom(a.currentMenuRoom);
    Utils::MaxHardLevel(a.maxHardLevel);
    Utils::curDailyGift = a.curDailyGift;
    Utils::SaveDailyGift();
    Data::UserSound(a.userSound);
    Data::UserMusic(a.userMusic);
    Data::UserVibrate(a.userVibrate);
    Data::UserRated(a.userRated);
    Data::CountShowRate(a.countShowRate);
    Data::LastLevelShowRate(a.lastLevelShowRate);
    DataParam::firsttime = Prefs::getInt(DataParam::FIRSTTIME, 0);
  }
  if (part2) {
    const Part2& b = *part2;
    Data::SetStateIntroduce(kThief, b.introduceThief);
    Data::SetStateIntroduce(kDemon, b.introduceDemon);
    Data::SetStateIntroduce(kDragon, b.introduceDragon);
    Data::DontShowUpdateAgain(b.dontShowUpdateAgain);
    Data::CastleCurrentMap(b.castleCurrentMap);
    Data::WeekNumber(b.weekNumber);
    Data::UserName(b.userName);
    Data::UserCountryCode(b.userCountryCode);
    Data::NotiHardMode(b.notiHardMode);
    Data::CustomId(b.customId);
    Data::PlayerId(b.playerId);
    Data::AllHeroUnlocked(b.allHeroUnlocked);
    Data::AllCastleBuilded(b.allCastleBuilded);
    Data::StoryIntro(b.storyIntro);
    Data::WinProgress(b.winProgress);
  }
  if (part3) {
    Prefs::setString(DataParam::SAVEHERO, part3->savehero);
    Prefs::setString(DataParam::SAVEITEM, part3->saveitem);
    Prefs::setString(DataParam::SAVE_PRINCESS, part3->savePrincess);
    Prefs::setString(DataParam::SAVECASTLE, part3->savecastle);
  }
  if (part4) {
    const Part4& d = *part4;
    DataParam::currentHero = d.currentHero;
    DataParam::currentPrincess = d.currentPrincess;
    Prefs::setInt(DataParam::CURRENTHERO, d.currentHero);
    Prefs::setInt(DataParam::CURRENTPRINCESS, d.currentPrincess);
    Data::CurrentChocolate(d.currentChocolate);
    Data::CurrentLuckyMoney(d.currentLuckyMoney);
    for (int i = 0; i < 3; ++i) {
      if (auto v = d.lunarNewYearRewards[static_cast<std::size_t>(i)]) Data::SetStatusRewardLunaNewYear(i, *v);
      if (auto v = d.valentineRewards[static_cast<std::size_t>(i)]) Data::SetStatusRewardValentine(i, *v);
    }
    if (d.countPlayLevel) Data::CountPlayLevel(*d.countPlayLevel);
  }
}

int CloudRecord::SkinCount() const {
  if (!part3) return 0;
  return countOwned(part3->savehero, HeroData::Length(), DataParam::SAVEHERO) +
         countOwned(part3->savePrincess, HeroData::LengthPrincess(), DataParam::SAVE_PRINCESS);
}
