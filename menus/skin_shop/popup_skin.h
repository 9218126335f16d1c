#pragma once
// The skin shop: the hero and princess skins, chosen and obtained with coins, by a rewarded video,
// through the daily reward or as event prizes. One card per skin (`skinShopItems[i]` is hero i,
// `skinShopPrincessItems[i]` princess i). Unlocks reach the profile with the data controller's
// save, which every unlock here runs at once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/profile/hero_data.h"
#include "engine/anim/ui_skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class SkinShopItem;
class SkinShopPrincessItem;

class PopupSkin : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupSkin)
 public:
  using Action = std::function<void()>;
  using ToShop = std::function<void(Action, Action, Action)>;
  static constexpr const char* kPlacement = "ad_outift_getfree";
  static constexpr const char* kPetAnimation = "Fly";

  engine::Ref<Forgeline::UniUI::UniButton> btnBack;
  engine::Ref<engine::Label> txtCurrency;
  engine::Ref<engine::UiSkeleton> skeleton;
  std::vector<engine::Ref<SkinShopItem>> skinShopItems;
  std::vector<engine::Ref<SkinShopPrincessItem>> skinShopPrincessItems;
  engine::Ref<engine::UiSkeleton> pet;
  engine::Ref<engine::GameObject> fetchHero2, fetchHero8;
  engine::AssetKey purchaseButtonSprite, purchaseButtonLockSprite;
  engine::Color textPurchaseEnoughColor = engine::Color::white(), textPurhcaseNotEnoughColor{0.9f, 0.2f, 0.2f, 1};

  int CurrentClickHero = 0, CurrentClickPrincess = 0;
  const std::vector<engine::Ref<SkinShopItem>>& SkinShopItems() const { return skinShopItems; }

  void visit(engine::FieldVisitor& v) override;
  void update() override;

  void Initialized(Action actionBack, Action actionBuyByCoin, std::function<void(Action)> actionDailyReward,
                   ToShop actionToShop, Action actionBuyByVideo);
  void UpdateCurrencyDisplay();
  void RefreshAllItem();
  void RefreshAllWife();
  void DisplaySelect();
  void DisplaySelectPrincess();
  void ChangeSkin(const std::string& skinName, const std::string& nameSkinPet);
  void StopTimeScaleAllItem();
  void StopTimeScaleAllPrincessItem();
  // Runs the caller's buy action; then, when the coins reach the price and `unlock` really
  // unlocked the skin, takes the price.
  void OnBuyByCoinPressed(int price, const std::function<bool()>& unlock);
  void OnBuyByVideoAdsPressed(std::function<bool()> unlock);
  void OnDailyRewardButtonPressed();
  void OnValentineButtonPressed();
  void OnLunarNewYearButtonPressed() {}
  void OnBackButtonPressed();
  void RefreshBackValentine();
  void LogUnlockAllSkinHero();
  void UnlockAllItem();
  std::pair<engine::AssetKey, engine::AssetKey> GetButtonPurchaseSprite() const {
    return {purchaseButtonSprite, purchaseButtonLockSprite};
  }
  std::pair<engine::Color, engine::Color> GetColorTextPurchaseSprite() const {
    return {textPurchaseEnoughColor, textPurhcaseNotEnoughColor};
  }

  // The pet skin of a hero from the catalogue; empty for a hero without one.
  static std::string PetSkin(int hero);
  // Starts the pet of the hero's card and the card itself, for an owned hero with a pet.
  void AnimateCard(int hero);

  bool invokeOperation(std::string_view name) override;

 private:
  void PrizeButtons(bool lunar);
  void PreviewCurrent();

  Action _actionBack, _actionBuyByCoin, _actionBuyByVideo;
  std::function<void(Action)> _actionDailyReward;
  ToShop _actionToShop;
  bool _flag = false;
};

class SkinShopItem : public engine::Component {
  VG_COMPONENT(SkinShopItem)
 public:
  engine::Ref<PopupSkin> popupSkin;
  engine::Ref<engine::UiSkeleton> skeleton;
  engine::Ref<Forgeline::UniUI::UniButton> btnPurchase;
  engine::Ref<engine::Label> txtCoinPurchase;
  engine::Ref<engine::GameObject> objectVideo, objectDailyReward, effectSelect;
  int index = 0;

  engine::GameObject* EffectSelect() const { return effectSelect.get(); }
  Forgeline::UniUI::UniButton* BtnPurchase() const { return btnPurchase.get(); }
  engine::UiSkeleton* Skeleton() const { return skeleton.get(); }

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void FirstInitialized(std::function<std::pair<engine::AssetKey, engine::AssetKey>()> sprites,
                        std::function<std::pair<engine::Color, engine::Color>()> colors);
  void Initialized();
  void Refresh(const HeroData::Info& heroInfo, int id);
  void ChangeSkin(const std::string& skinName);
  void OnBuyByCoinPressed();
  void OnBuyByVideoAdsPressed();
  // True when the hero was locked and now is not.
  bool Unlock();
  void Click();
  void UpdateAnimationItem();
  // The pet's skeleton: the first UI skeleton under the card's own.
  engine::UiSkeleton* PetSkeleton() const;

 private:
  HeroData::Info _cacheDataInfo;
  std::function<std::pair<engine::AssetKey, engine::AssetKey>()> _getPurchaseButtonSprite;
  std::function<std::pair<engine::Color, engine::Color>()> _getPurhcaseTextColor;
};

class SkinShopPrincessItem : public engine::Component {
  VG_COMPONENT(SkinShopPrincessItem)
 public:
  engine::Ref<PopupSkin> popupSkin;
  engine::Ref<engine::UiSkeleton> skeleton;
  engine::Ref<Forgeline::UniUI::UniButton> btnPurchase;
  engine::Ref<engine::GameObject> effectSelect;
  engine::AssetKey lockSprite;
  int index = 0;
  engine::Ref<engine::Label> txtCoinPurchase;

  engine::GameObject* EffectSelect() const { return effectSelect.get(); }
  engine::UiSkeleton* Skeleton() const { return skeleton.get(); }

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void Initialized();
  void Refresh();
  void RefreshPrincess(const HeroData::Info& heroInfo, int id);
  void OnBuyByCoinPressed();
  void OnBuyByVideoAdsPressed();
  bool Unlock();
  void Click();

 private:
  HeroData::Info _cacheDataInfo;
};
