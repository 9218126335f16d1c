// The skin shop: buying with coins (exact, one short, already owned), a locked skin's preview,
// the event prize buttons by tier, and the pets of the chosen hero's card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/utils.h"
#include "engine/core/strings.h"
#include "engine/prefs/prefs.h"
#include "menus/skin_shop/popup_skin.h"
#include "support/engine_fixture.h"

namespace {

// One card per catalogue skin; heroes 22 and 40 carry a real skeleton with their pet under it.
std::string shopJson() {
  // The card strings start each entry with a comma because they are appended after the Pet child.
  // The reference strings fill arrays of their own, so they put a comma only between entries.
  std::string heroes, heroRefs, princesses, princessRefs;
  // Cards are made in catalogue order, so position i in skinShopItems is the card with index i,
  // which hero(i) relies on.
  for (int i = 0; i < HeroData::Length(); ++i) {
    const bool figure = i == 22 || i == 40;
    // Doubled braces are literal JSON braces for the formatter. Slot 0 is the index, slot 1 the
    // optional skeleton field and slot 2 the optional Figure child; the last two stay empty for
    // cards without a figure.
    heroes += engine::format(R"(,{{"name": "Hero{0}", "id": "hero{0}", "components": [{{"type": "SkinShopItem", "popupSkin": {{"ref": "popup"}},
        "index": {0}, "btnPurchase": {{"ref": "hero{0}/Buy"}}, "txtCoinPurchase": {{"ref": "hero{0}/Price/Text"}},
        "effectSelect": {{"ref": "hero{0}/Select"}}{1}}}],
      "children": [{{"name": "Buy", "components": [{{"type": "Image"}}, {{"type": "UniButton"}}]}},
                   {{"name": "Price", "children": [{{"name": "Text", "components": [{{"type": "Label"}}]}}]}},
                   {{"name": "Select", "active": false}}{2}]}})",
                             i, figure ? engine::format(R"(, "skeleton": {{"ref": "hero{0}/Figure"}})", i) : "",
                             figure ? R"(,{"name": "Figure", "components": [{"type": "UiSkeleton", "skeletonData": "HeroSkeleton"}],
                                        "children": [{"name": "Pet", "components": [{"type": "UiSkeleton", "skeletonData": "PetSkeleton"}]}]})"
                                    : "");
    heroRefs += engine::format(R"({0}{{"ref": "hero{1}"}})", i ? "," : "", i);
  }
  for (int i = 0; i < HeroData::LengthPrincess(); ++i) {
    princesses += engine::format(R"(,{{"name": "Wife{0}", "id": "wife{0}", "components": [{{"type": "SkinShopPrincessItem",
        "popupSkin": {{"ref": "popup"}}, "index": {0}, "btnPurchase": {{"ref": "wife{0}/Buy"}},
        "effectSelect": {{"ref": "wife{0}/Select"}}, "txtCoinPurchase": {{"ref": "wife{0}/Price/Text"}}}}],
      "children": [{{"name": "Buy", "components": [{{"type": "Image"}}, {{"type": "UniButton"}}]}},
                   {{"name": "Price", "active": false, "children": [{{"name": "Text", "components": [{{"type": "Label"}}]}}]}},
                   {{"name": "Select", "active": false}}]}})",
                                 i);
    princessRefs += engine::format(R"({0}{{"ref": "wife{1}"}})", i ? "," : "", i);
  }
  // Slots 0 and 1 take the reference lists, slots 2 and 3 the cards themselves. The two sprite
  // names differ so that tests can tell a locked button from a normal one.
  return engine::format(R"({{"name": "Skins", "id": "popup",
    "components": [{{"type": "PopupSkin", "btnBack": {{"ref": "back"}}, "txtCurrency": {{"ref": "coins"}}, "pet": {{"ref": "pet"}},
      "skinShopItems": [{0}], "skinShopPrincessItems": [{1}],
      "purchaseButtonSprite": "Square", "purchaseButtonLockSprite": "Capsule"}}],
    "children": [{{"name": "Back", "id": "back", "components": [{{"type": "UniButton"}}]}},
                 {{"name": "Coins", "id": "coins", "components": [{{"type": "Label"}}]}},
                 {{"name": "Pet", "id": "pet", "active": false, "components": [{{"type": "UiSkeleton"}}]}}{2}{3}]}})",
                        heroRefs, princessRefs, heroes, princesses);
}

