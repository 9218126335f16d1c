/*
 * Runs the main menu and the chapter entries from which a level is picked. Opening loads the saved
 * game, fills the labels, wires the buttons, shows the room and then gives any pending notice;
 * from there on the button handlers open popups through GamePopup and pass callbacks for the click
 * sound and for refreshing on return. Labels and warnings do not follow Utils, Data or
 * DataController by themselves, so code that changes those values has to call the matching
 * refresh. ChapterHandle picks a level and hands over to the controller to start it.
 */
#include "menus/menu_controller.h"

#include <memory>

#include "app/bridge/bridge_data.h"
#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/hero_data.h"
#include "app/profile/utils.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/publisher/vostrel_analytic.h"
#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/operations.h"
#include "engine/core/strings.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "menus/game_popup.h"
#include "menus/menu_room_slot.h"
#include "menus/screen_wiring.h"
#include "menus/skin_shop/popup_skin.h"

VG_REGISTER_COMPONENT(MenuController);
VG_REGISTER_COMPONENT(ChapterHandle);

using screen_wiring::Rewire;
using screen_wiring::SetActive;

void MenuController::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "btnDebug", btnDebug);
  field(v, "btnSetting", btnSetting);
  field(v, "btnDailyReward", btnDailyReward);
  field(v, "btnLevel", btnLevel);
  field(v, "btnSkinShop", btnSkinShop);
  field(v, "btnCastle", btnCastle);
  field(v, "btnStartLevel", btnStartLevel);
  field(v, "btnLeaderBoard", btnLeaderBoard);
  field(v, "btnHardMode", btnHardMode);
  field(v, "playAnimLoading", playAnimLoading);
  field(v, "block", block);
  field(v, "txtCoin", txtCoin);
  field(v, "txtCurrentLevel", txtCurrentLevel);
  field(v, "warningDailyReward", warningDailyReward);
  field(v, "warningCastle", warningCastle);
  field(v, "homeGameObject", homeGameObject);
  field(v, "hardModeSprite", hardModeSprite);
  field(v, "hardModeSpriteLock", hardModeSpriteLock);
  field(v, "hardModeLockLevel", hardModeLockLevel);
  field(v, "hardModeText", hardModeText);
  field(v, "hardModeTextLockColor", hardModeTextLockColor);
}

void MenuController::awake() { instance.take(*this); }

void MenuController::start() { startRoutine(Opening()); }

engine::Routine MenuController::Opening() {
  // Loaded before anything else, as the labels and the hard mode gate below read the level and the
  // coins from Utils.
  Utils::LoadGameData();
  // The level index starts at 0, so index 0 is shown as 1.
  if (txtCurrentLevel) txtCurrentLevel->setText(engine::format("等级 {0}", Utils::CurrentLevel() + 1));
  RefreshCoin();
  if (auto* sound = SoundManager::Instance()) sound->PlayMenuBackgroundMusic();
  if (auto* popups = GamePopup::Instance(); popups && popups->canvasRoom)
    popups->canvasRoom->worldCamera = engine::Camera::main();
  CheckDisplayWarningDailyGift();
  Rewire(btnSetting, *this, [this] { OnSettingButtonPressed(); });
  Rewire(btnDailyReward, *this, [this] { OnDailyRewaredButtonPressed(); });
  Rewire(btnSkinShop, *this, [this] { OnSkinButtonPressed(); });
  Rewire(btnHardMode, *this, [this] { OnHardModeButtonPressed(); });
  Rewire(btnCastle, *this, [this] { OnCastleButtonPressed(); });
  Rewire(btnStartLevel, *this, [this] { OnStartLevelButtonPressed(); });
  Rewire(btnDebug, *this, [this] { OnDebugButtonPressed(); });
  Rewire(btnLeaderBoard, *this, [this] { OnLeaderboardButtonPressed(); });
  Rewire(btnLevel, *this, [this] { OnLevelButtonPressed(); });
  SetActive(btnDebug, Config::IsDebug());
  ApplyHardModeGate();
  // The boot loads the story intro only while it has not been seen; without it (seen, not shipped
  // or failed to load) the house opens at once, as after the intro.
  if (auto* bridge = BridgeData::Instance(); !Data::StoryIntro() && bridge && bridge->introPrefab) {
    // The intro runs as a routine of its own while the room is requested with hide set; Opening
    // waits for neither. This path does not switch homeGameObject on, which is left to ShowHome.
    DisplayIntro();
    ShowMenuRoom(true, false, nullptr);
  } else {
    // Shared with the callback because it may run inside ShowMenuRoom, in which case the wait
    // below is skipped, or later, when this routine may be gone.
    auto arrived = std::make_shared<bool>(false);
    ShowMenuRoom(false, true, [arrived](bool) { *arrived = true; });
    // A room that failed to load ends the wait as well: the menu is never left without its home.
    if (!*arrived) {
      engine::WaitUntil settled{[arrived] { return *arrived; }};
      co_await std::move(settled);
    }
    SetActive(homeGameObject, true);
  }
  RefreshNotiCastle();
  if (Utils::CurrentLevel() >= kHardModeNoticeLevel && !Data::NotiHardMode()) {
    // Marked before the popup is shown, so the notice is not repeated whatever the player does
    // with it.
    Data::NotiHardMode(true);
    ShowHardModeNotiPopup();
  }
  UnlockWeekHeroes(Data::WeekNumber());
  // Set last on both paths. After the intro path it says only that the room was requested, not
  // that it has arrived.
  _openingDone = true;
}

