#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "ui_fixture.h"

using namespace engine;
using ui_testing::at;

namespace {

constexpr float kDt = 1.f / 60;

// A 300 x 300 view at the screen centre over a 300 x 1000 vertical content pinned to its top.
class ScrollViewTest : public ui_testing::UiTest {
 protected:
  void build(const std::string& movement, bool inertia = true) {
    root_ = canvas(box("View", 0, 0, 300, 300,
                       R"({"type": "Image"}, {"type": "RectMask"}, {"type": "ScrollView", "content": {"ref": "content"},
                          "horizontal": false, "movementType": ")" + movement + R"(", "inertia": )" +
                           (inertia ? "true" : "false") + "}",
                       R"({"name": "Content", "id": "content", "components": [{"type": "RectTransform",
                          "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000], "anchoredPosition": [0, 0]}]})"));
    sv_ = root_->transform().find("View")->gameObject().getComponent<ScrollView>();
    content_ = sv_->content.get();
    sv_->onValueChanged.addListener([this](Vec2) { ++changes_; });
    frames(1);
    changes_ = 0;
  }
  float y() { return content_->anchoredPosition().y; }

  Ref<GameObject> root_;
  ScrollView* sv_ = nullptr;
  RectTransform* content_ = nullptr;
  int changes_ = 0;
};

TEST_F(ScrollViewTest, ClampedContentStopsAtBothEnds) {
  build("Clamped", false);
  play(InputScript().drag(0, 10, at(0, -100), at(0, 100)), 0);
  EXPECT_NEAR(y(), 200, 1e-3f);
  play(InputScript().drag(0, 10, at(0, -140), at(0, 140)).drag(11, 21, at(0, -140), at(0, 140))
           .drag(22, 32, at(0, -140), at(0, 140)), 60);
  EXPECT_NEAR(y(), 700, 1e-3f);  // 1000 - 300: the last item's bottom at the view's bottom
  EXPECT_EQ(sv_->velocity(), (Vec2{0, 0}));
  play(InputScript().drag(0, 10, at(0, 140), at(0, -140)).drag(11, 21, at(0, 140), at(0, -140))
           .drag(22, 32, at(0, 140), at(0, -140)).drag(33, 43, at(0, 140), at(0, -140)), 60);
  EXPECT_NEAR(y(), 0, 1e-3f);
  EXPECT_NEAR(sv_->verticalNormalizedPosition(), 1, 1e-4f);  // 1 is the top
}

TEST_F(ScrollViewTest, InertiaDecaysByTheDecelerationRatePerSecond) {
  build("Unrestricted");
  sv_->setVelocity({0, 600});
  float start = y();
  // Frame by frame: v *= rate^dt, then the content moves v * dt.
  float v = 600, expected = start;
  float keep = std::pow(0.135f, kDt);
  for (int i = 0; i < 60; ++i) {
    frames(1, kDt);
    v *= keep;
    expected += v * kDt;
    ASSERT_NEAR(y(), expected, 1e-2f) << "frame " << i;
  }
  EXPECT_NEAR(sv_->velocity().y, 600 * 0.135f, 0.05f);  // one second later
  EXPECT_EQ(changes_, 60);
  // The glide ends once the speed falls below one pixel a second; then nothing changes.
  frames(300, kDt);
  EXPECT_EQ(sv_->velocity(), (Vec2{0, 0}));
  int settled = changes_;
  frames(10, kDt);
  EXPECT_EQ(changes_, settled);
}

