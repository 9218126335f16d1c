/*
 * Checks the helpers that measure and place interface elements, using the corner positions they
 * end up with. Elements are built with known sizes, then stretched, copied, centred or given
 * another pivot. Comparing corners, and not just the stored fields, shows whether anchors, pivot,
 * scale and position still agree with one another.
 */
#include <gtest/gtest.h>

#include "foundation/plimb_util_ui.h"
#include "support/engine_fixture.h"

namespace U = Plimb::Common::Util;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

class PlimbUtilUiTest : public testing_support::EngineTest {
 protected:
  // The local handle ends with this function, but the object stays in the scene, so the returned
  // reference remains usable in the test.
  RectTransform& element(const char* name, engine::Transform* parent = nullptr) {
    auto go = parent ? GameObject::create(name, *parent) : GameObject::create(name);
    return go->addComponent<RectTransform>();
  }
};

TEST_F(PlimbUtilUiTest, CornersOfAnUnrotatedElement) {
  RectTransform& r = element("r");
  // With the pivot in the minimum corner, the anchored position is that corner, and the maximum is
  // 10 + 100 and 20 + 50.
  r.setPivot({0, 0});
  r.setSizeDelta({100, 50});
  r.setAnchoredPosition({10, 20});
  EXPECT_FLOAT_EQ(U::MinCornerX(r), 10);
  EXPECT_FLOAT_EQ(U::MaxCornerX(r), 110);
  EXPECT_FLOAT_EQ(U::MinCornerY(r), 20);
  EXPECT_FLOAT_EQ(U::MaxCornerY(r), 70);
  auto c = U::GetCorners(r);
  EXPECT_EQ(c[1], (Vec3{10, 70, 0}));  // top-left
  EXPECT_EQ(c[3], (Vec3{110, 20, 0}));  // bottom-right
}

TEST_F(PlimbUtilUiTest, SettersAndPivot) {
  RectTransform& parent = element("parent");
  parent.setSizeDelta({200, 100});
  RectTransform& child = element("child", &parent.transform());
  child.transform().setLocalScale({3, 3, 1});
  child.setSizeDelta({40, 20});
  child.setAnchoredPosition({5, 5});
  // The scale of 3 must be reset too, or the stretched element would overshoot its parent.
  U::FullScreen(child, true);
  EXPECT_EQ(child.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(child.anchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(child.anchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(child.size(), (Vec2{200, 100}));
  EXPECT_EQ(U::MinCornerX(child), U::MinCornerX(parent));

  RectTransform& other = element("other", &parent.transform());
  // The first argument is the one that is changed.
  U::Copy(other, child);
  EXPECT_EQ(other.size(), (Vec2{200, 100}));
  U::Center(other, false);
  EXPECT_EQ(other.size(), (Vec2{0, 0}));

  RectTransform& moved = element("moved");
  moved.setSizeDelta({100, 40});
  moved.setAnchoredPosition({30, 30});
  auto before = U::GetCorners(moved);
  // A new pivot alone would shift the corners by the pivot change times the size, so the position
  // has to be corrected with it.
  U::SetPivot(&moved, {0, 1});
  EXPECT_EQ(moved.pivot(), (Vec2{0, 1}));
  auto after = U::GetCorners(moved);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;  // the element stays put
  // A null element is accepted and ignored; returning normally is the whole check.
  U::SetPivot(nullptr, {0, 0});
}

}  // namespace
