#pragma once
// DataController: the player's unlock lists, coin count, chosen skins and first-interstitial flag
// in memory for the whole run. The first copy created becomes the instance and survives scene
// loads; a later copy destroys its whole object at once. The lists are loaded when the instance is
// created and written back on SaveData(), when the app pauses or loses focus, and when it quits.
//
//   {"type": "DataController", "initCoin": 500}
#include <array>
#include <vector>

#include "app/profile/save_records.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "foundation/instance_field.h"

class DataController : public engine::Component {
  VG_COMPONENT(DataController)
 public:
  static constexpr int kCastleCount = 42;  // 6 maps of 7 castles: castle c of map m is m * 7 + c
  static constexpr int kCastlesPerMap = 7;
  static constexpr int kCastleMaps = 6;

  static inline InstanceField<DataController> instance;

  std::vector<SaveHero> savehero;
  std::vector<SaveHero> savePrincess;
  std::vector<::SaveItem> saveItems;
  std::vector<SaveCastle> saveCastle;
  // Coins of a profile that has no "totalcoin" yet; the boot scene sets the real amount.
  int initCoin = 1000000;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;
  void onApplicationQuit() override;

  void SaveData();
  void SaveItem();
  // Reloads the four lists after a cloud restore wrote their keys.
  void LoadByServer();
  int TotalSkinUnlocked() const { return TotalHeroSkin() + TotalPrincessSkin(); }
  int TotalHeroSkin() const;
  int TotalPrincessSkin() const;
  // Per castle map, whether one of its castles can be raised by a star now.
  std::array<bool, kCastleMaps> CheckCastleNotification() const;

  // Level index (next level) from which castle map m opens; map 0 is always open.
  static int MapOpensAtLevel(int map);

 private:
  void loadHeroes();
  void loadPrincesses();
  void loadCastles();
  void loadItems();
};
