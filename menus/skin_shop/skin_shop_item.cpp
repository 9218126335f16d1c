/*
 * Drives the hero and princess cards of the skin shop, from price and button state to purchase and
 * selection. A hero card looks up its info by index in FirstInitialized and wires its button by
 * unlock type, while Initialized sets the button from the saved unlocks; a princess card does both
 * through Initialized and Refresh. A purchase goes to the popup with Unlock as its callback, and
 * Unlock sets the flag in DataController's list. Both kinds read the balance from
 * Utils::currentCoin and store the chosen index in DataParam, which a click changes only for an
 * unlocked skin.
 */
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/operations.h"
#include "engine/core/strings.h"
#include "foundation/util_ex.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "menus/game_popup.h"
#include "menus/menu_room_slot.h"
#include "menus/screen_wiring.h"
#include "menus/skin_shop/popup_skin.h"
#include "menus/skin_shop/skin_lists.h"

VG_REGISTER_COMPONENT(SkinShopItem);
VG_REGISTER_COMPONENT(SkinShopPrincessItem);

using skin_lists::ClickSound;
using skin_lists::HeroUnlocked;
using skin_lists::InGameplay;
using skin_lists::PrincessUnlocked;

using screen_wiring::Rewire;
using screen_wiring::SetActive;

namespace {

// Sets a skin's unlock flag; true when it was locked.
bool unlockIn(std::vector<SaveHero>& list, int i) {
  // An index outside the list gives the same false as a skin already unlocked. The range test
  // comes first so that no element is read for a bad index: with five entries, 5 and -1 both stop
  // here.
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(i)].unlock) return false;
  list[static_cast<std::size_t>(i)].unlock = true;
  return true;
}

// Picks from two pairs, where first is the affordable look and second the other. Equality counts
// as enough: with 500 coins, a cost of 500 gives first and a pressable button, while 501 gives
// second and a blocked one. A null label or button is skipped.
void affordability(engine::Label* price, Forgeline::UniUI::UniButton* button, int cost,
                   const std::pair<engine::AssetKey, engine::AssetKey>& sprites, const std::pair<engine::Color, engine::Color>& colors) {
  const bool ok = Utils::currentCoin >= cost;
  if (price) price->setColor(ok ? colors.first : colors.second);
  if (button) {
    if (auto* img = button->gameObject().getComponent<engine::Image>()) img->setSprite(ok ? sprites.first : sprites.second);
    button->setInteractable(ok);
  }
}

// Returns the label's parent, so that hiding the row also hides whatever stands beside the number.
// A label without a parent counts as its own row, and a missing label gives null.
engine::GameObject* priceRow(const engine::Ref<engine::Label>& price) {
  if (!price) return nullptr;
  return price->gameObject().parent() ? price->gameObject().parent() : &price->gameObject();
}

}  // namespace

// A visitor knows the fields by the quoted names, whatever the members are called. The two
// callbacks and _cacheDataInfo are not visited; FirstInitialized fills them.
void SkinShopItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "popupSkin", popupSkin);
  field(v, "skeleton", skeleton);
  field(v, "btnPurchase", btnPurchase);
  field(v, "txtCoinPurchase", txtCoinPurchase);
  field(v, "objectVideo", objectVideo);
  field(v, "objectDailyReward", objectDailyReward);
  field(v, "effectSelect", effectSelect);
  field(v, "index", index);
}

