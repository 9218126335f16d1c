// The level-end gift and new-skin panels: button wiring on each arming, claim success, no-thanks
// and continue, the price row of the new-skin panel and the video-ready icon.
#include <gtest/gtest.h>

#include <string>

#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "menus/popup_gift.h"
#include "menus/popup_new_skin.h"
#include "support/engine_fixture.h"

namespace {

// A panel as the win screen holds it: three buttons, a claim effect, a video-ready icon and, for
// the new-skin panel, a price row with its label.
std::string panelJson(const char* type) {
  // Doubled braces come out of the format as single ones, which leaves two real placeholders: the
  // component type, and a slot that holds the txtCost entry for PopupNewSkin and nothing for other
  // types. That entry is passed as an argument, so its own braces are not doubled. Effect starts
  // active and Continue inactive, the opposite of what arming and success should produce, so the
  // tests can see them change.
  return engine::format(R"({{"name": "Panel", "id": "panel",
    "components": [{{"type": "{}", "btnClaim": {{"ref": "claim"}}, "btnNoThanks": {{"ref": "no"}},
                    "btnContinue": {{"ref": "continue"}}, "effectClaim": {{"ref": "effect"}}, "fetch": {{"ref": "fetch"}},
                    {}"skeleton": {{"ref": "figure"}}, "continueAnimation": "Win"}}],
    "children": [
      {{"name": "Claim", "id": "claim", "components": [{{"type": "Button"}}]}},
      {{"name": "NoThanks", "id": "no", "components": [{{"type": "Button"}}]}},
      {{"name": "Continue", "id": "continue", "active": false, "components": [{{"type": "Button"}}]}},
      {{"name": "Effect", "id": "effect", "active": true}},
      {{"name": "Fetch", "id": "fetch", "active": false}},
      {{"name": "Figure", "id": "figure", "components": [{{"type": "UiSkeleton", "skeletonData": "HeroSkeleton"}}]}},
      {{"name": "PriceRow", "children": [{{"name": "Cost", "id": "cost", "components": [{{"type": "Label"}}]}}]}}
    ]}})",
                        type, std::string(type) == "PopupNewSkin" ? R"("txtCost": {"ref": "cost"}, )" : "");
}

class OffersTest : public testing_support::EngineTest {
 protected:
  // pauseUpdateFetchIcon is static and some tests here set it to true, so it is put back to false
  // before each test.
  void SetUp() override {
    engine::Prefs::install(nullptr);
    Utils::pauseUpdateFetchIcon = false;
    EngineTest::SetUp();
  }
  template <class T>
  T& panel(const char* type) {
    // The type string must name the component that T stands for, because the pointer from
    // getComponent is dereferenced directly.
    return *spawn(panelJson(type))->template getComponent<T>();
  }
  // The path goes by object names such as "Claim", not by the lower-case ids. activeSelf is the
  // object's own flag, so a child's answer does not depend on whether the panel is hidden.
  static bool shown(engine::Component& c, const char* path) { return c.transform().find(path)->gameObject().activeSelf(); }
};

TEST_F(OffersTest, AClaimedGiftSwapsItsButtonsAndContinueClosesIt) {
  auto& gift = panel<PopupGift>("PopupGift");
  int asked = 0;
  std::function<void()> success;
  Utils::pauseUpdateFetchIcon = true;
  // The claim action only stores the success callback. That leaves the video unfinished until the
  // test calls success() itself.
  gift.Initialized([&](std::function<void()> s) { ++asked, success = std::move(s); }, nullptr);
  EXPECT_FALSE(Utils::pauseUpdateFetchIcon) << "arming lets the icon update again";
  EXPECT_FALSE(shown(gift, "Effect"));

  gift.btnClaim->click();
  ASSERT_EQ(asked, 1);
  EXPECT_TRUE(shown(gift, "Claim")) << "nothing changes until the video pays";
  success();
  EXPECT_FALSE(shown(gift, "Claim"));
  EXPECT_FALSE(shown(gift, "NoThanks"));
  EXPECT_TRUE(shown(gift, "Continue"));
  EXPECT_TRUE(shown(gift, "Effect"));
  gift.btnContinue->click();
  EXPECT_FALSE(gift.gameObject().activeSelf());
}

