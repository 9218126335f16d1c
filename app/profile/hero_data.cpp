/*
 * Builds the skin catalogue from its resource and answers lookups by skin index. FromData reads
 * heroes and princesses through readInfos, which also fills a pet list parallel to the heroes. The
 * lookups go through Get() and replace a bad index with a default entry or skin 0, except for the
 * plain names. HeroCanCollect matches the catalogue with the DataController's unlock list, so both
 * must keep the same order.
 */
#include "app/profile/hero_data.h"

#include "app/profile/data_controller.h"
#include "engine/core/strings.h"

namespace {

// The variable exists only so that its initialiser registers the loader during static
// initialisation.
[[maybe_unused]] const bool registered = ResourceAsset<HeroData>::RegisterLoader();

bool inside(int index, const std::vector<HeroData::Info>& list) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Four indexes borrow the skin before them, so 22 gives 21, and they are settled before the range
// check. Other indexes outside the hero list become 0.
int skinIndex(int index) {
  switch (index) {
    case 22:
    case 28:
    case 33:
    case 40:
      return index - 1;
    default:
      return inside(index, HeroData::Get().infos) ? index : 0;
  }
}

// When pets is given it receives one entry per skin, in step with the returned list; a null
// pointer skips pet reading.
std::vector<HeroData::Info> readInfos(const engine::DataNode& list, std::vector<HeroData::Pet>* pets = nullptr) {
  list.requireArray();
  std::vector<HeroData::Info> out;
  for (const engine::DataNode& e : list.elements()) {
    e.requireObject();
    e.allowOnly({"typeUnlock", "price", "hasPet", "petSkin", "petTurns"});
    HeroData::Info info;
    info.typeUnlock = e.require("typeUnlock").as<EHeroTypeUnlock>();
    info.price = e.intOr("price", 0);
    if (info.price < 0) e["price"].fail("must not be negative");
    info.hasPet = e.boolOr("hasPet", false);
    if (pets) {
      HeroData::Pet pet;
      // Pet fields count only when hasPet is set. A skin without a pet still gets a blank entry,
      // or the pets after it would shift to the wrong hero.
      if (info.hasPet) {
        pet.skin = e.stringOr("petSkin", "");
        pet.turns = e.boolOr("petTurns", false);
      }
      pets->push_back(pet);
    }
    out.push_back(info);
  }
  // Index 0 is the substitute for bad indexes, so an empty list is refused.
  if (out.empty()) list.fail("must list at least one skin");
  return out;
}

}  // namespace

std::shared_ptr<HeroData> HeroData::FromData(const engine::DataNode& doc) {
  doc.requireObject();
  doc.allowOnly({"heroDataAsset", "infos", "infoPrincess"});
  auto d = std::make_shared<HeroData>();
  d->heroDataAsset = doc.stringOr("heroDataAsset", "");
  d->infos = readInfos(doc.require("infos"), &d->pets);
  // Princesses pass no pet list, so their pet fields are accepted but not kept.
  d->infoPrincess = readInfos(doc.require("infoPrincess"));
  return d;
}

// One owned skin of each kind keeps every list and its forced first entry meaningful.
std::shared_ptr<HeroData> HeroData::Fallback() {
  auto d = std::make_shared<HeroData>();
  d->infos = {Info{}};
  d->pets = {Pet{}};
  d->infoPrincess = {Info{}};
  return d;
}

int HeroData::Length() { return static_cast<int>(Get().infos.size()); }
int HeroData::LengthPrincess() { return static_cast<int>(Get().infoPrincess.size()); }
// Uses the index as it is, without skinIndex: 22 is named "Boss22" while its skin path is
// "Boss21/Boss".
std::string HeroData::NameWithIndex(int index) { return engine::format("Boss{0}", index); }
std::string HeroData::NamePrincessWithIndex(int index) { return engine::format("Wife{0}", index); }
std::string HeroData::BossSkinWithIndex(int index) { return engine::format("Boss{0}/Boss", skinIndex(index)); }
std::string HeroData::BossAttackSkinWithIndex(int index) { return engine::format("Boss{0}/Stick", skinIndex(index)); }
std::string HeroData::PrincessSkinWithIndex(int index) {
  // With ten princesses, index 12 gives "Wife0".
  return engine::format("Wife{0}", inside(index, Get().infoPrincess) ? index : 0);
}

HeroData::Info HeroData::HeroInfoWithIndex(int index) {
  const auto& l = Get().infos;
  // Returned by value, so callers cannot alter the catalogue through the result.
  return inside(index, l) ? l[static_cast<std::size_t>(index)] : Info{};
}
HeroData::Info HeroData::PrincessInfoWithIndex(int index) {
  const auto& l = Get().infoPrincess;
  return inside(index, l) ? l[static_cast<std::size_t>(index)] : Info{};
}
HeroData::Pet HeroData::PetWithIndex(int index) {
  const auto& l = Get().pets;
  // The pets are a separate vector, so its own size is checked as well as the hero list's.
  return inside(index, Get().infos) && static_cast<std::size_t>(index) < l.size() ? l[static_cast<std::size_t>(index)] : Pet{};
}
EHeroTypeUnlock HeroData::HeroTypeUnlockWithIndex(int index) {
  const auto& l = Get().infos;
  // A bad index reads as Coin here and as price 0 below, so a caller that must tell it from a real
  // entry checks the index first.
  return inside(index, l) ? l[static_cast<std::size_t>(index)].typeUnlock : EHeroTypeUnlock::Coin;
}
int HeroData::HeroPriceUnlockWithIndex(int index) {
  const auto& l = Get().infos;
  return inside(index, l) ? l[static_cast<std::size_t>(index)].price : 0;
}

// Collects the heroes unlocked by Coin or VideoReward that the player does not own yet, keyed by
// catalogue index and therefore in ascending order.
std::map<int, HeroData::Info> HeroData::HeroCanCollect() {
  std::map<int, Info> out;
  const auto& l = Get().infos;
  const DataController* dc = DataController::instance.get();
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i].typeUnlock != EHeroTypeUnlock::Coin && l[i].typeUnlock != EHeroTypeUnlock::VideoReward) continue;
    // With no controller, or an unlock list shorter than the catalogue, the hero counts as not
    // owned and is included.
    bool owned = dc && i < dc->savehero.size() && dc->savehero[i].unlock;
    if (!owned) out.emplace(static_cast<int>(i), l[i]);
  }
  return out;
}