void MenuController::ShowMenuRoom(bool hide, bool dance, std::function<void(bool)> done) {
  // The room may settle after this menu is destroyed, so the callback tests a Ref; the caller's
  // done runs in either case and receives ok unchanged.
  engine::Ref<MenuController> self(this);
  MenuRoomSlot::ShowRoom(hide, dance, [self, done = std::move(done)](bool ok) {
    // Whatever switched the block on while the room changed, the room has settled now.
    if (auto* m = self.get()) SetActive(m->block, false);
    if (done) done(ok);
  });
}

void MenuController::ApplyHardModeGate() {
  // Compares the index that starts at 0: with a threshold of 10, index 9 is locked and index 10 is
  // open. Image, button, lock label and text colour all follow this one value, so calling again
  // after a level change brings them back in step.
  const bool locked = Utils::CurrentLevel() < Config::LevelUnlockHardMode();
  if (btnHardMode) {
    if (auto* img = btnHardMode->gameObject().getComponent<engine::Image>()) img->setSprite(locked ? hardModeSpriteLock : hardModeSprite);
    btnHardMode->setInteractable(!locked);
  }
  SetActive(hardModeLockLevel, locked);
  if (hardModeText) hardModeText->setColor(locked ? hardModeTextLockColor : engine::Color::white());
}

void MenuController::UnlockWeekHeroes(int weeks) {
  auto* dc = DataController::instance.get();
  if (!dc) return;
  // Week w unlocks hero 22 + w: one week gives hero 23, three or more give 23 to 25, and zero or
  // less gives none. Reaching week 3 needs at least 26 entries in savehero, since at() throws past
  // the end.
  for (int w = 1; w <= 3 && w <= weeks; ++w) dc->savehero.at(static_cast<std::size_t>(22 + w)).unlock = true;
}

void MenuController::SoundClickButton() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acClick);
}

// Takes no level: the choice has to be in Utils::CurrentLevel beforehand, as OnSelectLevelPressed
// arranges.
void MenuController::InternalNextLevel() { SetActive(playAnimLoading, true); }

void MenuController::RefreshCoin() {
  if (txtCoin) txtCoin->setText(engine::format("{0}", Utils::currentCoin));
}

// Only ever switches the warning on. ShowDailyReward switches it off, and DailyBack calls this
// again so that it returns if the gift was left unclaimed. The roll comes first so that the claim
// is read after it.
void MenuController::CheckDisplayWarningDailyGift() {
  Utils::RollDailyGift();
  if (!Utils::IsClaimReward()) SetActive(warningDailyReward, true);
}