TEST_F(ScrollViewTest, AFlingCarriesOnAfterTheReleaseWithTheDragsSpeed) {
  build("Clamped");
  // 30 pixels a frame for ten frames: 1800 pixels a second.
  play(InputScript().drag(0, 10, at(0, -150), at(0, 150)), 0);
  float released = y();
  float v = sv_->velocity().y;
  EXPECT_GT(v, 1400);
  EXPECT_LE(v, 1800);
  frames(10, kDt);
  EXPECT_GT(y(), released + 100);
  frames(300, kDt);
  EXPECT_NEAR(y(), 700, 1e-3f);  // the glide is clamped at the end
  EXPECT_EQ(sv_->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, WithoutInertiaTheContentStopsWithTheFinger) {
  build("Clamped", false);
  play(InputScript().drag(0, 10, at(0, -100), at(0, 100)), 0);
  float released = y();
  frames(30, kDt);
  EXPECT_EQ(y(), released);
}

TEST_F(ScrollViewTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  build("Elastic");
  // Pulling the top down by 150 pixels moves it less: the rubber band gives way ever less.
  InputScript s;
  s.press(0, at(0, 75));
  for (int i = 1; i <= 10; ++i) s.move(i, at(0, 75 - 15.f * i));
  s.release(20, at(0, -75));
  input().play(s);
  frames(15, kDt);  // held still at the end of the pull
  float stretched = y();
  EXPECT_NEAR(stretched, -150 * 300 * 0.55f / (300 + 0.55f * 150), 1e-2f);  // iOS's x d c / (d + c x)
  frames(6, kDt);
  EXPECT_GT(y(), stretched);  // released: on its way back
  frames(60, kDt);
  EXPECT_NEAR(y(), 0, 0.5f);
  frames(60, kDt);
  EXPECT_EQ(sv_->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, ValueChangedFiresAtMostOnceAFrame) {
  build("Unrestricted", false);
  input().feedPointer({kMousePointerId, PointerPhase::Down, at(0, 0)});
  frames(1, kDt);
  for (float dy : {20.f, 40.f, 60.f}) input().feedPointer({kMousePointerId, PointerPhase::Move, at(0, dy)});
  changes_ = 0;
  frames(1, kDt);
  EXPECT_EQ(changes_, 1);
  EXPECT_NEAR(y(), 60, 1e-3f);
  frames(3, kDt);  // held still: nothing moves
  EXPECT_EQ(changes_, 1);
  content_->setAnchoredPosition({0, 10});  // a move by code is reported too, once
  frames(2, kDt);
  EXPECT_EQ(changes_, 2);
}

TEST_F(ScrollViewTest, NormalizedPositionAndScrollbarFollowEachOther) {
  build("Clamped");
  sv_->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 700, 1e-3f);
  sv_->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 350, 1e-3f);
  auto bar = GameObject::create("Bar", root_->transform());
  bar->addComponent<RectTransform>().setSizeDelta({20, 300});
  auto handle = GameObject::create("Handle", bar->transform());
  auto& hr = handle->addComponent<RectTransform>();
  auto& sb = bar->addComponent<Scrollbar>();
  sb.handleRect = &hr;
  sb.direction = SlideDirection::BottomToTop;
  sv_->verticalScrollbar = &sb;
  sv_->setEnabled(false);
  sv_->setEnabled(true);  // links the bar
  frames(1, kDt);
  EXPECT_NEAR(sb.size(), 0.3f, 1e-4f);
  EXPECT_NEAR(sb.value(), 0.5f, 1e-4f);
  sb.setValue(1);
  EXPECT_NEAR(y(), 0, 1e-3f);
  EXPECT_NEAR(hr.anchorMax().y, 1, 1e-4f);
}

TEST_F(ScrollViewTest, APressStopsAGlide) {
  build("Unrestricted");
  sv_->setVelocity({0, 800});
  frames(5, kDt);
  play(InputScript().press(0, at(0, 0)), 0);
  EXPECT_EQ(sv_->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, TheWheelScrollsBySensitivity) {
  build("Clamped");
  input().feedPointer({kMousePointerId, PointerPhase::Move, at(0, 0)});
  input().feedScroll({0, -2});  // two steps down
  frames(1, kDt);
  EXPECT_NEAR(y(), 80, 1e-3f);
  input().feedScroll({0, 5});
  frames(1, kDt);
  EXPECT_NEAR(y(), 0, 1e-3f);  // clamped at the top
}

}  // namespace
