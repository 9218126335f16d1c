#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class RectTransformTest : public ui_testing::UiTest {
 protected:
  RectTransform& rt(const Ref<GameObject>& root, const char* path) {
    return *root->transform().find(path)->gameObject().getComponent<RectTransform>();
  }
};

void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, WorldCornersOfANestedRectWithoutRotation) {
  // A 720 x 1280 canvas scaled by 0.5 (reference 1440 x 2560) centred on the screen; a panel
  // anchored to the canvas's top-left corner; a child stretched inside the panel with margins.
  auto root = spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
      {"type": "CanvasScaler", "referenceResolution": [1440, 2560]}],
    "children": [{"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
        "pivot": [0, 1], "sizeDelta": [400, 200], "anchoredPosition": [100, -100]}],
      "children": [{"name": "Child", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "pivot": [0.25, 0.75], "sizeDelta": [-40, -20], "anchoredPosition": [10, 5]}]}]}]})");
  EXPECT_FLOAT_EQ(root->getComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(rt(root, "Panel").rect(), (Rect{0, -200, 400, 200}));
  // Canvas space is 1440 x 2560 with (0, 0) at its centre; screen = centre + canvas * 0.5.
  // Panel: top-left at canvas (-720 + 100, 1280 - 100) = (-620, 1180) -> screen (50, 1230).
  auto panel = rt(root, "Panel").worldCorners();
  std::array<Vec3, 4> wantPanel{Vec3{50, 1130}, Vec3{50, 1230}, Vec3{250, 1230}, Vec3{250, 1130}};
  for (int i = 0; i < 4; ++i) expectNear(panel[i], wantPanel[i], "panel");
  // Child: 360 x 180, pivot at (0.25, 0.75) of the anchors' box, moved by (10, 5) in panel units.
  RectTransform& child = rt(root, "Panel/Child");
  EXPECT_EQ(child.size(), (Vec2{360, 180}));
  auto c = child.worldCorners();
  // Pivot in panel space: (400 * 0.25 + 10, -200 + 200 * 0.75 + 5) = (110, -45); the rectangle
  // reaches 90 left, 270 right, 135 down and 45 up of it: x 20..380, y -180..0 in panel units,
  // halved on screen from the panel's corner at (50, 1230).
  std::array<Vec3, 4> want{Vec3{60, 1140}, Vec3{60, 1230}, Vec3{240, 1230}, Vec3{240, 1140}};
  for (int i = 0; i < 4; ++i) expectNear(c[i], want[i], "child");
  // The order is bottom-left, top-left, top-right, bottom-right.
  EXPECT_LT(c[0].y, c[1].y);
  EXPECT_LT(c[1].x, c[2].x);
  EXPECT_GT(c[2].y, c[3].y);
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
  auto root = canvas(ui_testing::UiTest::box("Panel", 0, 0, 200, 100, "",
      R"({"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [-20, -20]}]},
         {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "sizeDelta": [10, 10], "anchoredPosition": [-5, -5]}]})"));
  RectTransform& panel = rt(root, "Panel");
  EXPECT_EQ(rt(root, "Panel/Fill").size(), (Vec2{180, 80}));
  panel.setSizeDelta({400, 300});
  EXPECT_EQ(rt(root, "Panel/Fill").size(), (Vec2{380, 280}));
  // The corner keeps its anchored position against the moved corner of its parent.
  RectTransform& corner = rt(root, "Panel/Corner");
  EXPECT_EQ(corner.anchoredPosition(), (Vec2{-5, -5}));
  EXPECT_EQ(corner.transform().localPosition().xy(), (Vec2{195, 145}));
  panel.setPivot({0, 0});  // the panel's own rectangle moves; children follow its corners
  EXPECT_EQ(corner.transform().localPosition().xy(), (Vec2{395, 295}));
}

