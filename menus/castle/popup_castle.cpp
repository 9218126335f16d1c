/*
 * Runs the castle screen: choosing a map, building its castles, and the hammer show that follows a
 * build. Initialized must come first, since it hands the cards their callbacks, wires the buttons
 * and loads the saved map. Cards call back into BuildCastle, which raises the castle's record, and
 * CastBuild, which hides the controls and plays timed strikes before the picture changes. Records
 * live in DataController, while _currentMap is shared by the prices, the badges and the card
 * refresh.
 */
#include "menus/castle/popup_castle.h"

#include <algorithm>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "app/publisher/vostrel_analytic.h"
#include "app/sound/sound_manager.h"
#include "engine/core/operations.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "menus/game_popup.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupCastle);

using screen_wiring::Rewire;
using screen_wiring::SetActive;

namespace {
// Null without a controller or for an id outside the list, so callers test it before use. The
// pointer aims into saveCastle itself: writes change the live record, and it must not be held
// across a resize of that vector.
SaveCastle* castleRecord(int id) {
  auto* dc = DataController::instance.get();
  if (!dc || id < 0 || id >= static_cast<int>(dc->saveCastle.size())) return nullptr;
  return &dc->saveCastle[static_cast<std::size_t>(id)];
}
// Moves a UI object to a world point through its local position, which its rectangle keeps.
void placeAt(engine::Transform& t, engine::Vec3 world) {
  engine::Vec3 local = t.parent() ? t.parent()->worldMatrix().inverse().apply(world) : world;
  // Keeping the object's own z means only x and y follow the target.
  local.z = t.localPosition().z;
  t.setLocalPosition(local);
}
bool mapOpen(int map) { return map == 0 || Utils::CurrentLevel() >= DataController::MapOpensAtLevel(map); }
std::array<bool, DataController::kCastleMaps> badgeFlags() {
  if (auto* dc = DataController::instance.get()) return dc->CheckCastleNotification();
  return {};
}
}  // namespace

void PopupCastle::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "btnCloseBoard", btnCloseBoard);
  field(v, "btnBuild", btnBuild);
  field(v, "btnMap", btnMap);
  field(v, "btnAds", btnAds);
  field(v, "txtCurrency", txtCurrency);
  field(v, "hammerSkeleton", hammerSkeleton);
  field(v, "effectBuild", effectBuild);
  field(v, "effectsmokehouse", effectsmokehouse);
  field(v, "buildBoard", buildBoard);
  field(v, "groupButton", groupButton);
  field(v, "buildElements", buildElements);
  field(v, "elements", elements);
  field(v, "maps", maps);
  field(v, "groupBuildCastle", groupBuildCastle);
  field(v, "btnVisits", btnVisits);
  field(v, "locks", locks);
  field(v, "notiCastleBuild", notiCastleBuild);
  field(v, "notiCastleMap", notiCastleMap);
  field(v, "notiCastleMaps", notiCastleMaps);
  field(v, "mapContent", mapContent);
  field(v, "slotStarSprite", slotStarSprite);
  field(v, "lightStarSprite", lightStarSprite);
  field(v, "avaiableButtonBuildSprite", avaiableButtonBuildSprite);
  field(v, "unAvaiableButtonBuildSprite", unAvaiableButtonBuildSprite);
  field(v, "upgradeButtonSprite", upgradeButtonSprite);
  field(v, "enoughCostColor", enoughCostColor);
  field(v, "notEnoughtCostColor", notEnoughtCostColor);
  field(v, "valueWatchVideo", valueWatchVideo);
  field(v, "fetch", fetch);
  field(v, "selectMap", selectMap);
}