// The card's own table is tried first, and a name it does not handle goes on to Component. The
// table is static, so it is built once and shared by the hero cards.
bool SkinShopItem::invokeOperation(std::string_view name) {
  static const engine::OperationTable<SkinShopItem> ops{{"Click", &SkinShopItem::Click}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}

// The two callbacks are stored first because Refresh calls them for a coin skin, and
// _cacheDataInfo is filled before the switch and the purchase handlers read it.
void SkinShopItem::FirstInitialized(std::function<std::pair<engine::AssetKey, engine::AssetKey>()> sprites,
                                    std::function<std::pair<engine::Color, engine::Color>()> colors) {
  _getPurchaseButtonSprite = std::move(sprites);
  _getPurhcaseTextColor = std::move(colors);
  _cacheDataInfo = HeroData::HeroInfoWithIndex(index);
  Refresh(_cacheDataInfo, index);
  ChangeSkin(HeroData::BossSkinWithIndex(index));
  // Old listeners go first, so running the setup again does not make one press act twice.
  if (btnPurchase) btnPurchase->onClick.removeAllListeners();
  auto listen = [this](std::function<void()> fn) {
    if (btnPurchase) btnPurchase->onClick.addListener(*this, std::move(fn));
  };
  // Handlers that just forward to the popup capture this copy and test it when pressed, so they do
  // not need the card.
  engine::Ref<PopupSkin> shop = popupSkin;
  switch (_cacheDataInfo.typeUnlock) {
    case EHeroTypeUnlock::DailyReward:
      SetActive(objectDailyReward, true);
      SetActive(objectVideo, false);
      if (auto* row = priceRow(txtCoinPurchase)) row->setActive(false);
      listen([shop] { if (shop) shop->OnDailyRewardButtonPressed(); });
      break;
    case EHeroTypeUnlock::Coin:
      if (auto* row = priceRow(txtCoinPurchase)) row->setActive(true);
      if (txtCoinPurchase) txtCoinPurchase->setText(engine::format("{0}", _cacheDataInfo.price));
      SetActive(objectDailyReward, false);
      SetActive(objectVideo, false);
      listen([this] { OnBuyByCoinPressed(); });
      break;
    case EHeroTypeUnlock::VideoReward:
      SetActive(objectVideo, true);
      SetActive(objectDailyReward, false);
      if (auto* row = priceRow(txtCoinPurchase)) row->setActive(false);
      listen([this] { OnBuyByVideoAdsPressed(); });
      break;
    case EHeroTypeUnlock::Halloween:
    case EHeroTypeUnlock::Christmas:
      break;
    case EHeroTypeUnlock::LunarNewYear:
    case EHeroTypeUnlock::Valentine:
      SetActive(objectDailyReward, false);
      SetActive(objectVideo, false);
      if (auto* row = priceRow(txtCoinPurchase)) row->setActive(false);
      // Of these two types only Valentine gets a handler; a LunarNewYear button has none, since
      // the earlier listeners were removed above.
      if (_cacheDataInfo.typeUnlock == EHeroTypeUnlock::Valentine)
        listen([shop] { if (shop) shop->OnValentineButtonPressed(); });
      break;
    case EHeroTypeUnlock::ShareFacebook:
      SetActive(btnPurchase, !HeroUnlocked(index));
      break;
    // A type without a case throws, so a new EHeroTypeUnlock value needs a case here too.
    default:
      throw engine::ArgumentOutOfRangeError("typeUnlock");
  }
}

// Cards 38 to 40 and 31 to 33 act as groups whose last index decides for all three: card 38 loses
// its button once hero 40 is unlocked. Other cards look at their own index.
void SkinShopItem::Initialized() {
  if (index >= 38 && index <= 40) {
    if (HeroUnlocked(40)) {
      SetActive(btnPurchase, false);
    } else {
      SetActive(btnPurchase, true);
      if (btnPurchase) {
        btnPurchase->setInteractable(Data::IsValentineStarted());
        if (!Data::IsValentineStarted() && popupSkin)
          if (auto* img = btnPurchase->gameObject().getComponent<engine::Image>()) img->setSprite(popupSkin->purchaseButtonLockSprite);
      }
    }
  } else if (index >= 31 && index <= 33) {
    if (HeroUnlocked(33)) {
      SetActive(btnPurchase, false);
    } else {
      SetActive(btnPurchase, true);
      if (btnPurchase) {
        // The button stays visible but blocked, with no event check, unlike cards 38 to 40, which
        // open when the Valentine event has started.
        btnPurchase->setInteractable(false);
        if (popupSkin)
          if (auto* img = btnPurchase->gameObject().getComponent<engine::Image>()) img->setSprite(popupSkin->purchaseButtonLockSprite);
      }
    }
  } else {
    SetActive(btnPurchase, !HeroUnlocked(index));
  }
  // The current hero's card runs at normal speed; a time scale of 0 freezes the others on their
  // pose.
  if (skeleton && skeleton->valid()) skeleton->setTimeScale(index == DataParam::currentHero ? 1.f : 0.f);
}

// Redoes the parts that depend on the balance or on the unlock flag; types other than
// ShareFacebook and Coin are left as they are. Without stored callbacks, a coin card gets
// default-constructed sprites and colors.
void SkinShopItem::Refresh(const HeroData::Info& heroInfo, int id) {
  if (heroInfo.typeUnlock == EHeroTypeUnlock::ShareFacebook) {
    SetActive(btnPurchase, !HeroUnlocked(id));
  } else if (heroInfo.typeUnlock == EHeroTypeUnlock::Coin) {
    affordability(txtCoinPurchase.get(), btnPurchase.get(), heroInfo.price,
                  _getPurchaseButtonSprite ? _getPurchaseButtonSprite() : std::pair<engine::AssetKey, engine::AssetKey>{},
                  _getPurhcaseTextColor ? _getPurhcaseTextColor() : std::pair<engine::Color, engine::Color>{});
  }
}

// A failed skin change is logged under the card's name and goes no further, so FirstInitialized
// still gets to wire the button.
void SkinShopItem::ChangeSkin(const std::string& skinName) {
  if (!skeleton || !skeleton->valid()) return;
  try {
    UtilEx::ChangeSkin(*skeleton, skinName);
  } catch (const std::exception& e) {
    engine::log::error("{}: {}", gameObject().name(), e.what());
  }
}

// The popup gets the price and a callback that tells whether the unlock took place. Refresh then
// compares the price with Utils::currentCoin again, so color and button follow a changed balance.
void SkinShopItem::OnBuyByCoinPressed() {
  if (!popupSkin) return;
  popupSkin->OnBuyByCoinPressed(_cacheDataInfo.price, [this] { return Unlock(); });
  Refresh(_cacheDataInfo, index);
}

void SkinShopItem::OnBuyByVideoAdsPressed() {
  if (!popupSkin) return;
  // The callback holds a Ref and tests it instead of using a bare this, so it answers false when
  // the card can no longer be reached.
  engine::Ref<SkinShopItem> self(this);
  popupSkin->OnBuyByVideoAdsPressed([self] { return self && self->Unlock(); });
}

// Returns true only when this call turned the flag on. A repeated call, a bad index or a missing
// DataController returns before the button is hidden and the events are sent, so one unlock is not
// reported twice.
bool SkinShopItem::Unlock() {
  auto* dc = DataController::instance.get();
  if (!dc || !unlockIn(dc->savehero, index)) return false;
  SetActive(btnPurchase, false);
  Quorvel::Analytics::QuorvelAnalytics::Event("skin_unlock", {{"skins", engine::format("{0}", dc->TotalHeroSkin())}});
  // The level is sent one higher than stored: a CurrentLevel of 0 is reported as 1.
  VostrelAnalytic::LogEventUnlockSkinHero(HeroData::BossSkinWithIndex(index), Utils::currentCoin, Utils::CurrentLevel() + 1);
  return true;
}

// Searches from the children of the skeleton's object, because a search from the object itself
// could hand back the hero's own skeleton. The first match in child order wins, and null means
// there is no pet.
engine::UiSkeleton* SkinShopItem::PetSkeleton() const {
  if (!skeleton) return nullptr;
  for (std::size_t i = 0; i < skeleton->gameObject().childCount(); ++i)
    if (auto* s = skeleton->gameObject().child(i).getComponentInChildren<engine::UiSkeleton>(true)) return s;
  return nullptr;
}

// A locked hero can be previewed: the popup and the menu room show its skin, but
// DataParam::currentHero stays as it was. That index is updated first, since the in-game
// ChangeSkin call is given no index.
void SkinShopItem::Click() {
  if (HeroUnlocked(index)) DataParam::currentHero = index;
  auto* shop = popupSkin.get();
  if (shop) {
    shop->CurrentClickHero = index;
    shop->DisplaySelect();
    shop->ChangeSkin(HeroData::BossSkinWithIndex(index), PopupSkin::PetSkin(index));
  }
  MenuRoomSlot::DressHero(HeroData::BossSkinWithIndex(index));
  UpdateAnimationItem();
  if (InGameplay())
    if (auto* hero = PlayerManager::Instance.get()) hero->ChangeSkin();
  ClickSound();
}

// Stopping comes before animating; the other way round, this card would be frozen along with the
// rest.
void SkinShopItem::UpdateAnimationItem() {
  if (!popupSkin) return;
  popupSkin->StopTimeScaleAllItem();
  popupSkin->AnimateCard(index);
}

void SkinShopPrincessItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "popupSkin", popupSkin);
  field(v, "skeleton", skeleton);
  field(v, "btnPurchase", btnPurchase);
  field(v, "effectSelect", effectSelect);
  field(v, "lockSprite", lockSprite);
  field(v, "index", index);
  field(v, "txtCoinPurchase", txtCoinPurchase);
}