void MenuController::RefreshNotiCastle() {
  // One raised flag is enough; without a DataController the warning is switched off.
  bool any = false;
  if (auto* dc = DataController::instance.get())
    for (bool f : dc->CheckCastleNotification()) any = any || f;
  SetActive(warningCastle, any);
}

void MenuController::OnSettingButtonPressed() {
  ShowSetting();
  SoundClickButton();
}

void MenuController::ShowSetting() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  // The callbacks can outlive this menu, so they test a Ref and do not hold this. The other
  // openers that call back into the menu do the same.
  engine::Ref<MenuController> self(this);
  auto click = [self] { if (self) self->SoundClickButton(); };
  popups->ShowSettingPopup(click, click, click, click);
}

// Only opens the OK notification. Opening wires no button to it, so it is reached by its operation
// name.
void MenuController::OnFacebookButtonPressed() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  auto click = [self] { if (self) self->SoundClickButton(); };
  popups->ShowOkNotificationPopup(click, click);
}

void MenuController::OnLevelButtonPressed() {
  ShowChoseLevel();
  SoundClickButton();
}

void MenuController::ShowChoseLevel() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  popups->ShowChooseLevelPopup([self] { if (self) self->SoundClickButton(); });
}

void MenuController::OnDailyRewaredButtonPressed() {
  ShowDailyReward(nullptr);
  SoundClickButton();
}

void MenuController::ShowDailyReward(std::function<void()> actionUpdateCurrency) {
  // Hidden as soon as the popup is asked for; DailyBack decides on return whether it has to show
  // again.
  SetActive(warningDailyReward, false);
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  // The currency action is null from the menu's own button. When the skin shop opens the reward,
  // it is the shop's refresh, handed through unchanged.
  popups->ShowDailyRewardPopup([self] { if (self) self->DailyBack(); }, nullptr,
                               [self] { if (self) self->SoundClickButton(); },
                               [self](int hero) { if (self) self->DailyPrize(hero); }, std::move(actionUpdateCurrency));
}

void MenuController::DailyBack() {
  SoundClickButton();
  CheckDisplayWarningDailyGift();
  RefreshNotiCastle();
  RefreshCoin();
}

// Unlocks through the shop's item when the skin popup exists, so that the item does its own part,
// and otherwise writes savehero directly and logs the unlock here. The same hero number indexes
// both lists.
void MenuController::DailyPrize(int hero) {
  SoundClickButton();
  auto* popups = GamePopup::Instance();
  if (!popups || !popups->popupSkinHandler) {
    if (auto* dc = DataController::instance.get()) {
      dc->savehero.at(static_cast<std::size_t>(hero)).unlock = true;
      VostrelAnalytic::LogEventUnlockSkinHero(HeroData::NameWithIndex(hero), Utils::currentCoin, Utils::CurrentLevel() + 1);
    }
    return;
  }
  if (auto* shop = dynamic_cast<PopupSkin*>(popups->popupSkinHandler.get())) {
    const auto at = static_cast<std::size_t>(hero);
    // An index outside the shop's list, or an empty slot, is skipped.
    if (hero >= 0 && at < shop->skinShopItems.size() && shop->skinShopItems[at]) shop->skinShopItems[at]->Unlock();
  }
}

void MenuController::OnSkinButtonPressed() {
  Quorvel::Analytics::QuorvelAnalytics::Event("outfit_enter");
  ShowSkinShop();
  SoundClickButton();
}

void MenuController::ShowSkinShop() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  // Going back refreshes the coin label, as the shop may have changed the coins. The third
  // callback lets the shop open the daily reward and supply its own refresh.
  popups->ShowSkinPopup([self] { if (self) { self->SoundClickButton(); self->RefreshCoin(); } },
                        [self] { if (self) self->SoundClickButton(); },
                        [self](std::function<void()> refresh) { if (self) self->ShowDailyReward(std::move(refresh)); },
                        nullptr, nullptr);
}

void MenuController::OnHardModeButtonPressed() {
  Quorvel::Analytics::QuorvelAnalytics::Event("hardlevel_enter");
  // Closing the grid without a choice never leaves hard mode on (the notice's OK sets it first).
  if (auto* popups = GamePopup::Instance()) popups->ShowHardMode([] { Utils::isHardMode = false; });
  SoundClickButton();
}

