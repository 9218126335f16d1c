#pragma once
// The castle screen, the coins' sink: six maps of seven castles, each built from nothing to five
// stars, a star bought with coins (`Config::CostPurchaseByStars`, five per map). A map opens at a
// level (`DataController::MapOpensAtLevel`). The build board holds one card per castle; the map
// view shows the built castles, and a hammer strikes over a castle just built. Castle records
// change in memory and are saved by the callers' back actions.
#include <functional>
#include <vector>

#include "engine/anim/ui_skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "menus/castle/castle_build_element.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupCastle : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupCastle)
 public:
  using Action = std::function<void()>;
  using ToShop = std::function<void(Action, Action, Action)>;
  using Button = engine::Ref<Forgeline::UniUI::UniButton>;
  using Object = engine::Ref<engine::GameObject>;
  static constexpr const char* kHammerAnimation = "Bua dap";

  Button btnBack, btnCloseBoard, btnBuild, btnMap, btnAds;
  engine::Ref<engine::Label> txtCurrency;
  engine::Ref<engine::UiSkeleton> hammerSkeleton;
  Object effectBuild, effectsmokehouse, buildBoard, groupButton;
  std::vector<engine::Ref<CastleBuildElement>> buildElements;
  std::vector<engine::Ref<engine::Image>> elements;
  std::vector<Object> maps, groupBuildCastle, btnVisits, locks;
  Object notiCastleBuild, notiCastleMap;
  std::vector<Object> notiCastleMaps;
  engine::Ref<engine::RectTransform> mapContent;
  engine::AssetKey slotStarSprite, lightStarSprite;
  engine::AssetKey avaiableButtonBuildSprite, unAvaiableButtonBuildSprite, upgradeButtonSprite;
  engine::Color enoughCostColor = engine::Color::white(), notEnoughtCostColor{0.9f, 0.2f, 0.2f, 1};
  int valueWatchVideo = 500;
  Object fetch, selectMap;

  void visit(engine::FieldVisitor& v) override;
  void onDisable() override;

  void Initialized(Action actionBack, Action actionCloseBoard, Action actionBuild, ToShop actionToShop);
  int BuildCastle(int id);
  int GetCostByStar(int star) const;
  int GetStarById(int id) const;
  void CastBuild(int id, const engine::AssetKey& sprite);
  void UpdateCurrencyDisplay();
  void RefreshNotiCastle();
  void RefreshNotiCastleSelectMap();
  void RefreshAllItem();
  void OnBackButtonPressed();
  void OnCloseBoardButtonPressed();
  void OnBuildButtonPressed();
  void OnMapButtonPressed();
  void OnToShopButtonPressed();
  void SetActiveMap(int index);
  int CurrentMap() const { return _currentMap; }

  bool invokeOperation(std::string_view name) override;

 private:
  engine::Routine HammerStrikes(engine::Vec3 at, int id, engine::AssetKey sprite);
  void TrackingEvent();
  void RefreshCards(int map, bool showGroup);

  Action _actionBack, _actionCloseBoard, _actionBuild;
  ToShop _actionToShop;
  int _currentMap = 0;
  engine::EventToken _hammerEvent{};
  bool _hammerWired = false;
};