bool SkinShopPrincessItem::invokeOperation(std::string_view name) {
  static const engine::OperationTable<SkinShopPrincessItem> ops{{"Click", &SkinShopPrincessItem::Click}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}

// Refresh runs first because it may clear and set listeners; the Rewire calls for the event and
// video indexes then have the last word on the button.
void SkinShopPrincessItem::Initialized() {
  Refresh();
  if (skeleton && skeleton->valid()) skeleton->setTimeScale(index == DataParam::currentPrincess ? 1.f : 0.f);
  if (!btnPurchase) return;
  engine::Ref<PopupSkin> shop = popupSkin;
  if (index >= 11 && index <= 13)
    Rewire(btnPurchase, *this, [shop] { if (shop) shop->OnValentineButtonPressed(); });
  else if (index == 9 || index == 10 || index == 14)
    Rewire(btnPurchase, *this, [this] { OnBuyByVideoAdsPressed(); });
}

// Settles the button in order: unlocked, Valentine card, then ordinary card by unlock type. The
// first two return early, so _cacheDataInfo is filled only for a locked card outside 11 to 13.
void SkinShopPrincessItem::Refresh() {
  if (PrincessUnlocked(index)) {
    SetActive(btnPurchase, false);
    return;
  }
  if (index >= 11 && index <= 13) {
    // Card 13 depends on the top 100 reward, while card 11 asks for Valentine reward 3 and card 12
    // for reward 4.
    const bool claimed = index == 13 ? Data::RewardTop100Valentine() : Data::GetStatusRewardValentine(index == 11 ? 3 : 4);
    if (claimed) {
      SetActive(btnPurchase, false);
      return;
    }
    SetActive(btnPurchase, true);
    if (btnPurchase) {
      btnPurchase->setInteractable(Data::IsValentineStarted());
      if (!Data::IsValentineStarted())
        if (auto* img = btnPurchase->gameObject().getComponent<engine::Image>()) img->setSprite(lockSprite);
    }
    return;
  }
  _cacheDataInfo = HeroData::PrincessInfoWithIndex(index);
  RefreshPrincess(_cacheDataInfo, index);
  if (!btnPurchase) return;
  // Refresh can run more than once, so the listeners are cleared before one is added again.
  btnPurchase->onClick.removeAllListeners();
  if (_cacheDataInfo.typeUnlock == EHeroTypeUnlock::VideoReward) {
    btnPurchase->onClick.addListener(*this, [this] { OnBuyByVideoAdsPressed(); });
  } else if (_cacheDataInfo.typeUnlock == EHeroTypeUnlock::Coin) {
    if (auto* row = priceRow(txtCoinPurchase)) row->setActive(true);
    if (txtCoinPurchase) txtCoinPurchase->setText(engine::format("{0}", _cacheDataInfo.price));
    btnPurchase->onClick.addListener(*this, [this] { OnBuyByCoinPressed(); });
  }
}

// Takes sprites and colors from the popup registered in GamePopup, not from popupSkin. With no
// popup there the look stays unchanged, but a handler of another type throws.
void SkinShopPrincessItem::RefreshPrincess(const HeroData::Info& heroInfo, int /*id*/) {
  if (heroInfo.typeUnlock != EHeroTypeUnlock::Coin) return;
  auto* popups = GamePopup::Instance();
  if (!popups || !popups->popupSkinHandler) return;
  auto* shop = dynamic_cast<PopupSkin*>(popups->popupSkinHandler.get());
  if (!shop) throw engine::InvalidCastError("Specified cast is not valid.");
  affordability(txtCoinPurchase.get(), btnPurchase.get(), heroInfo.price, shop->GetButtonPurchaseSprite(),
                shop->GetColorTextPurchaseSprite());
}

void SkinShopPrincessItem::OnBuyByCoinPressed() {
  if (!popupSkin) return;
  popupSkin->OnBuyByCoinPressed(_cacheDataInfo.price, [this] { return Unlock(); });
  RefreshPrincess(_cacheDataInfo, index);
}

void SkinShopPrincessItem::OnBuyByVideoAdsPressed() {
  if (!popupSkin) return;
  engine::Ref<SkinShopPrincessItem> self(this);
  popupSkin->OnBuyByVideoAdsPressed([self] { return self && self->Unlock(); });
}

bool SkinShopPrincessItem::Unlock() {
  auto* dc = DataController::instance.get();
  if (!dc || !unlockIn(dc->savePrincess, index)) return false;
  SetActive(btnPurchase, false);
  Quorvel::Analytics::QuorvelAnalytics::Event("wifeskin_unlock", {{"skins", engine::format("{0}", dc->TotalPrincessSkin())}});
  return true;
}

// Unlike a hero click, this gives no preview in the popup or menu room: a locked princess is only
// marked as clicked.
void SkinShopPrincessItem::Click() {
  if (PrincessUnlocked(index)) DataParam::currentPrincess = index;
  if (auto* shop = popupSkin.get()) {
    shop->CurrentClickPrincess = index;
    shop->DisplaySelectPrincess();
    shop->StopTimeScaleAllPrincessItem();
  }
  // Has to follow the stop above, or this card would be frozen as well. A locked card stays still.
  if (PrincessUnlocked(index) && skeleton && skeleton->valid()) skeleton->setTimeScale(1);
  if (InGameplay())
    if (auto* hostage = HostageManager::instance.get()) hostage->ChangeSkin();
  ClickSound();
}