void PopupCastle::Initialized(Action actionBack, Action actionCloseBoard, Action actionBuild, ToShop actionToShop) {
  _actionBack = std::move(actionBack);
  _actionCloseBoard = std::move(actionCloseBoard);
  _actionBuild = std::move(actionBuild);
  _actionToShop = std::move(actionToShop);
  UpdateCurrencyDisplay();
  for (auto& card : buildElements) {
    if (!card) continue;
    // The cards get callbacks rather than copies, so sprites, colours and stars are read at the
    // moment a card asks. A price also depends on _currentMap, so the same star count can cost
    // differently after a change of map.
    card->Initialized([this](int id) { return BuildCastle(id); }, [this](int s) { return GetCostByStar(s); },
                      [this](int id) { return GetStarById(id); },
                      [this](int id, const engine::AssetKey& s) { CastBuild(id, s); },
                      [this] { return CastleBuildElement::StarSprites{lightStarSprite, slotStarSprite}; },
                      [this] {
                        return CastleBuildElement::ButtonSprites{avaiableButtonBuildSprite, unAvaiableButtonBuildSprite,
                                                                 upgradeButtonSprite};
                      },
                      [this] { return CastleBuildElement::CostColors{enoughCostColor, notEnoughtCostColor}; });
    // The picture is found by the card's own id, not by its place in buildElements. A castle not
    // yet unlocked leaves its picture as it was.
    auto [sprite, unlocked, id] = card->GetData();
    if (unlocked && id >= 0 && id < static_cast<int>(elements.size()) && elements[static_cast<std::size_t>(id)]) {
      auto& picture = elements[static_cast<std::size_t>(id)];
      picture->setSprite(sprite);
      picture->gameObject().setActive(true);
    }
  }
  // The flag stops a repeated Initialized from subscribing twice; onDisable clears it so the next
  // Initialized can subscribe again.
  if (hammerSkeleton && hammerSkeleton->valid() && !_hammerWired) {
    engine::Ref<PopupCastle> self(this);
    _hammerEvent = hammerSkeleton->state().onEvent.subscribe(*this, [self](const engine::TrackEntry& e, const engine::EventKey&) {
      if (self && e.animationName() == kHammerAnimation) self->TrackingEvent();
    });
    _hammerWired = true;
  }
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnBuild, *this, [this] { OnBuildButtonPressed(); });
  Rewire(btnCloseBoard, *this, [this] { OnCloseBoardButtonPressed(); });
  Rewire(btnMap, *this, [this] { OnMapButtonPressed(); });
  // A template's call takes no argument, so the selector's visit buttons are wired here by index.
  for (std::size_t i = 0; i < btnVisits.size(); ++i)
    if (btnVisits[i])
      if (auto* b = btnVisits[i]->getComponent<engine::Button>()) {
        // Cleared first, or a second Initialized would leave two listeners and one press would
        // select the map twice.
        b->onClick.removeAllListeners();
        b->onClick.addListener(*this, [this, i] { SetActiveMap(static_cast<int>(i)); });
      }
  if (auto* sound = SoundManager::Instance()) sound->PlayCastlebackgroundMusic();
  _currentMap = Data::CastleCurrentMap();
  for (auto& m : maps) SetActive(m, false);
  if (_currentMap >= 0 && _currentMap < static_cast<int>(maps.size())) SetActive(maps[static_cast<std::size_t>(_currentMap)], true);
  // Needs _currentMap set above, since the build badge is chosen by it.
  RefreshNotiCastle();
  // The float casts matter: 2048 by 1536 gives 1.33 and takes this branch, 1920 by 1080 gives 1.78
  // and does not, while integer division would give 1 for both.
  if (mapContent && static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) < 1.5f) {
    const float x = mapContent->anchoredPosition().x;
    const float w = mapContent->sizeDelta().x;
    // Centred across and stretched from bottom to top of its parent; with that stretch, a height
    // delta of 0 means exactly the parent's height. The x and width read above are put back.
    mapContent->setAnchors({0.5f, 0}, {0.5f, 1});
    mapContent->setPivot({0.5f, 0.5f});
    mapContent->setAnchoredPosition({x, 0});
    mapContent->setSizeDelta({w, 0});
  }
}

void PopupCastle::onDisable() {
  if (_hammerWired && hammerSkeleton && hammerSkeleton->valid()) hammerSkeleton->state().onEvent.unsubscribe(_hammerEvent);
  _hammerWired = false;
}

