/*
 * Scrolls lists far larger than their cell pool and checks that the cells are reused without gaps,
 * repeats or misplaced items. list() builds the scene, fills the data and initializes the
 * scroller; scrollBy() moves the content and runs a frame, in which cells that left one end are
 * moved to the other and bound to new items. expectContiguous() then checks the whole pool against
 * the range that CurrentItemCount implies. The tests apply this to vertical, horizontal and grid
 * lists, in both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/cell_view.h"
#include "ui/scroller.h"

using namespace Plimb::UI;

namespace {

// The tests read only the index a cell was bound to, so Refresh has nothing to draw.
class NumberCell : public CellView<int> {
  VG_COMPONENT(NumberCell)
 public:
  void Refresh() override {}
};
VG_REGISTER_COMPONENT(NumberCell);

class NumberList : public ScrollBaseController<int> {
  VG_COMPONENT(NumberList)
 public:
  int binds = 0;
  // The 64 differs from the prototype's 100 on purpose of no test here: ten pooled cells give a
  // content length of 1000, so the layout follows the prototype.
  float GetCellSize(Scroller&, int) override { return 64; }
  void SetCellView(ICellView* cell, int index) override {
    // Counting the binds lets a test show that scrolling caused no further ones.
    ++binds;
    if (auto* c = dynamic_cast<NumberCell*>(cell)) c->Initialized(index, index);
  }
  ICellView* GetCellView(Scroller&, int, int) override { return nullptr; }
};
VG_REGISTER_COMPONENT(NumberList);

class RecyclingListTest : public ui_testing::UiTest {
 protected:
  // A list 200 wide and 500 high over `count` items; cells 200 x 100 (a third as wide in a grid).
  Scroller& list(int count, const std::string& extra, int direction = 0) {
    // Direction 0 is vertical; any other value swaps width and height of the list and of the
    // prototype.
    const bool vertical = direction == 0;
    const std::string listSize = vertical ? "[200, 500]" : "[500, 200]";
    root_ = canvas(R"({"name": "List", "components": [{"type": "RectTransform", "sizeDelta": )" + listSize + R"(},
        {"type": "Image"}, {"type": "Scroller", "content": {"ref": "content"}, "prototypeCell": {"ref": "proto"},
         "movementType": "Unrestricted", "inertia": false, "selfInitialize": false, "direction": )" +
                   std::to_string(direction) + extra + R"(},
        {"type": "NumberList"}],
      "children": [
        {"name": "Content", "id": "content", "components": [{"type": "RectTransform", "sizeDelta": )" + listSize +
                   R"(}]},
        {"name": "Proto", "id": "proto", "components": [{"type": "RectTransform", "sizeDelta": )" +
                   std::string(vertical ? "[200, 100]" : "[100, 200]") + R"(}, {"type": "NumberCell"}]}]})");
    auto& go = root_->transform().find("List")->gameObject();
    auto* s = go.getComponent<Scroller>();
    data_ = go.getComponent<NumberList>();
    // The data goes in before Initialize, which the scene leaves to this code by turning
    // selfInitialize off.
    for (int i = 0; i < count; ++i) data_->data.Add(i);
    s->Initialize(*data_);
    frames(2);
    return *s;
  }
  engine::RectTransform& content() {
    return *engine::RectTransform::of(root_->transform().find("List/Content")->gameObject());
  }
  // Moves the content as a drag would and lets the list react in the frame's late update.
  void scrollBy(engine::Vec2 d) {
    content().setAnchoredPosition(content().anchoredPosition() + d);
    frames(1);
  }
  // The pool shows [cur - pool, cur), each once, every cell at the place of its item.
  void expectContiguous(const Recycle& r) {
    // The pool must not be empty, because the checks on the ends of the set below dereference its
    // first and last element.
    const int pool = static_cast<int>(r.Pool().size());
    std::set<int> shown;
    for (int i = 0; i < pool; ++i) {
      const int k = r.DataIndexOf(i);
      shown.insert(k);
      auto* cell = dynamic_cast<NumberCell*>(r.CachedCells()[i]);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->DataIndex(), k);
      const int seg = r.Segments();
      // With 14 items reached, a pool of 11 and 3 segments, the first shown item is 3, so the
      // first row is 1.
      const int firstRow = (r.CurrentItemCount() - pool) / seg;
      engine::Vec2 expected = r.SlotOf(k, r.Pool()[i]->anchoredPosition());
      EXPECT_NEAR(r.Pool()[i]->anchoredPosition().x, expected.x, 1e-3) << k;
      EXPECT_NEAR(r.Pool()[i]->anchoredPosition().y, expected.y, 1e-3) << k;
      EXPECT_GE(k / seg, firstRow);  // no item above the content origin
    }
    // As many different indexes as cells, with the first and last as expected, leaves no room for
    // a gap or a repeat.
    EXPECT_EQ(static_cast<int>(shown.size()), pool);
    EXPECT_EQ(*shown.begin(), r.CurrentItemCount() - pool);
    EXPECT_EQ(*shown.rbegin(), r.CurrentItemCount() - 1);
  }
  engine::Ref<engine::GameObject> root_;
  // Points into the current scene: list() sets it anew, and it is invalid once root_ is destroyed.
  NumberList* data_ = nullptr;
};

TEST_F(RecyclingListTest, AListOf230ItemsBindsThemAllAndBackWithAPoolOfTen) {
  auto& s = list(230, "");
  Recycle& r = *s.RecyclingSystem();
  ASSERT_EQ(r.Pool().size(), 10u);  // 1.5 viewports need 8 cells, the minimum asks for 10
  // A copy of the pool's entries, compared at the end to show that the same cells served the whole
  // trip.
  const auto cells = r.Pool();
  EXPECT_FALSE(root_->transform().find("List/Proto")->gameObject().activeSelf());
  std::set<int> seen;
  // The guard ends the loop if recycling stalls, so that the test fails on the count and does not
  // hang.
  for (int guard = 0; r.CurrentItemCount() < 230 && guard < 2000; ++guard) {
    scrollBy({0, 37});
    expectContiguous(r);
    for (int i = 0; i < 10; ++i) seen.insert(r.DataIndexOf(i));
  }
  EXPECT_EQ(r.CurrentItemCount(), 230);
  // 230 different indexes with 229 as the largest mean that every item was shown at some point.
  EXPECT_EQ(seen.size(), 230u);
  EXPECT_EQ(*seen.rbegin(), 229);
  for (int guard = 0; r.CurrentItemCount() > 10 && guard < 2000; ++guard) {
    // The way back uses another step size, so cells change ends at other offsets than on the way
    // out.
    scrollBy({0, -41});
    expectContiguous(r);
  }
  EXPECT_EQ(r.CurrentItemCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.DataIndexOf(i) >= 0 && r.DataIndexOf(i) < 10, true);
  EXPECT_EQ(r.Pool(), cells);  // no cell was created or destroyed
  EXPECT_EQ(content().sizeDelta().y, 1000);  // the content keeps the pool's length
}

TEST_F(RecyclingListTest, AFlingMovesEveryCellThatLeftInOnePassAndShiftsTheDragStart) {
  auto& s = list(230, "");
  Recycle& r = *s.RecyclingSystem();
  s.setContentStartPosition({0, 0});
  scrollBy({0, 640});
  expectContiguous(r);
  EXPECT_EQ(r.CurrentItemCount(), 15);  // five cells wholly above the widened viewport moved
  // Five cells of 100 moved to the end, and the content was set back by the same 500: 640 - 500 =
  // 140.
  EXPECT_NEAR(content().anchoredPosition().y, 140, 1e-3);
  EXPECT_NEAR(s.contentStartPosition().y, -500, 1e-3);  // moved by the same shift
}

TEST_F(RecyclingListTest, GridPassesKeepTheBoundCellsContiguous) {
  // Except for 12, these sizes do not divide by the 3 segments, so the pool begins or ends within
  // a row.
  for (int pool : {10, 11, 12, 13, 14}) {
    // Cells of a third of the width; a small coverage lets the minimum pool size decide.
    auto& s = list(100, R"(, "isGrid": true, "segments": 3, "minPoolCoverage": 0.1, "minPoolSize": )" +
                            std::to_string(pool));
    Recycle& r = *s.RecyclingSystem();
    ASSERT_EQ(static_cast<int>(r.Pool().size()), pool);
    expectContiguous(r);
    for (int guard = 0; r.CurrentItemCount() < 100 && guard < 2000; ++guard) {
      scrollBy({0, 23});
      expectContiguous(r);
    }
    EXPECT_EQ(r.CurrentItemCount(), 100) << pool;
    for (int guard = 0; r.CurrentItemCount() > static_cast<int>(r.Pool().size()) && guard < 2000; ++guard) {
      scrollBy({0, -29});
      expectContiguous(r);
    }
    // Back at the top the range starts at item 0 again, so the count equals the pool size.
    EXPECT_EQ(r.CurrentItemCount(), static_cast<int>(r.Pool().size())) << pool;
    engine::destroyImmediate(*root_);
  }
}

TEST_F(RecyclingListTest, AHorizontalListRecyclesTowardTheLeft) {
  auto& s = list(50, "", 1);
  Recycle& r = *s.RecyclingSystem();
  ASSERT_EQ(r.Pool().size(), 10u);
  for (int guard = 0; r.CurrentItemCount() < 50 && guard < 2000; ++guard) {
    // In a horizontal list, moving the content to negative x brings up the later items.
    scrollBy({-31, 0});
    expectContiguous(r);
  }
  EXPECT_EQ(r.CurrentItemCount(), 50);
  for (int guard = 0; r.CurrentItemCount() > 10 && guard < 2000; ++guard) {
    scrollBy({33, 0});
    expectContiguous(r);
  }
  EXPECT_EQ(r.CurrentItemCount(), 10);
}

TEST_F(RecyclingListTest, EmptyAndShortSourcesNeverRecycle) {
  auto& empty = list(0, "");
  EXPECT_TRUE(empty.RecyclingSystem()->Pool().empty());
  EXPECT_EQ(content().sizeDelta().y, 0);
  // With no cells there is nothing to move, so the reported shift is zero.
  EXPECT_EQ(empty.RecyclingSystem()->OnValueChangedListener({0, 50}), (engine::Vec2{0, 0}));
  engine::destroyImmediate(*root_);

  auto& few = list(4, "");
  Recycle& r = *few.RecyclingSystem();
  // Four items give four cells, although the minimum pool size asks for ten.
  EXPECT_EQ(r.Pool().size(), 4u);
  const int binds = data_->binds;
  for (int i = 0; i < 20; ++i) scrollBy({0, 60});
  // Twice as many steps back carry the content 1200 past its origin, so both ends are tried
  // without a single new bind.
  for (int i = 0; i < 40; ++i) scrollBy({0, -60});
  EXPECT_EQ(data_->binds, binds);
}

TEST_F(RecyclingListTest, ReloadRebuildsThePoolFromTheStart) {
  auto& s = list(30, "");
  scrollBy({0, 350});
  EXPECT_GT(s.RecyclingSystem()->CurrentItemCount(), 10);
  s.ReloadData();
  // The content returns to its origin at once; the rebuilt pool is checked after two more frames.
  EXPECT_EQ(content().anchoredPosition(), (engine::Vec2{0, 0}));
  frames(2);
  EXPECT_EQ(s.RecyclingSystem()->CurrentItemCount(), 10);
  expectContiguous(*s.RecyclingSystem());
}

}  // namespace
