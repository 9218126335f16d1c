/*
 * Checks the input system by feeding it pointer, key and text reports, or by playing a timed
 * script, and reading its state after each frame. Reports wait until the next frame turns them
 * into flags, samples and finger events, so tests feed first, call frames(), and then look. Script
 * frames count from 0, which is the first frame after play(). The last tests read scripts from
 * JSON and expect bad ones to be refused with the step named.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/errors.h"
#include "engine/input/input_system.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {
 protected:
  InputSystem& input() { return InputSystem::of(eng()); }
  // Down and up hold for the single frame in which they happen, while held lasts as long as the
  // press. Grouping them lets one comparison catch a wrong mix.
  struct Flags {
    bool down, up, held;
    bool operator==(const Flags&) const = default;
  };
  Flags flags() { return {input().primaryButtonDown(), input().primaryButtonUp(), input().primaryButton()}; }
};

TEST_F(InputTest, PrimaryButtonFlagsFollowTheScriptFrameByFrame) {
  InputScript s;
  // A tap presses on its frame and releases on the next, so tap(5) ends on frame 6 and seven rows
  // are needed.
  s.press(1, {10, 20}).move(2, {30, 20}).release(3, {40, 20}).tap(5, {7, 8});
  input().play(s);
  // Expected state after each frame 0..6, and the pointer position.
  struct Row {
    Flags f;
    Vec2 pos;
  };
  // Frame 4 has no step, so the position stays at {40, 20}, where the release left it.
  std::vector<Row> rows = {
      {{false, false, false}, {0, 0}},  {{true, false, true}, {10, 20}},  {{false, false, true}, {30, 20}},
      {{false, true, false}, {40, 20}}, {{false, false, false}, {40, 20}}, {{true, false, true}, {7, 8}},
      {{false, true, false}, {7, 8}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    frames(1);
    EXPECT_EQ(flags(), rows[i].f) << "frame " << i;
    EXPECT_EQ(input().pointerPosition(), rows[i].pos) << "frame " << i;
  }
  // Frame 6 was the last step, so the script has ended by itself.
  EXPECT_FALSE(input().scriptRunning());
}

TEST_F(InputTest, PressAndReleaseInOneFrameKeepBothSamplesInOrder) {
  input().feedPointer({0, PointerPhase::Down, {5, 5}});
  input().feedPointer({0, PointerPhase::Move, {6, 5}});
  input().feedPointer({0, PointerPhase::Up, {6, 5}});
  frames(1);
  // Down and up are both set although nothing is held at the end, so a press shorter than one
  // frame is not lost.
  EXPECT_EQ(flags(), (Flags{true, true, false}));
  ASSERT_EQ(input().frameSamples().size(), 3u);
  EXPECT_EQ(input().frameSamples()[0].phase, PointerPhase::Down);
  EXPECT_EQ(input().frameSamples()[2].phase, PointerPhase::Up);
  // Samples and flags belong to one frame; a frame without reports clears them.
  frames(1);
  EXPECT_TRUE(input().frameSamples().empty());
  EXPECT_EQ(flags(), (Flags{false, false, false}));
}

TEST_F(InputTest, UnbalancedReportsDoNotUnbalanceThePress) {
  input().feedPointer({kMousePointerId, PointerPhase::Up, {1, 1}});  // release never pressed
  frames(1);
  EXPECT_EQ(flags(), (Flags{false, false, false}));
  input().feedPointer({kMousePointerId, PointerPhase::Down, {1, 1}});
  input().feedPointer({kMousePointerId, PointerPhase::Down, {2, 2}});  // lost release
  frames(1);
  // The repeated Down neither adds a second held pointer nor produces a release; the press simply
  // goes on.
  EXPECT_EQ(flags(), (Flags{true, false, true}));
  EXPECT_EQ(input().heldPointers().size(), 1u);
  input().feedPointer({3, PointerPhase::Move, {9, 9}});  // a touch that is not down cannot hover
  frames(1);
  EXPECT_EQ(input().frameSamples().size(), 0u);
}

// Finger 0 goes down first and is primary. Finger 1 joins a frame later, and its moves and release
// must not show in the primary state, even after finger 0 has lifted.
TEST_F(InputTest, PrimaryIsTheFirstTouchUntilItLifts) {
  InputScript s;
  s.press(0, {1, 1}, 0).press(1, {50, 50}, 1).move(2, {60, 60}, 1).release(3, {1, 1}, 0).release(4, {60, 60}, 1);
  input().play(s);
  // Plays frames 0 to 2, up to and including the second finger's move to {60, 60}.
  frames(3);
  EXPECT_EQ(input().pointerPosition(), (Vec2{1, 1}));  // the second finger moving is not primary
  frames(1);
  EXPECT_TRUE(input().primaryButtonUp());
  frames(1);
  EXPECT_FALSE(input().primaryButtonUp());  // lifting the second finger is not a primary release
}

TEST_F(InputTest, FingersReportWhetherTheyBeganOverTheUi) {
  // Treats y above 100 as UI, so the press at y = 200 starts over it and the one at y = 50 does
  // not.
  input().setOverUiProbe([](Vec2 p) { return p.y > 100; });
  std::vector<std::shared_ptr<const Finger>> downs, ups;
  input().fingerDown.subscribe([&](std::shared_ptr<const Finger> f) { downs.push_back(f); });
  input().fingerUp.subscribe([&](std::shared_ptr<const Finger> f) { ups.push_back(f); });
  InputScript s;
  s.press(0, {10, 200}, 0).press(0, {10, 50}, 1).move(1, {20, 60}, 1).release(2, {25, 65}, 1);
  input().play(s);
  frames(2);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_TRUE(downs[0]->startedOverGui);
  EXPECT_FALSE(downs[1]->startedOverGui);
  // The record a listener kept follows the finger.
  EXPECT_EQ(downs[1]->screenPosition, (Vec2{20, 60}));
  // The start stays at the press position while screenPosition moves on.
  EXPECT_EQ(downs[1]->startScreenPosition, (Vec2{10, 50}));
  EXPECT_EQ(input().fingers().size(), 2u);
  frames(1);
  ASSERT_EQ(ups.size(), 1u);
  // Compares pointers: the down and up events hand out the same record for one finger.
  EXPECT_EQ(ups[0], downs[1]);
  EXPECT_FALSE(ups[0]->down);
  EXPECT_EQ(ups[0]->screenPosition, (Vec2{25, 65}));
  // One frame after the lift the finger has left the list and a lookup by its index gives null.
  // Finger 0 was never released, so one remains.
  frames(1);
  EXPECT_EQ(input().fingers().size(), 1u);
  EXPECT_EQ(input().finger(1), nullptr);
}

TEST_F(InputTest, TheMouseIsAFingerOnlyWhenAsked) {
  int downs = 0;
  input().fingerDown.subscribe([&](std::shared_ptr<const Finger> f) {
    ++downs;
    EXPECT_EQ(f->index, kMousePointerId);
  });
  input().play(InputScript().tap(0, {1, 1}));
  frames(2);
  // The first tap has already raised its event; with the setting off the same tap must add none,
  // so the count stays at 1.
  input().mouseAsFinger = false;
  input().play(InputScript().tap(0, {1, 1}));
  frames(2);
  EXPECT_EQ(downs, 1);
}

TEST_F(InputTest, DragMovesAlongTheLineOneStepPerFrame) {
  // Frame 0 presses at the start and each later frame covers a quarter of the way, 100 / 4 = 25
  // and 40 / 4 = 10. Frame 4 reaches the end point and releases there.
  input().play(InputScript().drag(0, 4, {0, 0}, {100, 40}));
  std::vector<Vec2> seen;
  for (int i = 0; i < 5; ++i) {
    frames(1);
    seen.push_back(input().pointerPosition());
  }
  EXPECT_EQ(seen, (std::vector<Vec2>{{0, 0}, {25, 10}, {50, 20}, {75, 30}, {100, 40}}));
  EXPECT_TRUE(input().primaryButtonUp());
}

TEST_F(InputTest, TextIsSanitisedAndKeysKeepTheirOrder) {
  // The byte FF can never occur in UTF-8, so it becomes U+FFFD, the bytes EF BF BD. The two texts
  // fed before the frame are joined in order.
  input().feedText("ab\xff");
  input().feedText("中");
  input().feedKey(Key::Backspace, true);
  input().feedKey(Key::Backspace, true);  // auto-repeat
  input().feedKey(Key::Left, true);
  frames(1);
  EXPECT_EQ(input().textThisFrame(), "ab\xEF\xBF\xBD中");
  // Auto-repeat is kept as a press of its own, which lets a held Backspace act more than once.
  EXPECT_EQ(input().keyPresses(), (std::vector<Key>{Key::Backspace, Key::Backspace, Key::Left}));
  EXPECT_TRUE(input().key(Key::Backspace));
  input().feedKey(Key::Backspace, false);
  frames(1);
  EXPECT_TRUE(input().keyUp(Key::Backspace));
  EXPECT_FALSE(input().key(Key::Backspace));
  EXPECT_TRUE(input().key(Key::Left));
  // Left is still down at this point and no key-up for it is ever fed, so only this call can let
  // it go.
  input().releaseAll();
  frames(1);
  EXPECT_FALSE(input().key(Key::Left));
}

TEST_F(InputTest, ReleaseAllCancelsHeldPointers) {
  input().feedPointer({0, PointerPhase::Down, {3, 3}});
  frames(1);
  input().releaseAll();
  frames(1);
  // The sample says Cancel rather than Up, yet the button still reports a release, so code waiting
  // for one is not left hanging.
  EXPECT_TRUE(input().primaryButtonUp());
  ASSERT_EQ(input().frameSamples().size(), 1u);
  EXPECT_EQ(input().frameSamples()[0].phase, PointerPhase::Cancel);
}

TEST_F(InputTest, ScriptFromJsonPlaysLikeTheBuiltOne) {
  // The steps are listed as frames 0, 2, 1, 3 to show that they get sorted. The outer "pointer"
  // applies to steps that name none of their own.
  auto doc = DataNode::parse(R"({"pointer": 0, "steps": [
      {"frame": 0, "press": [1, 2]}, {"frame": 2, "release": [3, 4]},
      {"frame": 1, "text": "你好"}, {"frame": 3, "key": "Return", "pointer": -1}]})", "play.json");
  InputScript s = InputScript::fromData(doc);
  ASSERT_EQ(s.steps().size(), 4u);
  EXPECT_EQ(s.steps()[0].pointer.pointerId, 0);
  EXPECT_EQ(s.steps()[1].kind, InputScriptStep::Kind::Text);  // kept in frame order
  EXPECT_EQ(s.lastFrame(), 3);
  input().play(s);
  // Plays frames 0 and 1; the text belongs to frame 1 and would be gone a frame later.
  frames(2);
  EXPECT_EQ(input().textThisFrame(), "你好");
  frames(2);
  EXPECT_TRUE(input().keyDown(Key::Return));
}

TEST_F(InputTest, MalformedScriptsNameTheStep) {
  struct Row {
    const char* json;
    const char* fragment;
  };
  // Where a position is given it is line and column: the 11 characters of {"steps": [ put the
  // step's opening brace at column 12.
  std::vector<Row> rows = {
      {R"([])", "play.json:1:1: expected an object"},
      {R"({"steps": [{"press": [1, 2]}]})", "play.json:1:12: field steps[0].frame: is missing"},
      {R"({"steps": [{"frame": -1, "press": [1, 2]}]})", "field steps[0].frame: expected an integer from 0 to 100000000, got -1"},
      {R"({"steps": [{"frame": 0, "press": [1]}]})", "field steps[0].press: expected [x, y]"},
      {R"({"steps": [{"frame": 0}]})", "field steps[0]: expected exactly one"},
      {R"({"steps": [{"frame": 0, "press": [1, 2], "release": [1, 2]}]})", "exactly one"},
      {R"({"steps": [{"frame": 0, "key": "F13"}]})", "field steps[0].key: unknown value \"F13\""},
      {R"({"steps": [{"frame": 0, "text": 5}]})", "field steps[0].text: expected text, got 5"},
      {R"({"pointer": "x", "steps": []})", "field pointer: expected an integer"},
      // A tap at INT_MAX released on frame INT_MAX + 1; 2^32 wrapped to frame 0 in 32 bits.
      {R"({"steps": [{"frame": 2147483647, "tap": [1, 2]}]})", "field steps[0].frame: expected an integer from 0 to 100000000"},
      {R"({"steps": [{"frame": 4294967296, "press": [1, 2]}]})", "field steps[0].frame: expected an integer from 0 to 100000000"},
  };
  // An accepted script is recorded as a failure and the loop goes on to the next row.
  for (const auto& r : rows) {
    try {
      InputScript::fromData(DataNode::parse(r.json, "play.json"));
      ADD_FAILURE() << "accepted " << r.json;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(r.fragment), std::string::npos) << e.what();
    }
  }
  // Mistakes made in code throw argument errors rather than DataError: a negative frame, a tap
  // with no later frame for its release, and a drag ending on 4 before its start on 5.
  EXPECT_THROW(InputScript().press(-1, {0, 0}), ArgumentOutOfRangeError);
  EXPECT_THROW(InputScript().tap(std::numeric_limits<int>::max(), {0, 0}), ArgumentOutOfRangeError);
  EXPECT_THROW(InputScript().drag(5, 4, {0, 0}, {1, 1}), ArgumentError);
}

}  // namespace
