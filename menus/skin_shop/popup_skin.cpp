/*
 * Drives the skin shop: it prepares the cards on each opening, previews the current hero with its
 * pet, marks the selected cards and settles purchases. The selection lives in DataParam and the
 * coins in Utils, so the display methods read those afresh rather than keep copies. A purchase
 * arrives with an `unlock` function; the popup runs it, takes coins where a price applies, and
 * finishes with SaveGrant. Initialized has to come first, since it gives the hero cards their
 * sprite and colour getters and stores the callbacks the handlers use.
 */
#include "menus/skin_shop/popup_skin.h"

#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/publisher/video_ready_icon.h"
#include "app/publisher/vostrel_analytic.h"
#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/operations.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "foundation/util_ex.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "menus/game_popup.h"
#include "menus/menu_room_slot.h"
#include "menus/rewarded_video.h"
#include "menus/screen_wiring.h"
#include "menus/skin_shop/skin_lists.h"

VG_REGISTER_COMPONENT(PopupSkin);

using screen_wiring::SetActive;

using skin_lists::HeroUnlocked;
using skin_lists::PrincessUnlocked;

namespace {
// Points into the data controller's own list, so changes through it are changes to the profile in
// memory; null while there is no controller.
std::vector<SaveHero>* heroes() {
  auto* dc = DataController::instance.get();
  return dc ? &dc->savehero : nullptr;
}
}  // namespace

void PopupSkin::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "txtCurrency", txtCurrency);
  field(v, "skeleton", skeleton);
  field(v, "skinShopItems", skinShopItems);
  field(v, "skinShopPrincessItems", skinShopPrincessItems);
  field(v, "pet", pet);
  field(v, "fetchHero2", fetchHero2);
  field(v, "fetchHero8", fetchHero8);
  field(v, "purchaseButtonSprite", purchaseButtonSprite);
  field(v, "purchaseButtonLockSprite", purchaseButtonLockSprite);
  field(v, "textPurchaseEnoughColor", textPurchaseEnoughColor);
  field(v, "textPurhcaseNotEnoughColor", textPurhcaseNotEnoughColor);
}

void PopupSkin::update() {
  VideoReadyIcon::Update(fetchHero2.get());
  VideoReadyIcon::Update(fetchHero8.get());
}

// The empty result doubles as a signal: ChangeSkin hides the pet when it gets an empty pet name.
std::string PopupSkin::PetSkin(int hero) {
  if (!HeroData::HeroInfoWithIndex(hero).hasPet) return {};
  return HeroData::PetWithIndex(hero).skin;
}

void PopupSkin::Initialized(Action actionBack, Action actionBuyByCoin, std::function<void(Action)> actionDailyReward,
                            ToShop actionToShop, Action actionBuyByVideo) {
  _actionBack = std::move(actionBack);
  _actionBuyByCoin = std::move(actionBuyByCoin);
  _actionDailyReward = std::move(actionDailyReward);
  _actionToShop = std::move(actionToShop);
  _actionBuyByVideo = std::move(actionBuyByVideo);
  for (auto& card : skinShopItems) {
    if (!card) continue;
    // Given once, on the first opening; `_flag` is set only after the loop so that every hero card
    // gets its turn. The cards receive getters, not values, and so read the popup's sprites and
    // colours at the time they ask.
    if (!_flag)
      card->FirstInitialized([this] { return GetButtonPurchaseSprite(); }, [this] { return GetColorTextPurchaseSprite(); });
    card->Initialized();
    // The catalogue is read by the card's own index, while DisplaySelect, AnimateCard and
    // PrizeButtons look cards up by position. Both agree only as long as the card at position i
    // has index i.
    card->Refresh(HeroData::HeroInfoWithIndex(card->index), card->index);
  }
  for (auto& card : skinShopPrincessItems)
    if (card) card->Initialized();
  // Runs after the cards' Refresh, so that the prize rules have the last word on which purchase
  // buttons show.
  PrizeButtons(true);
  PrizeButtons(false);
  _flag = true;
  DisplaySelect();
  DisplaySelectPrincess();
  screen_wiring::Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  UpdateCurrencyDisplay();
  PreviewCurrent();
  AnimateCard(DataParam::currentHero);
}

void PopupSkin::PreviewCurrent() {
  ChangeSkin(HeroData::BossSkinWithIndex(DataParam::currentHero), PetSkin(DataParam::currentHero));
}