void MenuController::OnDebugButtonPressed() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  popups->ShowDebugPopup([self] { if (self) self->SoundClickButton(); }, [self] { if (self) self->SoundClickButton(); });
}

void MenuController::ShowHardModeNotiPopup() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  popups->ShowHardModeNotiPopup([self] { if (self) self->SoundClickButton(); },
                                [self] {
                                  if (!self) return;
                                  self->SoundClickButton();
                                  // Set before the grid opens, so it opens with hard mode on, and
                                  // the closing callback turns it off again. The menu button's
                                  // route does not set it.
                                  Utils::isHardMode = true;
                                  if (auto* p = GamePopup::Instance()) p->ShowHardMode([] { Utils::isHardMode = false; });
                                });
}

void MenuController::OnCastleButtonPressed() {
  Quorvel::Analytics::QuorvelAnalytics::Event("house_enter");
  ShowCastle();
  SoundClickButton();
}

void MenuController::ShowCastle() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  engine::Ref<MenuController> self(this);
  popups->ShowCastlePopup([self] { if (self) self->CastleBack(); }, [self] { if (self) self->SoundClickButton(); },
                          [self] { if (self) self->SoundClickButton(); }, nullptr);
}

// Leaving the castle is a save point, besides the refresh of the warning and the coin label that
// may have changed inside.
void MenuController::CastleBack() {
  SoundClickButton();
  RefreshNotiCastle();
  if (auto* dc = DataController::instance.get()) dc->SaveData();
  RefreshCoin();
}

void MenuController::OnStartLevelButtonPressed() {
  // Sent on each start while the level index is still 0, not just on the first press.
  if (Utils::CurrentLevel() == 0) Quorvel::Analytics::QuorvelAnalytics::SetUserGuideByStep("1_level1_startgame");
  InternalNextLevel();
  if (auto* sound = SoundManager::Instance()) {
    sound->PlaySound(sound->btnStart);
    sound->PlayGameplayBackgroundMusic();
  }
}

void MenuController::OnLeaderboardButtonPressed() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  // PopupLogin stores the name only after the backend accepts it, so cancelling or failing there
  // leaves it empty and the next press asks again. The login's action captures nothing of this
  // menu and looks the popup manager up when it runs. The rank_enter event belongs to the direct
  // route only.
  if (Data::UserName().empty()) {
    // A ranking needs a name: the login comes first and opens the leaderboard once it is set.
    popups->ShowPopupLogin([] {
      if (auto* p = GamePopup::Instance()) p->ShowLeaderboard();
    });
    return;
  }
  Quorvel::Analytics::QuorvelAnalytics::Event("rank_enter");
  popups->ShowLeaderboard();
}

// Needed after the intro path, where Opening leaves the home as it was.
void MenuController::ShowHome() { SetActive(homeGameObject, true); }

void MenuController::DisplayIntro() {
  // Two guards for two phases: _introWaiting covers the time until the prefab is there,
  // _introController the time after the intro was created. Together they keep a repeated call from
  // making a second intro beside the first.
  if (_introController || _introWaiting) return;
  _introWaiting = true;
  startRoutine(Intro());
}

engine::Routine MenuController::Intro() {
  // Already true when Opening makes the call, since it checks the prefab first; the wait serves a
  // call made before the bridge has it.
  engine::WaitUntil arrived{[] {
    auto* b = BridgeData::Instance();
    return b && b->introPrefab;
  }};
  co_await std::move(arrived);
  _introWaiting = false;
  // Used without checks because the wait has just ended on both the bridge and its prefab being
  // present.
  _introController = engine::instantiate(*BridgeData::Instance()->introPrefab);
  if (_introController) _introController->setActive(true);
}

