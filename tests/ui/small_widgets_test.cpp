/*
 * Spawns small UI components from JSON, advances them through frames() and checks what ends up on
 * the label, image or slot. The counter tests share a fixture that samples the label tick by tick,
 * so whole sequences of shown values can be compared. The drag test plays scripted pointer input
 * and works on static DragAndDrop state, which outlives a test and has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/draggable_item.h"
#include "ui/image_clamp.h"
#include "ui/slotable.h"
#include "ui/text_counter.h"

using namespace Forgeline::UniUI;

namespace {

class TextCounterTest : public ui_testing::UiTest {
 protected:
  // `fields` is pasted straight after the text reference, so it must begin with a comma, as in `,
  // "fps": 0`. The reference "c" is the object's own id: counter and label sit on the same object.
  TextCounter& counter(const std::string& fields = "") {
    auto go = spawn(R"({"name": "C", "id": "c", "components": [{"type": "RectTransform"}, {"type": "Label"},
        {"type": "TextCounter", "text": {"ref": "c"})" + fields + "}]}");
    frames(1, kTick);
    return *go->getComponent<TextCounter>();
  }
  // The label after each of `n` ticks of 1/16 s.
  std::vector<std::string> ticks(TextCounter& c, int n) {
    // The label is sampled before the first tick, so the result has n + 1 entries and entry i is
    // the text after i ticks.
    std::vector<std::string> out{c.Text()->text()};
    for (int i = 0; i < n; ++i) {
      frames(1, kTick);
      out.push_back(c.Text()->text());
    }
    return out;
  }
  static constexpr float kTick = 0.0625f;
};

TEST_F(TextCounterTest, CountsInVisibleSteps) {
  auto& c = counter();
  c.Initialize(0);
  c.Jump(100);
  // 100 / 16 truncates to 6, so entries 0 to 15 climb from 6 to 96, and the last tick closes the
  // remaining 4 instead of showing 102.
  const auto shown = ticks(c, 16);
  EXPECT_EQ(shown.front(), "6");  // the first step at once
  EXPECT_EQ(shown[1], "12");
  EXPECT_EQ(shown[15], "96");
  EXPECT_EQ(shown[16], "100");

  c.Initialize(10);
  c.Decrease(5);  // -5 / 16 truncates to 0: steps of -1, stopping at the target
  EXPECT_EQ(ticks(c, 6), (std::vector<std::string>{"9", "8", "7", "6", "5", "5", "5"}));

  c.Jump(5);  // the value already shown: one more for a tick, then the value again
  EXPECT_EQ(ticks(c, 2), (std::vector<std::string>{"6", "5", "5"}));
}

TEST_F(TextCounterTest, ANewCountStartsFromThePreviousTargetAndFormats) {
  auto& c = counter(R"(, "format": "x{0}")");
  c.Initialize(0);
  c.Increase(5);
  frames(1, kTick);
  c.Increase(5);  // from 5, not from what is on screen
  EXPECT_EQ(c.Text()->text(), "x6");
  // Four ticks take x6 to x10; the other four show that the count then stays there.
  ticks(c, 8);
  EXPECT_EQ(c.Text()->text(), "x10");
  EXPECT_EQ(c.Value(), 10);
}

TEST_F(TextCounterTest, FewerThanOneStepStillCountsToTheTarget) {
  // fps times duration gives 0 steps here and 16 * 0.01 = 0.16 below. Both are less than one whole
  // step, which would leave nothing to divide the distance by.
  auto& c = counter(R"(, "fps": 0, "duration": 0.5)");
  c.Initialize(3);
  c.Jump(40);
  frames(3, kTick);
  EXPECT_EQ(c.Text()->text(), "40");
  auto& d = counter(R"(, "fps": 16, "duration": 0.01)");
  d.Initialize(0);
  d.Jump(7);
  frames(2, kTick);
  EXPECT_EQ(d.Text()->text(), "7");
}

TEST_F(TextCounterTest, DestroyingTheLabelEndsTheCount) {
  auto& c = counter();
  c.Initialize(0);
  c.Jump(100);
  EXPECT_TRUE(c.Counting());
  // The label goes together with the counter, and `c` dangles from here on, so nothing below may
  // read it. The test passes if the remaining frames run without a crash.
  engine::destroyImmediate(c.gameObject());
  frames(20, kTick);
  SUCCEED();
}

using ImageClampTest = ui_testing::UiTest;

TEST_F(ImageClampTest, MovesTheTextureRectangleEachFrame) {
  struct Row {
    const char* direction;
    float dx, dy;
  };
  // Four frames of 0.25 s make one second, so speed 2 shifts the rectangle by 2. The rectangle
  // moves against the named direction: Left raises x, Up lowers y.
  for (Row r : {Row{"Left", 1, 0}, Row{"Right", -1, 0}, Row{"Up", 0, -1}, Row{"Down", 0, 1}}) {
    auto go = spawn(std::string(R"({"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
        {"type": "ImageClamp", "speed": 2, "eDirection": ")") + r.direction + R"("}]})");
    frames(4, 0.25f);
    auto uv = go->getComponent<engine::RawImage>()->getUvRect();
    EXPECT_FLOAT_EQ(uv.x, r.dx * 2) << r.direction;
    EXPECT_FLOAT_EQ(uv.y, r.dy * 2) << r.direction;
    EXPECT_FLOAT_EQ(uv.width, 1);
  }
}

class DragAndDropTest : public ui_testing::UiTest {
 protected:
  // enableDrag is static and the test ends with it false; without this reset, later tests in the
  // same process could not start a drag.
  void TearDown() override {
    DragAndDrop::enableDrag = true;
    UiTest::TearDown();
  }
};

TEST_F(DragAndDropTest, SlotsLetThePointerThroughDuringADragAndADroppedItemCanBeDraggedAgain) {
  auto root = canvas(box("Slot", 0, 300, 120, 120, R"({"type": "Image"}, {"type": "Slotable"})",
                         box("Held", 0, 0, 100, 100, R"({"type": "Image"}, {"type": "DraggableItem"})")) +
                     "," + box("Loose", 0, -300, 100, 100, R"({"type": "Image"}, {"type": "DraggableItem"})"));
  frames(1);
  auto& heldObject = root->transform().find("Slot/Held")->gameObject();
  auto* held = heldObject.getComponent<DraggableItem>();
  // The JSON gives DraggableItem no image, so the test links it by hand before any drag.
  held->image = engine::Ref<engine::Image>(heldObject.getComponent<engine::Image>());
  auto& looseObject = root->transform().find("Loose")->gameObject();
  auto* loose = looseObject.getComponent<DraggableItem>();
  auto* looseImage = looseObject.getComponent<engine::Image>();
  loose->image = engine::Ref<engine::Image>(looseImage);
  auto* slot = root->transform().find("Slot")->gameObject().getComponent<Slotable>();
  // The slot holds its child without an AddItem call. This assertion can return early, so it
  // stands before the handlers that capture `events` are registered.
  ASSERT_EQ(slot->Item(), held);

  std::vector<std::string> events;
  // Both handlers hold a reference to the local `events`, so they must be removed before the test
  // returns.
  auto s = DragAndDrop::AddOnStartDragItem([&](IDraggable&) { events.push_back("start"); });
  auto e = DragAndDrop::AddOnEndDragItem([&](IDraggable&) { events.push_back("end"); });

  // The first three frames stop in the middle of this drag, and the next six run past its release.
  input().play(engine::InputScript().drag(0, 6, ui_testing::at(0, -300), ui_testing::at(200, -100)));
  frames(3);
  EXPECT_EQ(DragAndDrop::dragItem, loose);
  EXPECT_FALSE(heldObject.getComponent<engine::Image>()->raycastTarget);  // the slot's item lets the pointer through
  EXPECT_FALSE(looseImage->raycastTarget);
  frames(6);
  EXPECT_EQ(DragAndDrop::dragItem, nullptr);
  EXPECT_TRUE(heldObject.getComponent<engine::Image>()->raycastTarget);
  EXPECT_TRUE(looseImage->raycastTarget);  // dropped outside a slot, it takes the pointer again
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));

  input().play(engine::InputScript().drag(0, 6, ui_testing::at(0, -300), ui_testing::at(200, -100)));
  frames(3);
  EXPECT_EQ(DragAndDrop::dragItem, loose);  // dragged again
  frames(6);

  DragAndDrop::enableDrag = false;
  // Also discards the start and end of the second drag, so the list below belongs to the third
  // alone.
  events.clear();
  input().play(engine::InputScript().drag(0, 6, ui_testing::at(0, -300), ui_testing::at(200, -100)));
  frames(9);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));  // no start, but the end still clears
  EXPECT_EQ(DragAndDrop::dragItem, nullptr);

  // After the next frame `held` and `heldObject` refer to a destroyed object and must not be used.
  slot->AddItem(loose);  // placing destroys the held item
  frames(1);
  EXPECT_EQ(slot->Item(), nullptr);
  EXPECT_EQ(root->transform().find("Slot/Held"), nullptr);
  DragAndDrop::RemoveOnStartDragItem(s);
  DragAndDrop::RemoveOnEndDragItem(e);
}

}  // namespace