// Adds one star and returns the resulting count: 0 for an unknown id, and the unchanged count for
// a finished castle, which logs nothing. No coins are deducted here; the label is just redrawn
// from the current total.
int PopupCastle::BuildCastle(int id) {
  auto* c = castleRecord(id);
  if (!c) return 0;
  if (c->star >= 5) return c->star;
  c->unlock = true;
  ++c->star;
  UpdateCurrencyDisplay();
  VostrelAnalytic::LogEventBuildCastle(Utils::currentCoin, Utils::CurrentLevel(), id, c->star);
  // Finished castles returned earlier, so the full scan runs only for a build that reaches the
  // fifth star, and the all-built event goes out when the last castle is completed.
  if (auto* dc = DataController::instance.get(); c->star >= 5 && dc &&
      std::all_of(dc->saveCastle.begin(), dc->saveCastle.end(), [](const SaveCastle& x) { return x.star >= 5; }))
    VostrelAnalytic::LogEventAllCastleBuilded(Utils::currentCoin, Utils::CurrentLevel());
  RefreshNotiCastle();
  return c->star;
}

// star is the count already owned, so the result is the price of the next one. Map 2 with 3 stars
// reads entry 2 * 5 + 3 = 13. A negative star counts as 0, and an index past the table takes its
// last price. A finished castle or an empty table costs 0.
int PopupCastle::GetCostByStar(int star) const {
  if (star >= 5) return 0;
  const auto& costs = Config::CostPurchaseByStars();
  if (costs.empty()) return 0;
  const int at = std::clamp(_currentMap * 5 + std::max(star, 0), 0, static_cast<int>(costs.size()) - 1);
  return costs[static_cast<std::size_t>(at)];
}

int PopupCastle::GetStarById(int id) const {
  auto* c = castleRecord(id);
  return c ? c->star : 0;
}

void PopupCastle::UpdateCurrencyDisplay() {
  if (txtCurrency) txtCurrency->setText(engine::format("{0}", Utils::currentCoin));
}

void PopupCastle::RefreshNotiCastle() {
  auto flags = badgeFlags();
  const bool here = _currentMap >= 0 && _currentMap < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(_currentMap)];
  SetActive(notiCastleBuild, here);
  SetActive(notiCastleMap, std::any_of(flags.begin(), flags.end(), [](bool f) { return f; }));
}

void PopupCastle::RefreshNotiCastleSelectMap() {
  auto flags = badgeFlags();
  for (std::size_t i = 0; i < notiCastleMaps.size() && i < flags.size(); ++i) SetActive(notiCastleMaps[i], flags[i]);
}

// A map owns the ids from map * kCastlesPerMap upward, so with seven per map, map 2 refreshes
// cards 14 to 20. Without showGroup the visibility of the groups is left alone.
void PopupCastle::RefreshCards(int map, bool showGroup) {
  if (showGroup) {
    for (auto& g : groupBuildCastle) SetActive(g, false);
    if (map >= 0 && map < static_cast<int>(groupBuildCastle.size())) SetActive(groupBuildCastle[static_cast<std::size_t>(map)], true);
  }
  for (int i = 0; i < DataController::kCastlesPerMap; ++i) {
    const int id = map * DataController::kCastlesPerMap + i;
    if (id >= 0 && id < static_cast<int>(buildElements.size()) && buildElements[static_cast<std::size_t>(id)])
      buildElements[static_cast<std::size_t>(id)]->Refresh(false);
  }
}

void PopupCastle::RefreshAllItem() {
  try {
    RefreshNotiCastle();
    UpdateCurrencyDisplay();
    RefreshNotiCastleSelectMap();
    // Cards come last because they may throw: coins and badges are already redrawn by then, though
    // cards after the failing one are skipped.
    RefreshCards(_currentMap, false);
  } catch (const std::exception&) {
    // A card that cannot refresh keeps its old look; the board stays usable.
  }
}

// Starts the show for a build: the buttons and the board go away now, and HammerStrikes brings the
// buttons back at its end while the board stays closed. An id without a picture plays the show at
// the world origin.
void PopupCastle::CastBuild(int id, const engine::AssetKey& sprite) {
  engine::Vec3 at{};
  engine::Image* picture = id >= 0 && id < static_cast<int>(elements.size()) ? elements[static_cast<std::size_t>(id)].get() : nullptr;
  if (picture) {
    // A castle never built has a hidden picture whose rectangle was never placed; place it first.
    if (auto* r = picture->rectTransform()) r->setAnchoredPosition(r->anchoredPosition());
    at = picture->transform().position();
  }
  SetActive(groupButton, false);
  SetActive(buildBoard, false);
  SetActive(effectsmokehouse, false);
  if (hammerSkeleton) {
    // Shown first: switching a rectangle on places it again from its anchors.
    hammerSkeleton->gameObject().setActive(true);
    placeAt(hammerSkeleton->transform(), at);
  }
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->hammerBuildClip);
  // The strikes outlive the popup: a build seen half-way still ends with its castle shown.
  auto* host = GamePopup::Instance();
  engine::Component& runner = host ? static_cast<engine::Component&>(*host) : *this;
  runner.startRoutine(HammerStrikes(at, id, sprite));
}

