/*
 * Holds the player's progress in memory between a load and a save. On awake the first copy claims
 * the instance, reads the single values into DataParam and Utils, then fills the four lists
 * through LoadByServer. Each list passes through loadList, which sizes it before laying the stored
 * text over it. SaveData writes the lists and single values back, and CheckCastleNotification
 * combines the castle list with coins, level and Config costs.
 */
#include "app/profile/data_controller.h"

#include <algorithm>

#include "app/profile/config.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/item_collection.h"
#include "app/profile/unlock_list.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

VG_REGISTER_COMPONENT(DataController);

using engine::Prefs;

namespace {

// Fresh records, then the stored text over them. Text that is not a list at all resets the list to
// its defaults, so a damaged profile value never stops the start.
template <class R>
void loadList(std::vector<R>& list, std::size_t length, std::string_view key) {
  // Filling with defaults first gives the full length even when nothing is stored, and clears what
  // an earlier load left behind.
  list.assign(length, R{});
  std::string text = Prefs::getString(key, "");
  if (text.empty()) return;
  if (!UnlockList::FromJson(text, list, key)) {
    engine::log::warn("profile key \"{}\" reset to its defaults", key);
    // The failed parse may already have changed some records, so the list is built again from
    // scratch.
    list.assign(length, R{});
  }
}

// A negative count cast straight to size_t would become enormous, so -1 gives 0.
std::size_t length(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

}  // namespace

void DataController::visit(engine::FieldVisitor& v) { engine::field(v, "initCoin", initCoin); }

void DataController::awake() {
  // A later copy must leave before the loads below, which would replace the running game's coins
  // and lists with older stored values.
  if (!instance.takeFirst(*this)) {
    engine::destroyImmediate(gameObject());
    return;
  }
  engine::dontDestroyOnLoad(gameObject());
  DataParam::Initialize();
  DataParam::currentHero = Prefs::getInt(DataParam::CURRENTHERO, 0);
  DataParam::currentPrincess = Prefs::getInt(DataParam::CURRENTPRINCESS, 0);
  // initCoin applies only when the key is absent; a player who spent down to 0 stays at 0.
  Utils::currentCoin = Prefs::getInt(DataParam::TOTALCOIN, initCoin);
  DataParam::firsttime = Prefs::getInt(DataParam::FIRSTTIME, 0);
  LoadByServer();
}

// A mobile system may end a paused app without a quit call, so progress is written here too.
void DataController::onApplicationPause(bool paused) {
  if (paused) SaveData();
}
void DataController::onApplicationFocus(bool focused) {
  if (!focused) SaveData();
}
void DataController::onApplicationQuit() { SaveData(); }

void DataController::loadHeroes() {
  loadList(savehero, length(HeroData::Length()), DataParam::SAVEHERO);
  // Forced after the load, so stored text cannot leave the first hero locked.
  if (!savehero.empty()) savehero[0].unlock = true;
}
void DataController::loadPrincesses() {
  loadList(savePrincess, length(HeroData::LengthPrincess()), DataParam::SAVE_PRINCESS);
  if (!savePrincess.empty()) savePrincess[0].unlock = true;
}
void DataController::loadCastles() { loadList(saveCastle, kCastleCount, DataParam::SAVECASTLE); }
void DataController::loadItems() { loadList(saveItems, length(ItemCollection::Length()), DataParam::SAVEITEM); }

void DataController::LoadByServer() {
  loadHeroes();
  loadPrincesses();
  loadCastles();
  loadItems();
}

// Memory overwrites the store, so after a restore has written the list keys, LoadByServer must run
// before the next save or the old lists replace the restored ones.
void DataController::SaveData() {
  Prefs::setString(DataParam::SAVEHERO, UnlockList::ToJson(savehero));
  Prefs::setString(DataParam::SAVE_PRINCESS, UnlockList::ToJson(savePrincess));
  Prefs::setInt(DataParam::CURRENTHERO, DataParam::currentHero);
  Prefs::setInt(DataParam::CURRENTPRINCESS, DataParam::currentPrincess);
  Prefs::setString(DataParam::SAVECASTLE, UnlockList::ToJson(saveCastle));
  SaveItem();
  Prefs::setInt(DataParam::TOTALCOIN, Utils::currentCoin);
  Prefs::setInt(DataParam::FIRSTTIME, DataParam::firsttime);
}

void DataController::SaveItem() { Prefs::setString(DataParam::SAVEITEM, UnlockList::ToJson(saveItems)); }

// The forced first hero is counted, so a non-empty list gives at least 1.
int DataController::TotalHeroSkin() const {
  return static_cast<int>(std::count_if(savehero.begin(), savehero.end(), [](const SaveHero& h) { return h.unlock; }));
}
int DataController::TotalPrincessSkin() const {
  return static_cast<int>(
      std::count_if(savePrincess.begin(), savePrincess.end(), [](const SaveHero& h) { return h.unlock; }));
}

int DataController::MapOpensAtLevel(int map) {
  static constexpr int opens[kCastleMaps] = {0, 200, 500, 1000, 1500, 2000};
  // Out-of-range maps take the nearest end: -1 gives 0 and 9 gives 2000.
  return opens[std::clamp(map, 0, kCastleMaps - 1)];
}

std::array<bool, DataController::kCastleMaps> DataController::CheckCastleNotification() const {
  std::array<bool, kCastleMaps> flags{};
  const std::vector<int>& costs = Config::CostPurchaseByStars();
  if (costs.empty()) return flags;
  const int level = Utils::CurrentLevel();
  const int last = static_cast<int>(costs.size()) - 1;
  // Capping at kCastleCount keeps the map index below 6, the size of flags, and the list's own
  // size bounds the reads.
  const std::size_t n = std::min<std::size_t>(saveCastle.size(), kCastleCount);
  for (std::size_t e = 0; e < n; ++e) {
    const int map = static_cast<int>(e) / kCastlesPerMap;
    const int star = saveCastle[e].star;
    // Castle 16 is on map 2; with 3 stars its next cost is at 2 * 5 + 3 = 13. A cost list that is
    // too short yields its last entry.
    const int cost = costs[static_cast<std::size_t>(std::clamp(map * 5 + std::min(star, 5), 0, last))];
    // Five stars is the maximum, so such a castle never raises the flag. One affordable castle is
    // enough for its map.
    if (star < 5 && Utils::currentCoin >= cost && level >= MapOpensAtLevel(map)) flags[static_cast<std::size_t>(map)] = true;
  }
  return flags;
}