bool MenuController::invokeOperation(std::string_view name) {
  // Templates refer to these strings, so a renamed entry breaks its binding even though the code
  // still builds. The table is built once and shared by all instances; a name it does not handle
  // goes on to the base class.
  static const engine::OperationTable<MenuController> ops{
      {"OnSettingButtonPressed", &MenuController::OnSettingButtonPressed},
      {"OnFacebookButtonPressed", &MenuController::OnFacebookButtonPressed},
      {"OnDailyRewaredButtonPressed", &MenuController::OnDailyRewaredButtonPressed},
      {"OnSkinButtonPressed", &MenuController::OnSkinButtonPressed},
      {"OnHardModeButtonPressed", &MenuController::OnHardModeButtonPressed},
      {"OnCastleButtonPressed", &MenuController::OnCastleButtonPressed},
      {"OnStartLevelButtonPressed", &MenuController::OnStartLevelButtonPressed},
      {"OnDebugButtonPressed", &MenuController::OnDebugButtonPressed},
      {"OnLevelButtonPressed", &MenuController::OnLevelButtonPressed},
      {"OnLeaderboardButtonPressed", &MenuController::OnLeaderboardButtonPressed},
      {"SoundClickButton", &MenuController::SoundClickButton}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}

// The lists run in parallel: entry j of locks, current, pass and levels belongs to button j.
void ChapterHandle::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "txtNameChapter", txtNameChapter);
  field(v, "locks", locks);
  field(v, "current", current);
  field(v, "pass", pass);
  field(v, "levels", levels);
  field(v, "buttons", buttons);
  field(v, "startLevel", startLevel);
}

bool ChapterHandle::invokeOperation(std::string_view name) {
  static const engine::OperationTable<ChapterHandle> ops{{"Initialize", &ChapterHandle::Initialize},
                                                         {"Refresh", &ChapterHandle::Refresh}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}

// Gives the number shown, which starts at 1, as the first level of entry j: with startLevel 1 and
// a fragment of 5, entries 0, 1 and 2 give 1, 6 and 11.
int ChapterHandle::LevelOf(std::size_t j) const { return startLevel + static_cast<int>(j) * Config::LevelFragment(); }

void ChapterHandle::Refresh() {
  const int step = Config::LevelFragment();
  const int c = Utils::CurrentLevel() + 1;
  for (std::size_t j = 0; j < buttons.size(); ++j) {
    const int n = LevelOf(j);
    // The other lists may be shorter than buttons; past their end this gives null and that part of
    // the entry is skipped.
    auto at = [j](auto& list) { return j < list.size() ? list[j].get() : nullptr; };
    // MaxLevel is an index, hence the + 1: with a value of 6, which is level 7, entry 6 is open
    // and entry 11 is locked. A locked entry goes no further, so its label and marks stay as they
    // were.
    if (Utils::MaxLevel() + 1 < n) {
      if (auto* l = at(locks)) l->setActive(true);
      if (buttons[j]) buttons[j]->setInteractable(false);
      continue;
    }
    if (auto* t = at(levels)) {
      t->setText(engine::format("{0}", n));
      t->gameObject().setActive(true);
    }
    if (buttons[j]) buttons[j]->setInteractable(true);
    if (auto* l = at(locks)) l->setActive(false);
    // An entry stands for step levels: with n = 6 and a step of 5 it is the current one for c from
    // 6 to 10. Other open entries get the pass mark, including later ones when the player has gone
    // back to an earlier level.
    const bool here = n <= c && c < n + step;
    if (auto* o = at(current)) o->setActive(here);
    if (auto* o = at(pass)) o->setActive(!here);
  }
}

void ChapterHandle::Initialize() {
  Refresh();
  // Each handler keeps its own j and works out the level when pressed. The - 1 turns the shown
  // number back into an index, so the entry showing 6 selects 5.
  for (std::size_t j = 0; j < buttons.size(); ++j)
    Rewire(buttons[j], *this, [this, j] { OnSelectLevelPressed(LevelOf(j) - 1); });
}

void ChapterHandle::OnSelectLevelPressed(int level) {
  // The level is stored before the controller switches the loading object on, which carries no
  // level of its own. Without a controller the choice is still stored and the popup hidden, but
  // nothing starts.
  Utils::CurrentLevel(level);
  if (auto* popups = GamePopup::Instance()) popups->Hide();
  if (auto* menu = MenuController::instance.get()) {
    menu->SoundClickButton();
    menu->InternalNextLevel();
  }
}
