// The popup manager's pattern: a popup made once and shown again, a second request while shown
// ignored, wrapped callbacks closing the top popup first, stack orders 10 and 20, Hide before any
// popup, and a handler of the wrong type.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/errors.h"
#include "engine/prefs/prefs.h"
#include "menus/game_popup.h"
#include "support/engine_fixture.h"

namespace {

// A screen as the popup kinds are: a popup base with an Initialized that keeps its callbacks.
class TestScreen : public Forgeline::UniUI::UniPopupBase {
 public:
  std::function<void()> back;
  int armed = 0;
  void Initialized(std::function<void()> b) {
    back = std::move(b);
    ++armed;
  }
};
class OtherScreen : public Forgeline::UniUI::UniPopupBase {};

class GamePopupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    auto root = spawn(R"({"name": "Popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GamePopup"}],
                          "children": [{"name": "Screens", "active": false, "children": [
                            {"name": "A", "id": "a", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
                            {"name": "B", "id": "b", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]}]})");
    popups_ = root->getComponent<GamePopup>();
    popups_->canvas = root->getComponent<engine::Canvas>();
    // Two screens ready-made, as their templates would make them.
    a_ = &addScreen<TestScreen>("Screens/A");
    b_ = &addScreen<TestScreen>("Screens/B");
  }
  template <class S>
  S& addScreen(const char* path) {
    auto& o = popups_->transform().find(path)->gameObject();
    auto& s = o.addComponent<S>();
    s.canvas = o.getComponent<engine::Canvas>();
    o.transform().setParent(&popups_->transform(), false);
    o.setActive(false);
    return s;
  }
  void open(TestScreen& s, GamePopup::Handler& h, std::function<void()> back) {
    h = &s;
    popups_->Open<TestScreen>({}, h, [&](TestScreen& p) { p.Initialized(popups_->Wrapped(std::move(back))); });
  }
  GamePopup* popups_ = nullptr;
  TestScreen* a_ = nullptr;
  TestScreen* b_ = nullptr;
};

TEST_F(GamePopupTest, HideBeforeAnyPopupDoesNothing) { EXPECT_NO_THROW(popups_->Hide()); }

TEST_F(GamePopupTest, AShownPopupIsNotReopenedAndKeepsItsFirstCallbacks) {
  int firstBack = 0, secondBack = 0;
  open(*a_, popups_->popupRateHandler, [&] { ++firstBack; });
  EXPECT_TRUE(a_->gameObject().activeSelf());
  open(*a_, popups_->popupRateHandler, [&] { ++secondBack; });
  EXPECT_EQ(a_->armed, 1);
  a_->back();
  EXPECT_EQ(firstBack, 1);
  EXPECT_EQ(secondBack, 0);
  EXPECT_FALSE(a_->gameObject().activeSelf()) << "the wrapped back closed it";
  open(*a_, popups_->popupRateHandler, [&] { ++secondBack; });
  EXPECT_EQ(a_->armed, 2) << "shown again and re-armed";
}

TEST_F(GamePopupTest, PopupsStackTenApartAndBackClosesTheTopOne) {
  open(*a_, popups_->popupCastleHandler, nullptr);
  open(*b_, popups_->popupSkinHandler, nullptr);
  EXPECT_EQ(a_->canvas->sortingOrder, 10);
  EXPECT_EQ(b_->canvas->sortingOrder, 20);
  a_->back();  // pressed on the popup below: the top one closes
  EXPECT_FALSE(b_->gameObject().activeSelf());
  EXPECT_TRUE(a_->gameObject().activeSelf());
}

TEST_F(GamePopupTest, AHandlerOfAnotherTypeIsAnInvalidCast) {
  auto& other = addScreen<OtherScreen>("A");
  popups_->popupDebugHandler = &other;
  EXPECT_THROW(popups_->Open<TestScreen>({}, popups_->popupDebugHandler, [](TestScreen&) {}), engine::InvalidCastError);
}

TEST_F(GamePopupTest, AMissingTemplateOpensNothing) {
  testing_support::LogCapture log;
  popups_->Open<TestScreen>({"NoSuchPopup"}, popups_->popupLoginHandler, [](TestScreen&) { FAIL(); });
  EXPECT_FALSE(popups_->popupLoginHandler);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "NoSuchPopup"), 1);
}

}  // namespace
