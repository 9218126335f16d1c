#pragma once
// One castle's card on the castle screen's build board: its present and next look, five stars, the
// cost of the next star and the build button. The popup hands it the functions it asks (stars,
// costs, sprites, colours) so that a card knows no other castle.
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/uni_button.h"

class CastleBuildElement : public engine::Component {
  VG_COMPONENT(CastleBuildElement)
 public:
  using IntFunc = std::function<int(int)>;
  using CastAction = std::function<void(int, const engine::AssetKey&)>;
  using StarSprites = std::pair<engine::AssetKey, engine::AssetKey>;                    // lit, empty
  using ButtonSprites = std::tuple<engine::AssetKey, engine::AssetKey, engine::AssetKey>;  // build, cannot afford, upgrade
  using CostColors = std::pair<engine::Color, engine::Color>;                            // affordable, not

  int idElement = 0;
  engine::Ref<engine::Image> imgCurrentLevel, imgNextLevel, imgArrow;
  engine::Ref<engine::Label> txtCost, txtMax;
  engine::Ref<engine::GameObject> groupInfo;
  engine::Ref<Forgeline::UniUI::UniButton> btnBuild;
  std::vector<engine::Ref<engine::Image>> slotStar;
  std::vector<engine::AssetKey> upgradeSprites;
  engine::Vec3 positionMaxLevel{}, positionStart{};

  void visit(engine::FieldVisitor& v) override;

  void Initialized(IntFunc funcBuild, IntFunc funcGetCostByStar, IntFunc funcGetStarById, CastAction actionCastBuild,
                   std::function<StarSprites()> funcGetStarSprite, std::function<ButtonSprites()> funcGetBuildButtonSprite,
                   std::function<CostColors()> funGetCostColor);
  void Refresh(bool onAfterBuild);
  void UpdateCost(int star);
  void ActiveStar(int star);
  void OnBuildCastleButtonPressed();
  // (sprite, unlocked, castle id); an unlocked castle without stars is set to one star.
  std::tuple<engine::AssetKey, bool, int> GetData();

  int Cost() const { return _cost; }
  // "{0}" below 1000, digits grouped by thousands from 1000 up (1,000; 12,500).
  static std::string FormatCost(int cost);

 private:
  engine::Label* BuildText();
  engine::AssetKey UpgradeSprite(int i) const;

  IntFunc _funcBuild, _funcGetCostByStar, _funcGetStarById;
  CastAction _actionCastBuild;
  std::function<StarSprites()> _funcGetStarSprite;
  std::function<ButtonSprites()> _funcGetBuildButtonSprite;
  std::function<CostColors()> _funGetCostColor;
  int _cost = 0;
  engine::Ref<engine::Label> _txtBuild;
};
