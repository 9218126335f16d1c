/*
 * Checks which object a pointer reaches and which events it gets, in which order. Recorder
 * components append a short text to one shared log for each event, and the tests compare that log
 * after playing a script of presses, moves and releases. Positions from at() are offsets from the
 * screen centre, while the events carry screen pixels: at(-200, 0) has x = 360 - 200 = 160.
 * Reading the log empties it, so each check sees just the events since the one before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/pointer_handlers.h"
#include "ui_fixture.h"

using namespace engine;
using ui_testing::at;

namespace {

// Global because the recorders are created from JSON by type name, so the tests have no handle on
// them to read from. SetUp clears it, or entries would carry over between tests.
std::vector<std::string> g_log;

// Logs every pointer event it gets as "<label>.<event>".
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerClickHandler {
  VG_COMPONENT(PointerRecorder)
 public:
  std::string label = "r";
  void visit(FieldVisitor& v) override { field(v, "label", label); }
  void onPointerDown(const PointerEvent&) override { g_log.push_back(label + ".down"); }
  void onPointerUp(const PointerEvent&) override { g_log.push_back(label + ".up"); }
  void onPointerEnter(const PointerEvent&) override { g_log.push_back(label + ".enter"); }
  void onPointerExit(const PointerEvent&) override { g_log.push_back(label + ".exit"); }
  void onPointerClick(const PointerEvent&) override { g_log.push_back(label + ".click"); }
};
// Registration is what lets the JSON name this type; the label then comes in through visit.
VG_REGISTER_COMPONENT(PointerRecorder);

// Logs the x position in whole pixels, so that a test can tell where a drag began and which moves
// it reported.
class DragRecorder : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
  VG_COMPONENT(DragRecorder)
 public:
  void onBeginDrag(const PointerEvent& e) override { g_log.push_back("drag.begin@" + std::to_string(int(e.position.x))); }
  void onDrag(const PointerEvent& e) override { g_log.push_back("drag@" + std::to_string(int(e.position.x))); }
  void onEndDrag(const PointerEvent&) override { g_log.push_back("drag.end"); }
};
VG_REGISTER_COMPONENT(DragRecorder);

class DropRecorder : public Component, public DropHandler {
  VG_COMPONENT(DropRecorder)
 public:
  void onDrop(const PointerEvent&) override { g_log.push_back("drop"); }
};
VG_REGISTER_COMPONENT(DropRecorder);

// The Image gives the pointer something to hit. The recorder has no shape of its own and hears
// only of hits on its object or on a child below it.
std::string recorder(const std::string& label) {
  return R"({"type": "Image"}, {"type": "PointerRecorder", "label": ")" + label + R"("})";
}

class PointerEventsTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_log.clear();
  }
  // Hands out the log and leaves it empty in one step.
  std::vector<std::string> take() { return std::exchange(g_log, {}); }
  // Keeps the entries that end in the suffix, but goes through take(), so the others are gone as
  // well. Call it once per check.
  std::vector<std::string> only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& s : take())
      if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
    return out;
  }
};

TEST_F(PointerEventsTest, PressAndReleaseOnATargetClicksOnce) {
  canvas(box("a", 0, 0, 200, 100, recorder("a")));
  play(InputScript().press(0, at(10, 10)).move(1, at(20, 5)).release(2, at(20, 5)));
  // The pointer moves while held but stays on the target, which does not harm the click. There is
  // no exit at the end, since a mouse remains over the object after its release.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click"}));
}

TEST_F(PointerEventsTest, LeavingWhileHeldCancelsTheClickEvenWhenComingBack) {
  canvas(box("a", 0, 0, 200, 100, recorder("a")));
  play(InputScript().press(0, at(0, 0)).move(1, at(300, 0)).move(2, at(0, 0)).release(3, at(0, 0)));
  // The release still goes to the object that was pressed, so it can drop its pressed look. Only
  // the click is lost.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.enter", "a.down", "a.exit", "a.enter", "a.up"}));
}

TEST_F(PointerEventsTest, ReleasingOverAnotherObjectClicksNeither) {
  canvas(box("a", -200, 0, 100, 100, recorder("a")) + "," + box("b", 200, 0, 100, 100, recorder("b")));
  play(InputScript().drag(0, 3, at(-200, 0), at(200, 0)));
  // A click needs press and release on the same object; here "a" got the press and "b" lay under
  // the release. The tap that follows shows that "b" can be clicked.
  EXPECT_EQ(only(".click"), std::vector<std::string>{});
  play(InputScript().tap(0, at(200, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"b.click"});
}

TEST_F(PointerEventsTest, TopmostTargetWins) {
  // Rows: which object a press at the centre reaches. The later sibling lies on top in one
  // canvas; a higher sorting order lies on top across canvases, whatever order they were made in.
  canvas(box("low", 0, 0, 300, 300, recorder("low")) + "," + box("high", 0, 0, 100, 100, recorder("high")), 5);
  canvas(box("other", 0, 0, 100, 100, recorder("other")), 1);
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"high.click"});
  // "high" and "other" reach 50 pixels from the centre, "low" reaches 150.
  play(InputScript().tap(0, at(120, 0)));  // outside "high", inside "low"
  EXPECT_EQ(only(".click"), std::vector<std::string>{"low.click"});
  canvas(box("top", 0, 0, 50, 50, recorder("top")), 9);
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"top.click"});
}

TEST_F(PointerEventsTest, NestedCanvasSortsByItsOwnOrderOnlyWhenOverriding) {
  std::string nested = R"({"name": "popup", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
      {"type": "Canvas", "overrideSorting": true, "sortingOrder": 20}, {"type": "Image"},
      {"type": "PointerRecorder", "label": "popup"}]})";
  // The popup comes first among its siblings, yet its own order puts it above the later sibling.
  auto root = canvas(nested + "," + box("cover", 0, 0, 100, 100, recorder("cover")), 10);
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"popup.click"});
  // Without the override its order of 20 no longer counts. The popup sorts with its siblings,
  // where the later "cover" lies on top.
  root->transform().find("popup")->gameObject().getComponent<Canvas>()->overrideSorting = false;
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"cover.click"});
}

TEST_F(PointerEventsTest, BlockingCanvasGroupStopsThePointer) {
  // A full-screen cover in a canvas group lies over a button.
  auto root = canvas(box("button", 0, 0, 200, 100, recorder("button")) + "," +
                     box("cover", 0, 0, 720, 1280, R"({"type": "Image"}, {"type": "CanvasGroup"})"));
  auto* group = root->transform().find("cover")->gameObject().getComponent<CanvasGroup>();
  play(InputScript().tap(0, at(0, 0)));
  // The cover has no handler, yet it takes the hit. Events pass up to parents and not across to
  // siblings, so the button hears nothing.
  EXPECT_EQ(only(".click"), std::vector<std::string>{});
  EXPECT_TRUE(ui().isOverUi(at(0, 0)));
  group->blocksRaycasts = false;  // the cover lets the pointer through
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"button.click"});
  group->alpha = 0;  // invisible but blocking again
  group->blocksRaycasts = true;
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{});
}

TEST_F(PointerEventsTest, NonBlockingGroupOverATargetLetsItsOwnChildrenThroughToo) {
  auto root = canvas(box("panel", 0, 0, 400, 400, R"({"type": "CanvasGroup", "blocksRaycasts": false})",
                         box("inner", 0, 0, 100, 100, recorder("inner"))));
  play(InputScript().tap(0, at(0, 0)));
  // The inner box has an image and a recorder, so the group's setting must reach down to its
  // children for the tap to miss.
  EXPECT_EQ(only(".click"), std::vector<std::string>{});
  EXPECT_FALSE(ui().isOverUi(at(0, 0)));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAbove) {
  // The label child takes the hit; the recorder on its parent takes the events.
  canvas(box("parent", 0, 0, 200, 100, R"({"type": "PointerRecorder", "label": "parent"})",
             box("child", 0, 0, 200, 100, R"({"type": "Label", "raycastTarget": true})")));
  play(InputScript().tap(0, at(0, 0)));
  // The parent has no graphic, so without the child's raycastTarget there would be nothing to hit.
  EXPECT_EQ(take(), (std::vector<std::string>{"parent.enter", "parent.down", "parent.up", "parent.click"}));
}

TEST_F(PointerEventsTest, HoverMovesEnterAndExitAcrossTheTree) {
  canvas(box("outer", 0, 0, 400, 400, recorder("outer"), box("inner", 0, 0, 100, 100, recorder("inner"))));
  InputScript s;
  // The outer box reaches 200 pixels from the centre and the inner one 50: the path runs over
  // outer, inner, outer, then off both.
  s.move(0, at(150, 0)).move(1, at(0, 0)).move(2, at(150, 0)).move(3, at(500, 0));
  play(s);
  // Moving onto a child does not leave its parent, so "outer" gets one enter and one exit for the
  // whole trip.
  EXPECT_EQ(take(), (std::vector<std::string>{"outer.enter", "inner.enter", "inner.exit", "outer.exit"}));
}

TEST_F(PointerEventsTest, ATouchExitsWhenItLifts) {
  canvas(box("a", 0, 0, 200, 100, recorder("a")));
  play(InputScript().tap(0, at(0, 0), 0));
  // The last argument of tap makes this finger 0. Unlike a mouse, a lifted finger is nowhere, so
  // an exit follows the click.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
  EXPECT_FALSE(ui().isPointerOverUi(0));
}

TEST_F(PointerEventsTest, PressAndReleaseWithinOneFrameStillClick) {
  canvas(box("a", 0, 0, 200, 100, recorder("a")));
  // Both samples wait for the same frame. They have to be handled one after the other, as the
  // state at the end of the frame alone would show no press.
  input().feedPointer({kMousePointerId, PointerPhase::Down, at(0, 0)});
  input().feedPointer({kMousePointerId, PointerPhase::Up, at(0, 0)});
  frames(1);
  EXPECT_EQ(only(".click"), std::vector<std::string>{"a.click"});
}

TEST_F(PointerEventsTest, ACancelledTouchReleasesWithoutClicking) {
  canvas(box("a", 0, 0, 200, 100, recorder("a")));
  play(InputScript().press(0, at(0, 0), 0).cancel(1, at(0, 0), 0));
  // The up lets the object end its pressed state; the missing click is the one difference from a
  // normal lift.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.exit"}));
}

TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndDropsWhereReleased) {
  ui().setDragThreshold(10);
  canvas(box("item", -200, 0, 100, 100, R"({"type": "Image"}, {"type": "DragRecorder"})") + "," +
         box("slot", 200, 0, 100, 100, R"({"type": "Image"}, {"type": "DropRecorder"})"));
  InputScript s;
  s.press(0, at(-200, 0)).move(1, at(-195, 0)).move(2, at(-150, 0)).move(3, at(200, 0)).release(4, at(200, 0));
  play(s);
  // Begin is reported where the press began; the 5-pixel move stays under the threshold.
  EXPECT_EQ(take(), (std::vector<std::string>{"drag.begin@160", "drag@210", "drag@560", "drop", "drag.end"}));
}

TEST_F(PointerEventsTest, ADragTakesThePressFromAButtonBelowIt) {
  // A button inside a draggable panel (a list): dragging the panel releases the button unclicked.
  canvas(box("panel", 0, 0, 400, 400, R"({"type": "Image"}, {"type": "DragRecorder"})",
             box("button", 0, 0, 100, 100, recorder("button"))));
  play(InputScript().drag(0, 3, at(0, 0), at(0, 30)));
  auto log = take();
  // The up comes when the drag takes over and must not be sent a second time at the real release.
  EXPECT_EQ(std::count(log.begin(), log.end(), "button.up"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "button.click"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "drag.end"), 1);
}

TEST_F(PointerEventsTest, MasksClipHitsToTheirRectangle) {
  // The viewport spans -50 to 50 in height and the cell -50 to 250, so a point at 150 is on the
  // cell but masked.
  canvas(box("viewport", 0, 0, 100, 100, R"({"type": "RectMask"})", box("cell", 0, 100, 100, 300, recorder("cell"))));
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(only(".click"), std::vector<std::string>{"cell.click"});
  play(InputScript().tap(0, at(0, 150)));  // on the cell, outside the viewport
  EXPECT_EQ(only(".click"), std::vector<std::string>{});
}

TEST_F(PointerEventsTest, FingersKnowWhetherTheyBeganOverTheUi) {
  canvas(box("bar", 0, 500, 720, 100, R"({"type": "Image"})"));
  std::vector<bool> over;
  // The flag is read inside the event, so it has to be set before fingerDown is raised.
  input().fingerDown.subscribe([&](std::shared_ptr<const Finger> f) { over.push_back(f->startedOverGui); });
  play(InputScript().tap(0, at(0, 500), 0).tap(2, at(0, 0), 1));
  // The bar spans 450 to 550 above the centre, so the first finger starts on it and the second on
  // empty screen.
  EXPECT_EQ(over, (std::vector<bool>{true, false}));
}

TEST_F(PointerEventsTest, TheUiMovingUnderAStillPointerEntersAndExits) {
  auto root = canvas(box("a", 0, 0, 100, 100, recorder("a")));
  play(InputScript().move(0, at(300, 0)));
  EXPECT_TRUE(take().empty());
  root->transform().find("a")->gameObject().getComponent<RectTransform>()->setAnchoredPosition({300, 0});
  // No pointer sample is fed for this frame. The enter shows that the hit test runs again at the
  // last known position.
  frames(1);
  EXPECT_EQ(take(), std::vector<std::string>{"a.enter"});
  EXPECT_TRUE(ui().isPointerOverUi());
  // Switching the object off under the pointer must end the hover too.
  root->transform().find("a")->gameObject().setActive(false);
  frames(1);
  EXPECT_FALSE(ui().isPointerOverUi());
}

TEST_F(PointerEventsTest, AHandlerThatDestroysItsObjectEndsThePressSafely) {
  auto root = canvas(box("a", 0, 0, 100, 100, R"({"type": "Image"}, {"type": "Button"})"));
  auto* b = root->transform().find("a")->gameObject().getComponent<Button>();
  // Destroys the button from inside its own click, while the event is still being delivered.
  // Nothing may touch the object after the listener returns.
  b->onClick.addListener([&] { destroyImmediate(b->gameObject()); });
  // The second tap lands where the button was and checks that no trace of the first press is left
  // pointing at it.
  play(InputScript().tap(0, at(0, 0)).tap(3, at(0, 0)));
  EXPECT_EQ(root->transform().find("a"), nullptr);
}

}  // namespace