engine::Routine PopupCastle::HammerStrikes(engine::Vec3 at, int id, engine::AssetKey sprite) {
  // Looked up again after the waits through this Ref; a bare this could dangle once the popup is
  // destroyed.
  engine::Ref<PopupCastle> self(this);
  auto strike = [self](float timeScale) {
    auto* p = self.get();
    if (!p || !p->hammerSkeleton) return;
    p->hammerSkeleton->gameObject().setActive(true);
    if (!p->hammerSkeleton->valid()) return;
    try {
      p->hammerSkeleton->state().setAnimation(0, kHammerAnimation, false);
    } catch (const std::exception&) {
      // A hammer without the strike still times the build.
    }
    p->hammerSkeleton->setTimeScale(timeScale);
  };
  strike(3);
  engine::WaitSeconds first{0.1f};
  co_await std::move(first);
  strike(2);
  for (int i = 0; i < 3; ++i) {
    engine::WaitSeconds next{0.5f};
    co_await std::move(next);
    strike(2);
  }
  engine::WaitSeconds last{0.5f};
  co_await std::move(last);
  auto* p = self.get();
  if (!p) co_return;
  SetActive(p->hammerSkeleton, false);
  if (p->effectsmokehouse) {
    // Activated before it is placed, as with the hammer, or its anchors would place it again.
    p->effectsmokehouse->setActive(true);
    placeAt(p->effectsmokehouse->transform(), at);
  }
  SetActive(p->effectBuild, false);
  if (id >= 0 && id < static_cast<int>(p->elements.size()) && p->elements[static_cast<std::size_t>(id)]) {
    p->elements[static_cast<std::size_t>(id)]->setSprite(sprite);
    p->elements[static_cast<std::size_t>(id)]->gameObject().setActive(true);
  }
  SetActive(p->groupButton, true);
}

void PopupCastle::TrackingEvent() { SetActive(effectBuild, true); }

void PopupCastle::OnBuildButtonPressed() {
  if (_actionBuild) _actionBuild();
  SetActive(buildBoard, true);
  try {
    RefreshCards(_currentMap, true);
  } catch (const std::exception&) {
  }
}

void PopupCastle::OnCloseBoardButtonPressed() {
  if (_actionCloseBoard) _actionCloseBoard();
  SetActive(buildBoard, false);
}

void PopupCastle::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
  if (auto* sound = SoundManager::Instance()) sound->PlayBackgroundMusic();
}

void PopupCastle::OnMapButtonPressed() {
  for (std::size_t m = 0; m < btnVisits.size(); ++m) {
    // Worked out at each opening, so a level gained since the last look unlocks its map here.
    const bool open = mapOpen(static_cast<int>(m));
    SetActive(btnVisits[m], open);
    if (m < locks.size()) SetActive(locks[m], !open);
  }
  RefreshNotiCastleSelectMap();
  SetActive(selectMap, true);
}

void PopupCastle::SetActiveMap(int index) {
  SetActive(selectMap, false);
  for (auto& m : maps) SetActive(m, false);
  if (index < 0 || index >= static_cast<int>(maps.size())) return;
  SetActive(maps[static_cast<std::size_t>(index)], true);
  _currentMap = index;
  // With an argument this overload stores the map, which Initialized reads at the next opening.
  Data::CastleCurrentMap(index);
  RefreshNotiCastle();
}

void PopupCastle::OnToShopButtonPressed() {
  if (_actionToShop) _actionToShop([this] { UpdateCurrencyDisplay(); }, [this] { RefreshAllItem(); }, nullptr);
}

bool PopupCastle::invokeOperation(std::string_view name) {
  // Only these two can be called by name here; another name falls through to the base class.
  static const engine::OperationTable<PopupCastle> ops{{"OnToShopButtonPressed", &PopupCastle::OnToShopButtonPressed},
                                                       {"OnBackButtonPressed", &PopupCastle::OnBackButtonPressed}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}
