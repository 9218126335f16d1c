/*
 * Loads templates by numbered keys, maps level indices of any size to authored levels and works
 * out the player's country. GetLevel sends its index through LevelToLoad, which has MakeCacheLevel
 * refill `CacheLevels` when needed; the rotation is also stored through Utils, so that start can
 * reload it. StartDetectCountry launches DetectCountry, which records the reply and moves
 * `detection_` on, and GetCountryCode reads that state to decide whether a code may be saved.
 */
#include "app/bridge/bridge_data.h"

#include <algorithm>
#include <chrono>

#include "app/backend/backend_settings.h"
#include "app/profile/config.h"
#include "app/bridge/country_table.h"
#include "app/profile/data.h"
#include "app/publisher/quorvel_advert.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/net/http_client.h"
#include "foundation/util.h"

VG_REGISTER_COMPONENT(BridgeData);

namespace {

constexpr std::string_view kFallbackCountry = "US";

// Every template load through the bridge keeps a rewarded video coming.
void requestRewardedVideo() {
  if (!Quorvel::Api::QuorvelAdvert::VideoIsReady()) Quorvel::Api::QuorvelAdvert::LoadRewardVideo();
}

// The key is taken by value so that the coroutine owns it; the callers pass temporaries that do
// not outlive their call.
engine::Task<std::shared_ptr<engine::Template>> loadTemplate(std::string key) {
  auto handle = engine::Engine::current().assets().loadAsync<engine::Template>(key);
  co_return co_await handle;
}

}  // namespace

BridgeData::BridgeData() {
  auto table = CountryTable::Entries();
  countryCodes.reserve(table.size());
  countryName.reserve(table.size());
  for (const auto& e : table) {
    countryCodes.emplace_back(e.code);
    countryName.emplace_back(e.name);
  }
}

void BridgeData::start() { CheckCacheLevel(); }

// The rotation's size, at least 2: its slot is taken modulo the size less one.
int BridgeData::rotationSize() { return std::max(2, Config::MaxLevelWithOutTutotial()); }

engine::Task<BridgeData::LevelLoad> BridgeData::GetLevel(int levelIndex) {
  requestRewardedVideo();
  // The authored index travels back with the template because it can differ from the one asked
  // for. Keys count from one, so index 0 loads "Level1".
  int index = LevelToLoad(levelIndex);
  auto level = co_await loadTemplate(engine::format("Level{0}", index + 1));
  co_return LevelLoad{std::move(level), index};
}

engine::Task<std::shared_ptr<engine::Template>> BridgeData::GetHardLevel(int hardLevel) {
  requestRewardedVideo();
  return loadTemplate(engine::format("HardLevel{0}", hardLevel + 1));
}

std::string BridgeData::RoomKey(int index) { return engine::format("Room{0}", index + 1); }

engine::Task<std::shared_ptr<engine::Template>> BridgeData::GetRoom(int index) { return loadTemplate(RoomKey(index)); }

int BridgeData::LevelToLoad(int levelIndex) {
  if (levelIndex < 0) {
    engine::log::warn("level index {} is negative; playing level index 0", levelIndex);
    levelIndex = 0;
  }
  const int reach = Config::MaxLevelCanReach();
  if (levelIndex < reach) return levelIndex;

  const int size = rotationSize();
  // With a reach of 100 and a size of 90, level index 250 gives 150 mod 89, slot 61. The
  // subtraction is done in long long so that it cannot overflow an int.
  const auto slot = static_cast<std::size_t>((static_cast<long long>(levelIndex) - reach) % (size - 1));
  // 0 marks an unfilled slot (level 0 is never rotated); a value outside the authored levels is
  // left from a larger level set or damaged.
  auto stale = [&] {
    // The slot test comes first and covers an empty rotation; after that one bad value anywhere
    // condemns the whole rotation, not just its slot.
    if (CacheLevels.empty() || slot >= CacheLevels.size() || CacheLevels[slot] == 0) return true;
    return std::any_of(CacheLevels.begin(), CacheLevels.end(), [&](int v) { return v <= 0 || v >= reach; });
  };
  // Once the play count reaches the rotation's size the levels are reshuffled and the count starts
  // again from zero. This is tested before staleness, so a rotation that is both due and stale is
  // rebuilt once.
  if (Data::CountPlayLevel() >= size) {
    MakeCacheLevel();
    Data::CountPlayLevel(0);
  } else if (stale()) {
    MakeCacheLevel();
  }
  return slot < CacheLevels.size() ? CacheLevels[slot] : 0;
}

// Builds the rotation from the authored levels that are not in the skip list, in random order.
// With 5 slots and 8 such levels, the first 5 after the shuffle are used and 3 wait for another
// round.
void BridgeData::MakeCacheLevel() {
  const int reach = Config::MaxLevelCanReach();
  const auto& skips = Config::LevelSkips();
  std::vector<int> levels;
  for (int i = 0; i < reach; ++i)
    if (std::find(skips.begin(), skips.end(), i) == skips.end()) levels.push_back(i);
  Forgeline::Utility::Util::Shuffle(levels);
  const auto size = static_cast<std::size_t>(rotationSize());
  if (levels.size() > size)
    engine::log::warn("level rotation: {} slots for {} levels; the last {} are left out this round", size,
                      levels.size(), levels.size() - size);
  // Slots beyond the number of available levels keep this 0, the mark of an unfilled slot.
  CacheLevels.assign(size, 0);
  for (std::size_t k = 0; k < levels.size() && k < size; ++k) {
    // Storage and memory are written together, so the next run's CheckCacheLevel finds the same
    // order.
    Utils::SetCacheLevelIndex(static_cast<int>(k), levels[k]);
    CacheLevels[k] = levels[k];
  }
}

