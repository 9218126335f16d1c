/*
 * Drives a toggle, slider, scrollbar, dropdown and grid layout with pointer scripts and direct
 * setters, then checks their values, their notifications and the rectangles they write into other
 * nodes. Each widget is built from JSON, where a "ref" names the node with the same "id", and
 * find() fetches its components by path. play() returns after the script's last frame has been
 * stepped, so results can be read right away. Listeners append to local vectors, which shows both
 * the values and how often they were sent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;
using ui_testing::at;

namespace {

class WidgetsTest : public ui_testing::UiTest {
 protected:
  // The path must lead to an existing node, since the result of the lookup is dereferenced at
  // once.
  template <class T>
  T* find(const Ref<GameObject>& root, const char* path) {
    return root->transform().find(path)->gameObject().template getComponent<T>();
  }
};

TEST_F(WidgetsTest, AToggleFlipsOnClickAndShowsItsMark) {
  auto root = canvas(box("T", 0, 0, 100, 100, R"({"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": {"ref": "mark"}})",
                         R"({"name": "Mark", "id": "mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]})"));
  auto* t = find<Toggle>(root, "T");
  auto* mark = find<Image>(root, "T/Mark");
  std::vector<bool> seen;
  t->onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  // The mark is hidden from the start, before any click, because "isOn" is false in the JSON.
  EXPECT_FALSE(mark->enabled());
  // Two separate clicks, three frames apart: the first turns the toggle on, the second off again.
  play(InputScript().tap(0, at(0, 0)).tap(3, at(0, 0)));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // The silent setter still has to update the mark; only the listener is left out, so the count
  // below stays at 2.
  t->setIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->enabled());
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetsTest, ASliderFollowsThePressAndTheDragAlongItsTrack) {
  auto root = canvas(box("S", 0, 0, 200, 20, R"({"type": "Image"}, {"type": "Slider", "minValue": 10, "maxValue": 20,
                           "fillRect": {"ref": "fill"}, "handleRect": {"ref": "handle"}})",
                         R"({"name": "Fill", "id": "fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                             "anchorMax": [0, 1], "sizeDelta": [0, 0]}]},
                            {"name": "Handle", "id": "handle", "components": [{"type": "RectTransform", "sizeDelta": [10, 0]}]})"));
  auto* s = find<Slider>(root, "S");
  std::vector<float> values;
  s->onValueChanged.addListener([&](float v) { values.push_back(v); });
  // The track is the slider's own 200-pixel rectangle: x -100..100 from the centre.
  play(InputScript().press(0, at(-50, 0)).move(1, at(50, 0)).move(2, at(300, 0)).release(3, at(300, 0)));
  // Pressing at -50 is 50 of 200 pixels along: 10 + 0.25 * 10 = 12.5. Then 150 of 200 gives 17.5,
  // and 300 lies past the end and is clamped to 20. The release changes nothing and sends no
  // fourth value.
  EXPECT_EQ(values, (std::vector<float>{12.5f, 17.5f, 20}));
  EXPECT_EQ(find<RectTransform>(root, "S/Fill")->anchorMax(), (Vec2{1, 1}));
  s->wholeNumbers = true;
  s->setValue(13.4f);
  EXPECT_EQ(s->value(), 13);
  // (13 - 10) / (20 - 10) = 0.3 of the track.
  EXPECT_NEAR(find<RectTransform>(root, "S/Handle")->anchorMin().x, 0.3f, 1e-5f);
  s->direction = SlideDirection::RightToLeft;
  // A quarter is 12.5, which whole numbers round up to 13. The value was 13 already, so the
  // anchors have to follow the new direction even though the value stays the same. Reversed, the
  // fill runs from 1 - 0.3 = 0.7 to the right edge.
  s->setNormalizedValue(0.25f);
  EXPECT_NEAR(find<RectTransform>(root, "S/Fill")->anchorMin().x, 0.7f, 1e-5f);  // 13 of 10..20, reversed
}

TEST_F(WidgetsTest, AScrollbarDragsItsHandleAndPagesFromTheTrack) {
  auto root = canvas(box("B", 0, 0, 20, 400, R"({"type": "Image"}, {"type": "Scrollbar", "direction": "BottomToTop",
                           "size": 0.25, "handleRect": {"ref": "h"}})",
                         R"({"name": "H", "id": "h", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"}]})"));
  auto* b = find<Scrollbar>(root, "B");
  // The handle covers the bottom quarter: y -200..-100. Pressing above it pages up by one handle.
  play(InputScript().tap(0, at(0, 100)));
  // The handle is 100 of 400 pixels and leaves 300 of free travel, so one page of 100 pixels is a
  // third of the value range.
  EXPECT_NEAR(b->value(), 1.f / 3, 1e-4f);
  // Dragging the handle by 150 pixels moves it half of its free 300-pixel travel.
  b->setValue(0);
  // The press at -150 lands in the middle of the handle, so it starts a drag; on the bare track it
  // would page instead.
  play(InputScript().drag(0, 3, at(0, -150), at(0, 0)));
  EXPECT_NEAR(b->value(), 0.5f, 1e-4f);
  // Three steps allow 0, 0.5 and 1, and 0.7 is nearest to 0.5.
  b->numberOfSteps = 3;
  b->setValue(0.7f);
  EXPECT_EQ(b->value(), 0.5f);
}

TEST_F(WidgetsTest, ADropdownListsItsOptionsAndTakesTheChoice) {
  // The template is inactive and holds a single item with a toggle and a label, the pattern for
  // the three options. "Under" covers y -300..-100, so the open list overlaps it.
  auto root = canvas(box("D", 0, 0, 300, 60, R"({"type": "Image"}, {"type": "Dropdown", "templateRect": {"ref": "tmpl"},
                           "captionText": {"ref": "caption"}, "itemText": {"ref": "itemLabel"},
                           "options": [{"text": "English"}, {"text": "中文"}, {"text": "Español"}]})",
      R"({"name": "Caption", "id": "caption", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
         {"name": "Template", "id": "tmpl", "active": false, "components": [{"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 150], "anchoredPosition": [0, 0]},
            {"type": "Image"}],
          "children": [{"name": "Item", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "pivot": [0.5, 1], "sizeDelta": [0, 50], "anchoredPosition": [0, 0]}, {"type": "Image"}, {"type": "Toggle"}],
            "children": [{"name": "Label", "id": "itemLabel", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]})") +
      "," + box("Under", 0, -200, 300, 200, R"({"type": "Image"}, {"type": "Button"})"));
  auto* d = find<Dropdown>(root, "D");
  auto* caption = find<Label>(root, "D/Caption");
  // The caption shows the first option without any input.
  EXPECT_EQ(caption->text(), "English");
  int underClicks = 0;
  find<Button>(root, "Under")->onClick.addListener([&] { ++underClicks; });
  std::vector<int> chosen;
  d->onValueChanged.addListener([&](int v) { chosen.push_back(v); });

  play(InputScript().tap(0, at(0, 0)));
  // Fatal on failure, because the list is dereferenced next.
  ASSERT_TRUE(d->isExpanded());
  GameObject* list = d->openList();
  // Items are named by index and text, and only the current choice has its toggle on.
  EXPECT_EQ(list->transform().find("Item 1: 中文")->gameObject().getComponent<Toggle>()->isOn(), false);
  EXPECT_EQ(list->transform().find("Item 0: English")->gameObject().getComponent<Toggle>()->isOn(), true);
  // The list hangs below the dropdown (y -30 down), 50 pixels an item, above the button below it.
  play(InputScript().tap(0, at(0, -30 - 75)));
  EXPECT_FALSE(d->isExpanded());
  // One notification, carrying the option's index. The tap at y -105 hits the second item, which
  // spans -80..-130, and also lies over "Under", whose click count must stay at 0.
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(caption->text(), "中文");
  EXPECT_EQ(underClicks, 0);
  // Opened again, a press elsewhere only closes it: the blocker takes it.
  play(InputScript().tap(0, at(0, 0)));
  play(InputScript().tap(0, at(300, 500)));
  EXPECT_FALSE(d->isExpanded());
  // Still the single entry from before: closing without a choice notifies nobody.
  EXPECT_EQ(chosen, std::vector<int>{1});
  // The dropdown already counts as closed; one more frame passes before its list node must be gone
  // from the tree.
  frames(1);
  EXPECT_EQ(root->transform().find("D/Dropdown List"), nullptr);
  play(InputScript().tap(0, at(0, 0)));  // left open when the scene ends
  EXPECT_TRUE(d->isExpanded());
}

TEST_F(WidgetsTest, GridLayoutPlacesCellsFromItsStartCorner) {
  struct Row {
    const char* corner;
    const char* axis;
    const char* constraint;
    int count;
    Vec2 third;  // anchored top-left of the third child (x right, y down from the top-left)
  };
  // A 330 x 330 grid, cells 100 x 100 with 10 spacing and 5 padding: three fit each way.
  std::vector<Row> rows = {
      {"UpperLeft", "Horizontal", "Flexible", 0, {225, 5}},
      {"UpperLeft", "Vertical", "Flexible", 0, {5, 225}},
      {"UpperRight", "Horizontal", "Flexible", 0, {5, 5}},
      {"LowerLeft", "Horizontal", "FixedColumnCount", 2, {5, 5}},
      {"UpperLeft", "Horizontal", "FixedColumnCount", 2, {5, 115}},
      {"LowerRight", "Vertical", "FixedRowCount", 2, {5, 115}},
  };
  // Cells repeat every 110 pixels, so a column or row starts at 5, 115 or 225. From the upper
  // right the third of three columns is the leftmost, at 5. With two columns from the lower left,
  // the third child opens the second row from the bottom, at y 5. Counting the ignored child would
  // make three rows there and move it to 115.
  for (const auto& r : rows) {
    auto root = canvas(box("G", 0, 0, 330, 330, std::string(R"({"type": "GridLayoutGroup", "cellSize": [100, 100],
        "spacing": [10, 10], "padding": {"left": 5, "right": 5, "top": 5, "bottom": 5}, "startCorner": ")") + r.corner +
        R"(", "startAxis": ")" + r.axis + R"(", "constraint": ")" + r.constraint + R"(", "constraintCount": )" +
        std::to_string(r.count) + "}",
        R"({"name": "a", "components": [{"type": "RectTransform"}]}, {"name": "b", "components": [{"type": "RectTransform"}]},
           {"name": "c", "components": [{"type": "RectTransform"}]},
           {"name": "skip", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "ignoreLayout": true}]},
           {"name": "d", "components": [{"type": "RectTransform"}]})"));
    // Gives the layout a frame to run before the cells are read.
    frames(1);
    auto* c = find<RectTransform>(root, "G/c");
    EXPECT_EQ(c->size(), (Vec2{100, 100}));
    // anchored position of a top-left-anchored, centre-pivoted cell: corner + (50, -50).
    Vec2 topLeft = c->anchoredPosition() - Vec2{50, -50};
    // Anchored y grows upwards while the table counts down from the top, hence the sign change.
    EXPECT_EQ((Vec2{topLeft.x, -topLeft.y}), r.third) << r.corner << " " << r.axis << " " << r.constraint;
    EXPECT_EQ(find<RectTransform>(root, "G/skip")->size(), (Vec2{100, 100}));  // untouched default
    // Each row builds its own canvas; the finished one is switched off so that it is not active
    // during the next pass.
    root->setActive(false);
  }
}

TEST_F(WidgetsTest, GridPreferredSizeAndAlignment) {
  auto root = canvas(box("G", 0, 0, 400, 400, R"({"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 10],
      "constraint": "FixedColumnCount", "constraintCount": 2, "childAlignment": "MiddleCenter"})",
      R"({"name": "a", "components": [{"type": "RectTransform"}]}, {"name": "b", "components": [{"type": "RectTransform"}]},
         {"name": "c", "components": [{"type": "RectTransform"}]})"));
  auto* g = find<GridLayoutGroup>(root, "G");
  // Three children in two columns need two rows: 2 * 100 + 10 wide and 2 * 50 + 10 high.
  EXPECT_EQ(g->preferredSize(), (Vec2{210, 110}));
  // A 210 x 110 block centred in 400 x 400: starts 95 in and 145 down.
  auto* a = find<RectTransform>(root, "G/a");
  // The margins are (400 - 210) / 2 = 95 and (400 - 110) / 2 = 145; half a cell, 50 and 25, leads
  // on to the pivot.
  EXPECT_EQ(a->anchoredPosition(), (Vec2{95 + 50, -145 - 25}));
  // A hidden child gives up its cell, so "c" moves from the second row into the second column of
  // the first.
  find<RectTransform>(root, "G/b")->gameObject().setActive(false);  // the grid closes up next frame
  frames(1);
  // Two cells in one row: a 210 x 50 block, 175 down.
  EXPECT_EQ(find<RectTransform>(root, "G/c")->anchoredPosition(), (Vec2{95 + 110 + 50, -175 - 25}));
}

}  // namespace
