/*
 * Draws one castle's card from its star count and sells the next star. Initialized stores the
 * callbacks, draws the card and wires the button; a press takes the coins, calls the build
 * callback, redraws and then reports the new sprite. Refresh derives everything shown from the
 * star count, the callbacks and the shared Utils::currentCoin, and leaves the price in _cost for
 * the next press. GetData stands apart, reading the castle's record from DataController.
 */
#include "menus/castle/castle_build_element.h"

#include "app/profile/utils.h"
#include "engine/core/strings.h"
#include "engine/tweening/transform_tweens.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(CastleBuildElement);

using screen_wiring::SetActive;

void CastleBuildElement::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "idElement", idElement);
  field(v, "imgCurrentLevel", imgCurrentLevel);
  field(v, "imgNextLevel", imgNextLevel);
  field(v, "imgArrow", imgArrow);
  field(v, "txtCost", txtCost);
  field(v, "txtMax", txtMax);
  field(v, "groupInfo", groupInfo);
  field(v, "btnBuild", btnBuild);
  field(v, "slotStar", slotStar);
  field(v, "upgradeSprites", upgradeSprites);
  field(v, "positionMaxLevel", positionMaxLevel);
  field(v, "positionStart", positionStart);
}

void CastleBuildElement::Initialized(IntFunc funcBuild, IntFunc funcGetCostByStar, IntFunc funcGetStarById,
                                     CastAction actionCastBuild, std::function<StarSprites()> funcGetStarSprite,
                                     std::function<ButtonSprites()> funcGetBuildButtonSprite,
                                     std::function<CostColors()> funGetCostColor) {
  _funcBuild = std::move(funcBuild);
  _funcGetCostByStar = std::move(funcGetCostByStar);
  _funcGetStarById = std::move(funcGetStarById);
  _actionCastBuild = std::move(actionCastBuild);
  _funcGetStarSprite = std::move(funcGetStarSprite);
  _funcGetBuildButtonSprite = std::move(funcGetBuildButtonSprite);
  _funGetCostColor = std::move(funGetCostColor);
  // Refresh asks the callbacks just stored, so it has to come after the assignments; it also sets
  // _cost before the button is wired.
  Refresh(false);
  screen_wiring::Rewire(btnBuild, *this, [this] { OnBuildCastleButtonPressed(); });
}

engine::AssetKey CastleBuildElement::UpgradeSprite(int i) const {
  // An index outside the list gives an empty key, so callers can pass star - 1 without checking
  // for zero stars.
  if (i < 0 || i >= static_cast<int>(upgradeSprites.size())) return {};
  return upgradeSprites[static_cast<std::size_t>(i)];
}

engine::Label* CastleBuildElement::BuildText() {
  // Looked up on first use and kept; while nothing is found, each call searches again.
  if (!_txtBuild && btnBuild) _txtBuild = btnBuild->gameObject().getComponentInChildren<engine::Label>(true);
  return _txtBuild.get();
}

