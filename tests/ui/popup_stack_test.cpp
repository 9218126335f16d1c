/*
 * Opens and closes popups on one stack and checks the canvas orders it assigns and the order it
 * publishes. A new popup sorts 10 above the current top, or at 10 on an empty stack. The published
 * value is the top popup's order minus 10, or 0 when none is open, and it is sent on each Show and
 * Hide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "support/engine_fixture.h"
#include "ui/uni_popup.h"
#include "ui/uni_popup_base.h"

using namespace Forgeline::UniUI;

namespace {

class PopupStackTest : public testing_support::EngineTest {
 protected:
  // Popups start inactive, so an active one later was activated by the stack.
  UniPopupBase& popup(const char* name) {
    auto go = spawn(std::string(R"({"name": ")") + name + R"(", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "overrideSorting": true},
        {"type": "UniPopupBase"}]})");
    auto* p = go->getComponent<UniPopupBase>();
    p->canvas = engine::Ref<engine::Canvas>(go->getComponent<engine::Canvas>());
    return *p;
  }
  void watch() {
    stack.SortingOrder().Subscribe(Flowlet::makeObserver<int>([this](int v) { published.push_back(v); }));
  }
  UniPopup stack;
  std::vector<int> published;
};

TEST_F(PopupStackTest, OrdersTenApartAndThePublishedOrdersOnShowAndHide) {
  auto &a = popup("A"), &b = popup("B"), &c = popup("C");
  watch();
  // Nothing is published before the first Show, so watch receives no initial value.
  EXPECT_FALSE(stack.SortingOrder().HasValue());
  stack.Show(a);
  stack.Show(b);
  stack.Show(c);
  EXPECT_EQ(a.Canvas()->sortingOrder, 10);
  EXPECT_EQ(b.Canvas()->sortingOrder, 20);
  EXPECT_EQ(c.Canvas()->sortingOrder, 30);
  EXPECT_TRUE(c.gameObject().activeSelf());
  stack.Hide();
  EXPECT_FALSE(c.gameObject().activeSelf());
  stack.Hide();
  stack.Hide();
  // Three shows publish 0, 10, 20; closing C leaves B on top (20 - 10), then A (10 - 10), then
  // none.
  EXPECT_EQ(published, (std::vector<int>{0, 10, 20, 10, 0, 0}));
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_EQ(c.Canvas()->sortingOrder, 30);  // a closed popup keeps its last order

  stack.Hide();  // nothing open: closes nothing, publishes 0
  EXPECT_EQ(published.back(), 0);
  EXPECT_EQ(stack.Count(), 0);
}

TEST_F(PopupStackTest, ShowClosingSomeOrAllAndHasPoup) {
  auto &a = popup("A"), &b = popup("B"), &c = popup("C");
  stack.Show(a);
  stack.Show(b);
  // Asking for more than are open closes what there is.
  stack.Show(c, 5);  // closes both, top first
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(c.Canvas()->sortingOrder, 10);
  EXPECT_FALSE(stack.HasPoup(a));
  EXPECT_TRUE(stack.HasPoup(c));
  // A count of 0 closes nothing, so A lands above C: 10 + 10.
  stack.Show(a, 0);
  EXPECT_EQ(a.Canvas()->sortingOrder, 20);
  stack.ShowAndHideAll(b);
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(b.Canvas()->sortingOrder, 10);
  stack.HideAll();
  EXPECT_FALSE(stack.HasPoup(b));
  EXPECT_EQ(stack.SortingOrder().Value(), 0);

  // The order follows the canvases: on top of a popup whose order is 40 comes 50.
  stack.Show(a);
  a.Canvas()->sortingOrder = 40;
  stack.Show(b);
  EXPECT_EQ(b.Canvas()->sortingOrder, 50);
  stack.Show(c);
  stack.Hide();
  EXPECT_EQ(stack.SortingOrder().Value(), 40);  // the second's order minus 10
}

TEST_F(PopupStackTest, ADestroyedPopupLeavesTheStack) {
  auto &a = popup("A"), &b = popup("B");
  stack.Show(a);
  stack.Show(b);
  // B is destroyed without Hide; only A at 10 counts, so C gets 20.
  engine::destroyImmediate(b.gameObject());
  EXPECT_EQ(stack.Count(), 1);
  auto& c = popup("C");
  stack.Show(c);
  EXPECT_EQ(c.Canvas()->sortingOrder, 20);
}

}  // namespace
