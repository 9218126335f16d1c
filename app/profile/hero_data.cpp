#include "app/profile/hero_data.h"

#include <nlohmann/json.hpp>

#include "app/profile/data_controller.h"
#include "app/profile/resource_json.h"
#include "engine/core/strings.h"

namespace {

[[maybe_unused]] const bool registered = ResourceAsset<HeroData>::RegisterLoader();

bool inside(int index, const std::vector<HeroData::Info>& list) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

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

std::vector<HeroData::Info> readInfos(const nlohmann::json& doc, const ResourceJson::Path& root, std::string_view name,
                                      std::vector<HeroData::Pet>* pets = nullptr) {
  const auto& a = ResourceJson::member(doc, root, name);
  ResourceJson::Path p = root.field(name);
  if (!a.is_array()) p.fail("must be an array of skins");
  std::vector<HeroData::Info> out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ResourceJson::Path at = p.index(i);
    ResourceJson::requireObject(a[i], at);
    HeroData::Info info;
    const auto& kind = ResourceJson::member(a[i], at, "typeUnlock");
    bool known = false;
    if (kind.is_string()) {
      for (const auto& e : engine::EnumNames<EHeroTypeUnlock>::entries())
        if (e.name == kind.get<std::string>()) {
          info.typeUnlock = static_cast<EHeroTypeUnlock>(e.value);
          known = true;
        }
    }
    if (!known) at.field("typeUnlock").fail("must be one of DailyReward, Coin, VideoReward, Halloween, Christmas, LunarNewYear, Valentine, ShareFacebook");
    info.price = ResourceJson::intOr(a[i], at, "price", 0);
    if (info.price < 0) at.field("price").fail("must not be negative");
    info.hasPet = ResourceJson::boolOr(a[i], at, "hasPet", false);
    if (pets) {
      HeroData::Pet pet;
      if (info.hasPet) {
        pet.skin = ResourceJson::stringOr(a[i], at, "petSkin", "");
        pet.turns = ResourceJson::boolOr(a[i], at, "petTurns", false);
      }
      pets->push_back(pet);
    }
    out.push_back(info);
  }
  if (out.empty()) p.fail("must list at least one skin");
  return out;
}

}  // namespace

std::shared_ptr<HeroData> HeroData::FromJson(const nlohmann::json& doc, const std::string& file) {
  ResourceJson::Path root{file, ""};
  ResourceJson::requireObject(doc, root);
  auto d = std::make_shared<HeroData>();
  d->heroDataAsset = ResourceJson::stringOr(doc, root, "heroDataAsset", "");
  d->infos = readInfos(doc, root, "infos", &d->pets);
  d->infoPrincess = readInfos(doc, root, "infoPrincess");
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
std::string HeroData::NameWithIndex(int index) { return engine::format("Boss{0}", index); }
std::string HeroData::NamePrincessWithIndex(int index) { return engine::format("Wife{0}", index); }
std::string HeroData::BossSkinWithIndex(int index) { return engine::format("Boss{0}/Boss", skinIndex(index)); }
std::string HeroData::BossAttackSkinWithIndex(int index) { return engine::format("Boss{0}/Stick", skinIndex(index)); }
std::string HeroData::PrincessSkinWithIndex(int index) {
  return engine::format("Wife{0}", inside(index, Get().infoPrincess) ? index : 0);
}

HeroData::Info HeroData::HeroInfoWithIndex(int index) {
  const auto& l = Get().infos;
  return inside(index, l) ? l[static_cast<std::size_t>(index)] : Info{};
}
HeroData::Info HeroData::PrincessInfoWithIndex(int index) {
  const auto& l = Get().infoPrincess;
  return inside(index, l) ? l[static_cast<std::size_t>(index)] : Info{};
}
HeroData::Pet HeroData::PetWithIndex(int index) {
  const auto& l = Get().pets;
  return inside(index, Get().infos) && static_cast<std::size_t>(index) < l.size() ? l[static_cast<std::size_t>(index)] : Pet{};
}
EHeroTypeUnlock HeroData::HeroTypeUnlockWithIndex(int index) {
  const auto& l = Get().infos;
  return inside(index, l) ? l[static_cast<std::size_t>(index)].typeUnlock : EHeroTypeUnlock::Coin;
}
int HeroData::HeroPriceUnlockWithIndex(int index) {
  const auto& l = Get().infos;
  return inside(index, l) ? l[static_cast<std::size_t>(index)].price : 0;
}

std::map<int, HeroData::Info> HeroData::HeroCanCollect() {
  std::map<int, Info> out;
  const auto& l = Get().infos;
  const DataController* dc = DataController::instance.get();
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i].typeUnlock != EHeroTypeUnlock::Coin && l[i].typeUnlock != EHeroTypeUnlock::VideoReward) continue;
    bool owned = dc && i < dc->savehero.size() && dc->savehero[i].unlock;
    if (!owned) out.emplace(static_cast<int>(i), l[i]);
  }
  return out;
}