// Drives a shop built from shopJson against a live DataController. Tests change the profile first
// and then call Open, which may be repeated on the same shop to refresh the cards.
class SkinShopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    // These are static and outlive a test, so a hero chosen by an earlier test would otherwise
    // still be selected.
    DataParam::currentHero = 0;
    DataParam::currentPrincess = 0;
    data_ = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
    shop_ = spawn(shopJson())->getComponent<PopupSkin>();
  }
  void Open(int coins) {
    // The balance is set before Initialized because the cards decide there whether their buttons
    // can be pressed.
    Utils::currentCoin = coins;
    shop_->Initialized(nullptr, [this] { ++clicks_; }, nullptr, nullptr, nullptr);
  }
  SkinShopItem& hero(int i) { return *shop_->skinShopItems.at(i); }
  // Looks up the controller on each call, so it follows a controller that a test has replaced.
  static std::vector<SaveHero>& heroes() { return DataController::instance->savehero; }
  static bool buttonShown(SkinShopItem& c) { return c.btnPurchase->gameObject().activeSelf(); }

  engine::Ref<engine::GameObject> data_;
  PopupSkin* shop_ = nullptr;
  int clicks_ = 0;
};

TEST_F(SkinShopTest, ExactCoinsBuyASkinAndTheProfileKeepsIt) {
  const int price = HeroData::HeroInfoWithIndex(1).price;
  // Guards the premise: if skin 1 stopped being sold for coins, the test should stop here and not
  // fail in a confusing place.
  ASSERT_EQ(HeroData::HeroInfoWithIndex(1).typeUnlock, EHeroTypeUnlock::Coin);
  Open(price);
  EXPECT_EQ(hero(1).txtCoinPurchase->text(), std::to_string(price));
  hero(1).btnPurchase->click();
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(heroes()[1].unlock);
  // The balance equalled the price, so a purchase that demanded more coins than the price would
  // leave it untouched.
  EXPECT_EQ(Utils::currentCoin, 0);
  EXPECT_FALSE(buttonShown(hero(1)));
  // Read back as the next start would.
  engine::destroyImmediate(*data_);
  // A value no load would produce, so the final 0 shows that the new controller set the balance
  // itself.
  Utils::currentCoin = -1;
  data_ = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
  // On failure the raw saved text is printed, which tells a bad save from a bad load.
  EXPECT_TRUE(DataController::instance->savehero[1].unlock) << engine::Prefs::getString("savehero", "");
  EXPECT_EQ(Utils::currentCoin, 0);
}

TEST_F(SkinShopTest, ACoinShortOrAnOwnedSkinTakesNoCoins) {
  const int price = HeroData::HeroInfoWithIndex(1).price;
  Open(price - 1);
  EXPECT_FALSE(hero(1).btnPurchase->interactable());
  EXPECT_EQ(hero(1).btnPurchase->gameObject().getComponent<engine::Image>()->sprite.key, "Capsule");
  // Calls the handler directly because the button is disabled; the handler has to refuse the
  // purchase on its own.
  hero(1).OnBuyByCoinPressed();
  EXPECT_EQ(clicks_, 1) << "the click sound plays all the same";
  EXPECT_FALSE(heroes()[1].unlock);
  EXPECT_EQ(Utils::currentCoin, price - 1);

  // Now the coins suffice and only ownership stands in the way, so this isolates the second reason
  // for refusing.
  heroes()[1].unlock = true;
  Utils::currentCoin = price;
  hero(1).OnBuyByCoinPressed();
  EXPECT_EQ(Utils::currentCoin, price) << "nothing was unlocked, so nothing is paid";
}