void BridgeData::CheckCacheLevel() {
  const int reach = Config::MaxLevelCanReach();
  // Players still within the authored levels need no rotation, so nothing is read; LevelToLoad
  // builds one if it finds it empty.
  if (Utils::CurrentLevel() <= reach) return;
  const int size = rotationSize();
  CacheLevels.assign(static_cast<std::size_t>(size), 0);
  for (int k = 0; k < size; ++k) CacheLevels[static_cast<std::size_t>(k)] = Utils::GetCacheLevelIndex(k);
  // A stored value at or past the reach names a level that is not there, for example 120 when the
  // reach is 100, and causes a fresh shuffle.
  if (std::any_of(CacheLevels.begin(), CacheLevels.end(), [&](int v) { return v < 0 || v >= reach; })) MakeCacheLevel();
}

void BridgeData::StartDetectCountry() {
  // A saved code ends detection for good, and a running request is not doubled. A failed one does
  // not block another attempt.
  if (!Data::UserCountryCode().empty() || detection_ == Detection::Running) return;
  BackendSettings s = BackendSettings::Current();
  if (s.geoServiceUrl.empty()) {
    engine::log::info("country: no geolocation service set; \"{}\" stands in", kFallbackCountry);
    return;
  }
  detection_ = Detection::Running;
  startRoutine(DetectCountry(s.geoServiceUrl + "/json", s.timeoutMs, s.connectTimeoutMs));
}

engine::Routine BridgeData::DetectCountry(std::string url, int timeoutMs, int connectTimeoutMs) {
  struct Reply {
    bool done = false;
    engine::HttpResponse response;
  };
  // Shared with the HTTP callback, which may fire after this routine has been dropped; the reply
  // then still has valid memory to write to.
  auto reply = std::make_shared<Reply>();
  engine::HttpRequest req;
  req.url = std::move(url);
  req.timeout = std::chrono::milliseconds(timeoutMs);
  req.connectTimeout = std::chrono::milliseconds(connectTimeoutMs);
  engine::http().send(std::move(req), [reply](const engine::HttpResponse& r) {
    reply->response = r;
    reply->done = true;
  });
  // A named awaitable: g++ 12 destroys a braced temporary in co_await twice.
  engine::WaitUntil answered{[reply] { return reply->done; }};
  co_await std::move(answered);
  // Resumed only while the bridge's object lives.
  const auto& r = reply->response;
  // A transport error is looked at first, since the status and body mean something only when a
  // response arrived.
  if (!r.error.empty()) {
    engine::log::error("error : {}", r.error);
    detection_ = Detection::Failed;
    co_return;
  }
  if (r.status >= 400) {
    engine::log::warn("country: the geolocation service answered HTTP {}", r.status);
    detection_ = Detection::Failed;
    co_return;
  }
  CountryData = Country::FromJson(r.body);
  if (!CountryData) {
    engine::log::warn("country: the geolocation reply is not a JSON object");
    detection_ = Detection::Failed;
    co_return;
  }
  // The state must change before the call below, because GetCountryCode answers the unsaved
  // fallback in any other state.
  detection_ = Detection::Answered;
  // Called for its effect: it checks the code and saves it at once, without waiting for a screen
  // to ask.
  GetCountryCode();
}

bool BridgeData::validCode(std::string_view code) const {
  return std::find(countryCodes.begin(), countryCodes.end(), code) != countryCodes.end();
}

std::string BridgeData::GetCountryCode() {
  if (std::string saved = Data::UserCountryCode(); !saved.empty()) return saved;
  if (!_country.empty()) return _country;
  // Returned without touching `_country`; storing it here would hide a reply that arrives later.
  if (detection_ != Detection::Answered) return std::string(kFallbackCountry);
  _country = CountryData ? CountryData->countryCode : std::string();
  if (_country.empty() || !validCode(_country)) {
    if (!_country.empty()) engine::log::warn("country: code \"{}\" is not in the table; using \"{}\"", _country, kFallbackCountry);
    // This fallback follows a real reply, so unlike the one above it is kept and saved, and later
    // runs do not ask the service again.
    _country = kFallbackCountry;
  }
  Data::UserCountryCode(_country);
  return _country;
}

bool BridgeData::CountryKnown() const { return detection_ != Detection::Running; }

std::string BridgeData::GetCountryName(std::string_view code) const {
  // Both bounds are checked because the two lists are public and parallel only by convention.
  for (std::size_t i = 0; i < countryCodes.size() && i < countryName.size(); ++i)
    if (countryCodes[i] == code) return countryName[i];
  return {};
}

bool BridgeData::IsUserBanned() const {
  std::string name = Data::UserName();
  return std::find(BannedUsers.begin(), BannedUsers.end(), name) != BannedUsers.end();
}