// The event prizes' buttons: tier t claimed (or its hero owned) hides the buttons up to that hero
// and shows the later ones.
void PopupSkin::PrizeButtons(bool lunar) {
  // Three tiers belong to consecutive heroes: 31 to 33 for the lunar event, 38 to 40 for
  // Valentine.
  const int first = lunar ? 31 : 38;
  for (int t = 0; t < 3; ++t) {
    const bool claimed = lunar ? Data::GetStatusRewardLunaNewYear(t) : Data::GetStatusRewardValentine(t);
    if (!claimed && !HeroUnlocked(first + t)) continue;
    // Tiers are walked upwards, so the highest one claimed decides. With lunar tier 1 (hero 32)
    // claimed, the buttons of 31 and 32 are hidden and that of 33 is shown; with no tier claimed
    // or owned, the buttons stay as they were.
    for (int h = first; h <= first + 2; ++h) {
      const auto at = static_cast<std::size_t>(h);
      if (at < skinShopItems.size() && skinShopItems[at]) SetActive(skinShopItems[at]->btnPurchase, h > first + t);
    }
  }
}

void PopupSkin::UpdateCurrencyDisplay() {
  if (txtCurrency) txtCurrency->setText(engine::format("{0}", Utils::currentCoin));
}

void PopupSkin::RefreshAllItem() {
  for (auto& card : skinShopItems)
    if (card) card->Refresh(HeroData::HeroInfoWithIndex(card->index), card->index);
}

void PopupSkin::RefreshAllWife() {
  for (auto& card : skinShopPrincessItems)
    if (card) card->Refresh();
}

// Clearing every mark first means at most one card ends up marked; a current hero outside the list
// leaves none.
void PopupSkin::DisplaySelect() {
  for (auto& card : skinShopItems)
    if (card) SetActive(card->effectSelect, false);
  const auto at = static_cast<std::size_t>(DataParam::currentHero);
  if (DataParam::currentHero >= 0 && at < skinShopItems.size() && skinShopItems[at]) SetActive(skinShopItems[at]->effectSelect, true);
}

void PopupSkin::DisplaySelectPrincess() {
  for (auto& card : skinShopPrincessItems)
    if (card) SetActive(card->effectSelect, false);
  const auto at = static_cast<std::size_t>(DataParam::currentPrincess);
  if (DataParam::currentPrincess >= 0 && at < skinShopPrincessItems.size() && skinShopPrincessItems[at])
    SetActive(skinShopPrincessItems[at]->effectSelect, true);
}

void PopupSkin::ChangeSkin(const std::string& skinName, const std::string& nameSkinPet) {
  // A failed hero skin is logged and goes no further, so the pet below is still updated.
  if (skeleton && skeleton->valid()) {
    try {
      UtilEx::ChangeSkin(*skeleton, skinName);
    } catch (const std::exception& e) {
      engine::log::error("{}: {}", gameObject().name(), e.what());
    }
  }
  if (!pet) return;
  if (nameSkinPet.empty()) {
    pet->gameObject().setActive(false);
    return;
  }
  pet->gameObject().setActive(true);
  if (pet->valid()) {
    try {
      UtilEx::ChangeSkin(*pet, nameSkinPet);
    } catch (const std::exception& e) {
      engine::log::error("{}: {}", gameObject().name(), e.what());
    }
  }
}

// A time scale of 0 freezes a card in its present pose; AnimateCard sets a hero's card back to 1.
void PopupSkin::StopTimeScaleAllItem() {
  for (auto& card : skinShopItems)
    if (card && card->skeleton && card->skeleton->valid()) card->skeleton->setTimeScale(0);
}

void PopupSkin::StopTimeScaleAllPrincessItem() {
  for (auto& card : skinShopPrincessItems)
    if (card && card->skeleton && card->skeleton->valid()) card->skeleton->setTimeScale(0);
}

// Starts this one card and stops no other, so a caller that changes the selection has to freeze
// the rest first, as RefreshBackValentine does. Cards of locked heroes are left alone.
void PopupSkin::AnimateCard(int hero) {
  const auto at = static_cast<std::size_t>(hero);
  if (hero < 0 || at >= skinShopItems.size() || !skinShopItems[at] || !HeroUnlocked(hero)) return;
  auto& card = *skinShopItems[at];
  if (!card.skeleton || !card.skeleton->valid()) return;
  // Every hero the catalogue gives a pet flies it, the Valentine prize 40 as much as the rest.
  if (HeroData::HeroInfoWithIndex(hero).hasPet)
    if (auto* p = card.PetSkeleton(); p && p->valid()) {
      try {
        p->state().setAnimation(0, kPetAnimation, true);
      } catch (const std::exception& e) {
        engine::log::error("{}: {}", card.gameObject().name(), e.what());
      }
    }
  // Reached for an owned hero without a pet too, and after a pet animation that failed.
  card.skeleton->setTimeScale(1);
}