TEST_F(RectTransformTest, AMovedTransformReadsBackAsTheAnchoredPosition) {
  auto root = canvas(ui_testing::UiTest::box("Panel", 0, 0, 200, 100, "",
      R"({"name": "Item", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
          "sizeDelta": [10, 10], "anchoredPosition": [20, -30]}]})"));
  RectTransform& item = rt(root, "Panel/Item");
  EXPECT_EQ(item.transform().localPosition().xy(), (Vec2{-80, 20}));
  item.transform().setLocalPosition({-70, 0, 0});  // a tween writing the local position
  EXPECT_EQ(item.anchoredPosition(), (Vec2{30, -50}));
  rt(root, "Panel").setSizeDelta({300, 100});  // and the parent then grows
  EXPECT_EQ(item.anchoredPosition(), (Vec2{30, -50}));
  EXPECT_EQ(item.transform().localPosition().xy(), (Vec2{-120, 0}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalPlacementAndRereadsTheAnchoredPosition) {
  auto root = canvas(ui_testing::UiTest::box("A", 0, 0, 200, 200, "") + "," +
                     R"({"name": "B", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                         "sizeDelta": [100, 100]}]})");
  RectTransform& a = rt(root, "A");
  RectTransform& b = rt(root, "B");
  b.transform().setParent(&a.transform(), false);
  b.setAnchoredPosition({0, 0});
  // Anchored at A's bottom-left corner.
  EXPECT_EQ(b.transform().localPosition().xy(), (Vec2{-100, -100}));
}

TEST_F(RectTransformTest, ATemplatePlacedByPositionAloneKeepsItThroughACopy) {
  auto t = templateFrom(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Item", "position": [12, 34], "components": [{"type": "RectTransform"}]}]})");
  auto copy = instantiate(*t);
  auto& item = *copy->transform().find("Item")->gameObject().getComponent<RectTransform>();
  EXPECT_EQ(item.transform().localPosition().xy(), (Vec2{12, 34}));
  EXPECT_EQ(item.anchoredPosition(), (Vec2{12, 34}));
  auto second = instantiate(*copy);
  EXPECT_EQ(second->transform().find("Item")->localPosition().xy(), (Vec2{12, 34}));
}

// A child with neither anchored position nor position sits on its anchors: stretched, it fills
// its parent whatever the parent's pivot (a button's label in a corner-pinned button).
TEST_F(RectTransformTest, AStretchedChildWithoutAPositionFillsItsParent) {
  auto root = canvas(R"({"name": "Button", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
      "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [180, 80], "anchoredPosition": [-30, -30]}],
    "children": [{"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [0, 0]}]}]})");
  auto parent = rt(root, "Button").worldCorners();
  auto child = rt(root, "Button/Text").worldCorners();
  for (int i = 0; i < 4; ++i) expectNear(child[i], parent[i], "label corner");
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForStretch) {
  auto root = canvas(ui_testing::UiTest::box("Panel", 0, 0, 200, 100, "",
      R"({"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1]}]})"));
  RectTransform& bar = rt(root, "Panel/Bar");
  bar.setSizeWithCurrentAnchors(RectAxis::Horizontal, 150);
  bar.setSizeWithCurrentAnchors(RectAxis::Vertical, 40);
  EXPECT_EQ(bar.size(), (Vec2{150, 40}));
  EXPECT_EQ(bar.sizeDelta(), (Vec2{50, -60}));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoLocalSpace) {
  auto root = canvas(ui_testing::UiTest::box("Panel", 100, 50, 200, 100, ""));
  RectTransform& p = rt(root, "Panel");
  Vec2 local;
  ASSERT_TRUE(p.screenPointToLocal(ui_testing::at(110, 40), local));
  EXPECT_EQ(local, (Vec2{10, -10}));
  EXPECT_TRUE(p.containsScreenPoint(ui_testing::at(199, 99)));
  EXPECT_FALSE(p.containsScreenPoint(ui_testing::at(201, 50)));
}

}  // namespace