TEST_F(SkinShopTest, ALockedSkinIsPreviewedButNotChosen) {
  Open(0);
  ASSERT_FALSE(heroes()[22].unlock);
  hero(22).Click();
  EXPECT_EQ(DataParam::currentHero, 0);
  // Two separate notions of selection: the clicked hero moves to 22 for the preview, while the
  // chosen hero and its select mark stay at 0.
  EXPECT_EQ(shop_->CurrentClickHero, 22);
  EXPECT_TRUE(hero(0).effectSelect->activeSelf());
  EXPECT_FALSE(hero(22).effectSelect->activeSelf());
  EXPECT_TRUE(shop_->pet->gameObject().activeSelf()) << "its pet is previewed too";

  // The same click on the same card, with only the unlock flag changed, now moves the choice and
  // the mark.
  heroes()[22].unlock = true;
  hero(22).Click();
  EXPECT_EQ(DataParam::currentHero, 22);
  EXPECT_TRUE(hero(22).effectSelect->activeSelf());
  EXPECT_FALSE(hero(0).effectSelect->activeSelf());
}

TEST_F(SkinShopTest, EventPrizeButtonsFollowTheClaimedTiers) {
  struct Row {
    const char* what;
    std::vector<int> claimedTiers, ownedHeroes;
    bool shown31, shown32, shown33;
  };
  // Tier t goes with hero 31 + t, and a claimed tier also hides the buttons below it: tier 1 hides
  // 31 and 32 but leaves 33. Owning a hero counts the same way, so owning 33 hides the three of
  // them.
  const std::vector<Row> rows{
      {"nothing claimed", {}, {}, true, true, true},
      {"tier 1 claimed", {1}, {}, false, false, true},
      {"tier 0 claimed", {0}, {}, false, true, true},
      {"hero 32 owned", {}, {32}, false, false, true},
      {"hero 33 owned, no tier", {}, {33}, false, false, false},
      {"all tiers", {0, 1, 2}, {}, false, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one profile, so both sources, tiers and ownership, are cleared before the row
    // applies its own.
    for (int t = 0; t < 3; ++t) Data::SetStatusRewardLunaNewYear(t, false);
    for (int h = 31; h <= 33; ++h) heroes()[h].unlock = false;
    for (int t : r.claimedTiers) Data::SetStatusRewardLunaNewYear(t, true);
    for (int h : r.ownedHeroes) heroes()[h].unlock = true;
    Open(0);
    EXPECT_EQ(buttonShown(hero(31)), r.shown31);
    EXPECT_EQ(buttonShown(hero(32)), r.shown32);
    EXPECT_EQ(buttonShown(hero(33)), r.shown33);
    // Holds in each row, whether or not the button is shown.
    EXPECT_FALSE(hero(33).btnPurchase->interactable());
  }
  // The Valentine prizes cannot be pressed while that event does not run.
  for (int h = 38; h <= 40; ++h) {
    EXPECT_TRUE(buttonShown(hero(h)));
    EXPECT_FALSE(hero(h).btnPurchase->interactable());
    EXPECT_EQ(hero(h).btnPurchase->gameObject().getComponent<engine::Image>()->sprite.key, "Capsule");
  }
  // Plain indexing does no bounds check, so the princess catalogue needs at least 14 entries for
  // this line.
  for (int p = 11; p <= 13; ++p) EXPECT_FALSE(shop_->skinShopPrincessItems[p]->btnPurchase->interactable());
}

TEST_F(SkinShopTest, EveryChosenHeroWithAPetFliesIt) {
  // These are the two heroes to which shopJson gives a skeleton with a pet under it.
  for (int h : {22, 40}) {
    SCOPED_TRACE(h);
    heroes()[h].unlock = true;
    // Chosen before Open, since it is the opening that has to start the pet of the current hero.
    DataParam::currentHero = h;
    Open(0);
    auto* pet = hero(h).PetSkeleton();
    ASSERT_TRUE(pet && pet->valid());
    EXPECT_EQ(pet->animationName(0), "Fly");
    EXPECT_EQ(hero(h).Skeleton()->timeScale(), 1.f);
    // Moves the pet off "Fly" first; otherwise the last check would pass even if
    // RefreshBackValentine did nothing.
    pet->state().setAnimation(0, "Idle", true);
    shop_->RefreshBackValentine();
    EXPECT_EQ(pet->animationName(0), "Fly") << "after the event screen closes too";
  }
}

}  // namespace