void PopupSkin::OnBuyByCoinPressed(int price, const std::function<bool()>& unlock) {
  if (_actionBuyByCoin) _actionBuyByCoin();
  if (Utils::currentCoin < price) return;
  // Unlocking comes before payment, so a skin that is already owned costs nothing. With 500 coins
  // and a price of 300, a successful unlock leaves 200; a failed one leaves 500 and skips the
  // save.
  if (!unlock || !unlock()) return;
  Utils::currentCoin -= price;
  UpdateCurrencyDisplay();
  // Every card is refreshed, not just the bought one, because the lower balance can put other
  // prices out of reach.
  RefreshAllItem();
  LogUnlockAllSkinHero();
  screen_wiring::SaveGrant();
}

void PopupSkin::OnBuyByVideoAdsPressed(std::function<bool()> unlock) {
  // The callback may run after this call has returned, so it holds a Ref and stops when the popup
  // no longer resolves, instead of using a bare `this`.
  engine::Ref<PopupSkin> self(this);
  const bool phone = Utils::IsMobile();
  RewardedVideo::Ask(kPlacement, [self, unlock = std::move(unlock), phone] {
    auto* p = self.get();
    if (!p) return;
    // The result is not looked at, unlike in a coin purchase: no price depends on it, and the
    // callback and the save follow either way.
    if (unlock) unlock();
    if (p->_actionBuyByVideo) p->_actionBuyByVideo();
    if (phone) p->LogUnlockAllSkinHero();
    screen_wiring::SaveGrant();
  });
}

void PopupSkin::OnDailyRewardButtonPressed() {
  if (!_actionDailyReward) return;
  engine::Ref<PopupSkin> self(this);
  // The daily reward can change the coins, so the popup hands over a callback that redraws the
  // amount.
  _actionDailyReward([self] {
    if (auto* p = self.get()) p->UpdateCurrencyDisplay();
  });
}

void PopupSkin::OnValentineButtonPressed() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  // Before the event has started the player gets only the notice and the prize popup stays closed.
  if (!Data::IsValentineStarted()) {
    popups->ShowNotificationPopup({}, "Valentine event\nstart from 13/02 to 13/03!");
    return;
  }
  engine::Ref<PopupSkin> self(this);
  popups->ShowPopupValentine([self] {
    if (self) self->RefreshBackValentine();
  });
}

void PopupSkin::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

// The Valentine popup may have changed the selected hero, the princess and what is owned, so all
// of it is read again. All cards are frozen before the two selected ones are started; in the other
// order the restart would be undone.
void PopupSkin::RefreshBackValentine() {
  PreviewCurrent();
  DisplaySelect();
  DisplaySelectPrincess();
  StopTimeScaleAllPrincessItem();
  StopTimeScaleAllItem();
  AnimateCard(DataParam::currentHero);
  // A negative princess index turns into a huge number here and so fails the size test below.
  const auto p = static_cast<std::size_t>(DataParam::currentPrincess);
  if (PrincessUnlocked(DataParam::currentPrincess) && p < skinShopPrincessItems.size() && skinShopPrincessItems[p] &&
      skinShopPrincessItems[p]->skeleton && skinShopPrincessItems[p]->skeleton->valid())
    skinShopPrincessItems[p]->skeleton->setTimeScale(1);
  PrizeButtons(false);
  RefreshAllWife();
}

// Does nothing once the all-unlocked flag is set or when there is no data controller; the first
// hero still locked ends the check without an event.
void PopupSkin::LogUnlockAllSkinHero() {
  auto* list = heroes();
  if (Data::AllHeroUnlocked() || !list) return;
  for (auto& h : *list)
    if (!h.unlock) return;
  VostrelAnalytic::LogEventAllHeroUnlocked(Utils::currentCoin, Utils::CurrentLevel());
}

// Takes no coins and ignores what each Unlock returns; one save at the end covers both lists.
void PopupSkin::UnlockAllItem() {
  for (auto& card : skinShopItems)
    if (card) card->Unlock();
  for (auto& card : skinShopPrincessItems)
    if (card) card->Unlock();
  screen_wiring::SaveGrant();
}

bool PopupSkin::invokeOperation(std::string_view name) {
  // Only these three can be invoked by name at this level; a further handler that the template
  // should reach needs its own entry, otherwise its name is passed to the base class.
  static const engine::OperationTable<PopupSkin> ops{{"UnlockAllItem", &PopupSkin::UnlockAllItem},
                                                     {"OnDailyRewardButtonPressed", &PopupSkin::OnDailyRewardButtonPressed},
                                                     {"OnBackButtonPressed", &PopupSkin::OnBackButtonPressed}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}
