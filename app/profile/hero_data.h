#pragma once
// HeroData: the hero and princess skin catalogue (resource "HeroData"): how each skin is obtained,
// its coin price and whether a pet comes with it (its skin, whether it turns with the hero), plus
// the skeleton skin names by index. The catalogue is the one source of which heroes have pets.
//
//   {"heroDataAsset": "Hero", "infos": [{"typeUnlock": "Coin", "price": 800, "hasPet": true,
//                                        "petSkin": "Bat", "petTurns": true}],
//    "infoPrincess": [...]}
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/profile/resource_asset.h"
#include "engine/core/fields.h"

// How a skin is obtained. Value 7 is not used.
enum class EHeroTypeUnlock : int {
  DailyReward = 0,
  Coin = 1,
  VideoReward = 2,
  Halloween = 3,
  Christmas = 4,
  LunarNewYear = 5,
  Valentine = 6,
  ShareFacebook = 8,
};
VG_ENUM_NAMES(EHeroTypeUnlock, {"DailyReward", 0}, {"Coin", 1}, {"VideoReward", 2}, {"Halloween", 3},
              {"Christmas", 4}, {"LunarNewYear", 5}, {"Valentine", 6}, {"ShareFacebook", 8});

class HeroData {
 public:
  struct Info {
    EHeroTypeUnlock typeUnlock = EHeroTypeUnlock::DailyReward;
    int price = 0;
    bool hasPet = false;
    bool operator==(const Info&) const = default;
  };

  static constexpr std::string_view kResource = "HeroData";

  std::string heroDataAsset;  // the hero's skeleton data (key); nothing reads it
  // The pet of an entry with `hasPet`, from the same entry's "petSkin" and "petTurns".
  struct Pet {
    std::string skin;    // the pet skeleton's skin; empty when the entry names none
    bool turns = false;  // the pet is placed again whenever the hero turns
  };

  std::vector<Info> infos;
  std::vector<Pet> pets;  // by hero index, beside `infos`
  std::vector<Info> infoPrincess;

  static int Length();
  static int LengthPrincess();
  static std::string NameWithIndex(int index);         // "Boss{0}"
  static std::string NamePrincessWithIndex(int index); // "Wife{0}"
  // "Boss{0}/Boss"; heroes 22, 28, 33 and 40 wear the skin of the index before them (checked
  // before the range); any other index outside the catalogue gives "Boss0/Boss".
  static std::string BossSkinWithIndex(int index);
  static std::string BossAttackSkinWithIndex(int index);  // "Boss{0}/Stick" by the same rule
  static std::string PrincessSkinWithIndex(int index);    // "Wife{0}"; outside: "Wife0"
  static std::string TransformSuperMan() { return "SuperMan/Boss"; }
  // Outside the catalogue: DailyReward, price 0, no pet.
  static Info HeroInfoWithIndex(int index);
  static Info PrincessInfoWithIndex(int index);
  // The pet of a hero: no skin and no turning outside the catalogue or without `hasPet`.
  static Pet PetWithIndex(int index);
  static EHeroTypeUnlock HeroTypeUnlockWithIndex(int index);  // Coin outside
  static int HeroPriceUnlockWithIndex(int index);              // 0 outside
  // Heroes bought with coins or a video that are not owned yet, by index.
  static std::map<int, Info> HeroCanCollect();

  static const HeroData& Get() { return ResourceAsset<HeroData>::Get(); }
  static std::shared_ptr<HeroData> FromData(const engine::DataNode& doc);
  static std::shared_ptr<HeroData> Fallback();
};
