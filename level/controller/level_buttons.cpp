/*
 * Opens menu screens from the gameplay screen's buttons and gives them callbacks that lead back to
 * the game manager. A press arrives by name through InvokeButtonOperation() or directly at a
 * handler, which asks LevelScreens for the screen. When the player goes back from the castle, the
 * shop or the daily reward, the callback refreshes the castle badge, and for the first two the
 * coin text as well. Badges are worked out anew from the profile data at each refresh. Without
 * installed screens nothing opens, though the click sound and the castle's fade still run.
 */
#include "level/controller/level_buttons.h"

#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/hero_data.h"
#include "app/profile/utils.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/strings.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_screens.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"

void LevelButtons::OnCastleButtonPressed() {
  ShowCastle();
  owner_.SoundClickButton();
}

void LevelButtons::OnHeroButtonPressed() {
  ShowSkinShop();
  owner_.SoundClickButton();
}

void LevelButtons::ShowCastle() {
  owner_.FadeIn(kCastleFade);
  auto* screens = LevelScreens::Current();
  if (!screens) return;
  // The screen may run its callbacks after the game manager is gone, so they capture a handle and
  // test it rather than use owner_.
  engine::Ref<GameManager> self(owner_);
  auto click = [self] { if (self) self->SoundClickButton(); };
  screens->ShowCastle(
      [self] {
        if (!self) return;
        self->SoundClickButton();
        self->RefreshNotiCastle();
        if (self->txtCoin) self->txtCoin->setText(engine::format("{}", Utils::currentCoin));
        if (auto* dc = DataController::instance.get()) dc->SaveData();
      },
      click, click);
}

void LevelButtons::ShowSkinShop() {
  auto* screens = LevelScreens::Current();
  if (!screens) return;
  engine::Ref<GameManager> self(owner_);
  // The third callback links the shop to the daily reward: it passes the shop's coin refresh on,
  // so the shop's display can be updated from that screen.
  screens->ShowSkinShop(
      [self] {
        if (!self) return;
        self->SoundClickButton();
        self->RefreshNotiCastle();
        if (self->txtCoin) self->txtCoin->setText(engine::format("{}", Utils::currentCoin));
      },
      [self] { if (self) self->SoundClickButton(); },
      [self](Action refresh) { if (self) self->ShowDailyReward(std::move(refresh)); });
}

void LevelButtons::ShowDailyReward(Action actionUpdateCurrency) {
  auto* screens = LevelScreens::Current();
  if (!screens) return;
  engine::Ref<GameManager> self(owner_);
  screens->ShowDailyReward(
      [self] {
        if (!self) return;
        self->SoundClickButton();
        self->RefreshNotiCastle();
      },
      [self] { if (self) self->SoundClickButton(); },
      [self](int skin) { if (self) self->levelButtons.DailySpecialReward(skin); }, std::move(actionUpdateCurrency));
}

// The skin shop gets the first chance to unlock the skin. Only when there are no screens or the
// shop declines is the save data changed directly, and the unlock event is logged here for that
// path alone.
void LevelButtons::DailySpecialReward(int skin) {
  owner_.SoundClickButton();
  auto* screens = LevelScreens::Current();
  if (screens && screens->UnlockShopSkin(skin)) return;
  // The shop was never made: the prize goes straight into the unlock list.
  auto* dc = DataController::instance.get();
  // Valid skins are the indices of savehero: with 10 entries, 0 to 9 pass. Any other value is
  // dropped with neither an unlock nor a log event.
  if (!dc || skin < 0 || static_cast<std::size_t>(skin) >= dc->savehero.size()) return;
  dc->savehero[static_cast<std::size_t>(skin)].unlock = true;
  VostrelAnalytic::LogEventUnlockSkinHero(HeroData::NameWithIndex(skin), Utils::currentCoin, Utils::CurrentLevel() + 1);
}

void LevelButtons::OnValentineButtonPressed() {
  // The event's own screen is not part of the game while the event stays off.
  if (Data::IsValentineStarted()) return;
  auto* screens = LevelScreens::Current();
  if (!screens) return;
  engine::Ref<GameManager> self(owner_);
  screens->ShowNotice(kValentineNotice, [self] { if (self) self->SoundClickButton(); });
}

void LevelButtons::RefreshNotiCastle() {
  auto* dc = DataController::instance.get();
  if (!dc || !owner_.notiCastle) return;
  bool any = false;
  // One buildable entry is enough to light the badge; an empty result turns it off.
  for (bool buildable : dc->CheckCastleNotification()) any = any || buildable;
  owner_.notiCastle->setActive(any);
}

// Tiers are tested from the lowest up, and a claimed one does not end the search. With a count of
// 120, tiers 0 (50) and 1 (100) are reached: if just tier 0 is claimed the result is true, and if
// both are claimed it is false, since tier 2 needs 200.
bool LevelButtons::RewardWaiting(int count, const std::function<bool(int)>& claimed) {
  for (int tier = 0; tier < static_cast<int>(kEventTiers.size()); ++tier)
    if (count >= kEventTiers[static_cast<std::size_t>(tier)] && !claimed(tier)) return true;
  return false;
}

void LevelButtons::RefreshNotiValentine() {
  if (owner_.notiValentine)
    owner_.notiValentine->setActive(RewardWaiting(Data::CurrentChocolate(), Data::GetStatusRewardValentine));
}

void LevelButtons::RefreshNotiLunarNewYear() {
  if (owner_.notiLunarNewYear)
    owner_.notiLunarNewYear->setActive(RewardWaiting(Data::CurrentLuckyMoney(), Data::GetStatusRewardLunaNewYear));
}

void LevelButtons::CallbackValentine() {
  RefreshNotiValentine();
  Redress();
}

void LevelButtons::CallbackLunarNewYear() {
  RefreshNotiLunarNewYear();
  Redress();
}

// The hero and the hostage are looked up separately, so the absence of one does not keep the other
// from changing.
void LevelButtons::Redress() {
  if (auto* hero = PlayerManager::Instance.get()) hero->ChangeSkin();
  if (auto* hostage = HostageManager::instance.get()) hostage->ChangeSkin();
}

// Names must match exactly, case included. "OnLunarNewYearButtonPressed" is recognised and gives
// true although its handler does nothing; an unlisted name runs nothing and gives false.
bool LevelButtons::InvokeButtonOperation(std::string_view name) {
  if (name == "OnHeroButtonPressed") OnHeroButtonPressed();
  else if (name == "OnCastleButtonPressed") OnCastleButtonPressed();
  else if (name == "OnValentineButtonPressed") OnValentineButtonPressed();
  else if (name == "OnLunarNewYearButtonPressed") OnLunarNewYearButtonPressed();
  else if (name == "CallbackLunarNewYear") CallbackLunarNewYear();
  else return false;
  return true;
}