void CastleBuildElement::Refresh(bool onAfterBuild) {
  const int s = _funcGetStarById ? _funcGetStarById(idElement) : 0;
  ButtonSprites sprites = _funcGetBuildButtonSprite ? _funcGetBuildButtonSprite() : ButtonSprites{};
  auto buttonImage = [this]() -> engine::Image* { return btnBuild ? btnBuild->gameObject().getComponent<engine::Image>() : nullptr; };
  // With 1 to 4 stars there is both a present and a next look. Sprite indexes start at 0, so 2
  // stars show sprite 1 now and sprite 2 as next.
  if (s >= 1 && s <= 4) {
    if (onAfterBuild && imgCurrentLevel) engine::punchScale(imgCurrentLevel->transform(), {0.1f, 0.1f, 0}, 0.5f, 5, 0.5f);
    if (imgCurrentLevel) {
      imgCurrentLevel->setSprite(UpgradeSprite(s - 1));
      imgCurrentLevel->transform().setLocalPosition(positionStart);
    }
    if (imgNextLevel) imgNextLevel->setSprite(UpgradeSprite(s));
    SetActive(imgNextLevel, true);
    SetActive(imgArrow, true);
    SetActive(txtMax, false);
    SetActive(groupInfo, true);
    if (auto* img = buttonImage()) img->setSprite(std::get<2>(sprites));
    if (auto* t = BuildText()) t->setText("升级");
  } else {
    // Five stars or more stay on the last look, sprite 4; zero or fewer show sprite 0 as a
    // preview.
    if (s >= 5) {
      SetActive(txtMax, true);
      SetActive(groupInfo, false);
      if (imgCurrentLevel) imgCurrentLevel->setSprite(UpgradeSprite(4));
    } else {
      if (imgCurrentLevel) imgCurrentLevel->setSprite(UpgradeSprite(0));
      SetActive(txtMax, false);
      SetActive(groupInfo, true);
      if (auto* img = buttonImage()) img->setSprite(std::get<0>(sprites));
      if (auto* t = BuildText()) t->setText("开发");
    }
    // Both cases without a next look, finished and not yet built, place their single picture here.
    if (imgCurrentLevel) imgCurrentLevel->transform().setLocalPosition(positionMaxLevel);
    SetActive(imgNextLevel, false);
    SetActive(imgArrow, false);
  }
  ActiveStar(s);
  // The price is looked up by the stars already held, so passing 2 asks for the step from 2 to 3.
  _cost = _funcGetCostByStar ? _funcGetCostByStar(s) : 0;
  CostColors colors = _funGetCostColor ? _funGetCostColor() : CostColors{};
  const bool affordable = Utils::currentCoin >= _cost;
  if (btnBuild) btnBuild->setInteractable(affordable);
  // Runs after the star cases so that the cannot-afford sprite replaces the build or upgrade one
  // set there.
  if (!affordable)
    if (auto* img = buttonImage()) img->setSprite(std::get<1>(sprites));
  if (txtCost) txtCost->setColor(affordable ? colors.first : colors.second);
  UpdateCost(s);
}

std::string CastleBuildElement::FormatCost(int cost) {
  if (cost < 1000) return engine::format("{0}", cost);
  std::string digits = std::to_string(cost), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 12500 has 5 digits, so it
    // falls before index 2, giving 12,500.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void CastleBuildElement::UpdateCost(int star) {
  // Prints _cost as Refresh left it, so _cost must be set first; at five stars the text is
  // emptied.
  if (txtCost) txtCost->setText(star >= 5 ? std::string() : FormatCost(_cost));
}

void CastleBuildElement::ActiveStar(int star) {
  StarSprites sprites = _funcGetStarSprite ? _funcGetStarSprite() : StarSprites{};
  // With 3 stars, slots 0 to 2 are lit and the rest empty; a count outside 1 to 5 lights none.
  const bool lit = star >= 1 && star <= 5;
  for (std::size_t i = 0; i < slotStar.size(); ++i)
    if (slotStar[i]) slotStar[i]->setSprite(lit && static_cast<int>(i) < star ? sprites.first : sprites.second);
}

void CastleBuildElement::OnBuildCastleButtonPressed() {
  const int s = _funcGetStarById ? _funcGetStarById(idElement) : 0;
  // Checked again at the press, since the coins are shared and may have changed since the last
  // Refresh set the button.
  if (s >= 5 || Utils::currentCoin < _cost) return;
  // Coins go down before Refresh, which replaces _cost with the next price and judges it against
  // what is left.
  Utils::currentCoin -= _cost;
  const int stars = _funcBuild ? _funcBuild(idElement) : s;
  Refresh(true);
  // The callback's star count picks the sprite: 3 stars send index 2.
  if (_actionCastBuild) _actionCastBuild(idElement, UpgradeSprite(stars - 1));
}

std::tuple<engine::AssetKey, bool, int> CastleBuildElement::GetData() {
  auto* dc = DataController::instance.get();
  if (!dc || idElement < 0 || idElement >= static_cast<int>(dc->saveCastle.size())) return {{}, false, idElement};
  auto& c = dc->saveCastle[static_cast<std::size_t>(idElement)];
  if (!c.unlock) return {{}, false, idElement};
  // Writes through the reference into the saved record, so the correction outlasts this call.
  if (c.star <= 0) c.star = 1;
  // The cap keeps the index at 4 or below, even if the record holds more than five stars.
  return {UpgradeSprite(std::min(c.star, 5) - 1), true, idElement};
}