TEST_F(OffersTest, ArmingAgainRunsOnlyTheLatestActionsOnce) {
  auto& gift = panel<PopupGift>("PopupGift");
  int first = 0, second = 0, declined = 0;
  gift.Initialized([&](std::function<void()>) { ++first; }, [&] { ++declined; });
  // The second arming passes no decline action, which must also drop the one from the first.
  // Listeners that piled up would show as second == 2, and a kept claim action as first == 1.
  gift.Initialized([&](std::function<void()>) { ++second; }, nullptr);
  gift.btnClaim->click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  gift.btnNoThanks->click();
  EXPECT_EQ(declined, 0) << "no decline action is stored any more";
  EXPECT_FALSE(gift.gameObject().activeSelf()) << "no-thanks closes the panel all the same";
}

TEST_F(OffersTest, NoThanksRunsItsActionThenHides) {
  auto& gift = panel<PopupGift>("PopupGift");
  bool ran = false;
  // The expectation inside the action proves the order: it runs while the panel is still active,
  // and hiding comes after.
  gift.Initialized(nullptr, [&] {
    ran = true;
    EXPECT_TRUE(gift.gameObject().activeSelf());
  });
  gift.btnClaim->click();  // no claim action: nothing
  EXPECT_TRUE(gift.gameObject().activeSelf());
  gift.btnNoThanks->click();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(gift.gameObject().activeSelf());
}

TEST_F(OffersTest, TheNewSkinPanelHidesThePriceForHeroesOneAndTwo) {
  struct Row {
    int id;
    bool priceShown;
  };
  // Id 0 is in the table to show that the rule is exactly 1 and 2, not every id below 3.
  for (Row r : {Row{1, false}, Row{2, false}, Row{3, true}, Row{0, true}}) {
    auto& skin = panel<PopupNewSkin>("PopupNewSkin");
    skin.Initialized(r.id, "Boss1/Boss", "0,500", nullptr, nullptr);
    EXPECT_EQ(shown(skin, "PriceRow"), r.priceShown) << r.id;
    EXPECT_EQ(skin.txtCost->text(), "0,500");
    // Each row gets a new panel, so a price row hidden for id 1 cannot affect the result for id 2.
    engine::destroyImmediate(skin.gameObject());
  }
}

TEST_F(OffersTest, ANewSkinClaimDressesTheFigureAndHidesThePriceOnSuccess) {
  auto& skin = panel<PopupNewSkin>("PopupNewSkin");
  std::function<void()> success;
  // Id 3 keeps the price row visible on arming, so finding it hidden later is the work of
  // success().
  skin.Initialized(3, "Boss1/Boss", "12,000", [&](std::function<void()> s) { success = std::move(s); }, nullptr);
  frames(1);
  EXPECT_EQ(skin.skeleton->skeleton().skin()->name(), "new_skin");
  skin.btnClaim->click();
  // This is a fatal check because calling an empty std::function would throw.
  ASSERT_TRUE(success);
  success();
  EXPECT_FALSE(shown(skin, "PriceRow"));
  EXPECT_TRUE(shown(skin, "Continue"));
}

TEST_F(OffersTest, AnUnknownSkinNameLeavesTheFigureAsItIs) {
  testing_support::LogCapture log;
  auto& skin = panel<PopupNewSkin>("PopupNewSkin");
  skin.Initialized(4, "NoSuchSkin", "1,000", nullptr, nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "NoSuchSkin"), 1);
  EXPECT_EQ(skin.txtCost->text(), "1,000");
}

TEST_F(OffersTest, TheIconShowsWhileNoVideoIsReadyUnlessARequestIsUnderWay) {
  auto& gift = panel<PopupGift>("PopupGift");
  // Set before the first frame runs, since an update with the flag false would already turn the
  // icon on.
  Utils::pauseUpdateFetchIcon = true;
  frames(1);
  EXPECT_FALSE(shown(gift, "Fetch")) << "left alone during a request";
  Utils::pauseUpdateFetchIcon = false;
  frames(1);
  EXPECT_TRUE(shown(gift, "Fetch")) << "no ad manager: no video is ready";
}

}  // namespace
