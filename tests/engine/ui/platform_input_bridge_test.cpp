/*
 * Sends platform events through the shared event hub and checks what the bridge makes of them in
 * the engine's input system. Events dispatched between frames show up in the input state once the
 * next frame runs. In the other direction, the engine's wish for text entry reaches a handler set
 * on the hub. The hub is a single instance that outlives an engine, so handlers and bridges have
 * to be taken off it again.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/platform_event.h"
#include "engine/ui/platform_input_bridge.h"
#include "ui_fixture.h"

using namespace engine;
using render::PlatformEvent;
using render::PlatformEventType;

namespace {

class PlatformInputBridgeTest : public ui_testing::UiTest {
 protected:
  // The base set-up has to come first, because the bridge is installed on the engine that eng()
  // returns.
  void SetUp() override {
    UiTest::SetUp();
    PlatformInputBridge::install(eng());
  }
  // The defaults describe a mouse with its main button: no touch, finger -1, button 0.
  void send(PlatformEventType type, Vec2 at = {}, bool touch = false, int finger = -1, int button = 0) {
    PlatformEvent e;
    e.type = type;
    e.position = at;
    e.touch = touch;
    e.fingerId = finger;
    e.button = button;
    render::PlatformEventHub::instance().dispatch(e);
  }
};

TEST_F(PlatformInputBridgeTest, WindowEventsBecomeInputSamples) {
  send(PlatformEventType::PointerDown, {10, 20});
  send(PlatformEventType::PointerDown, {10, 20}, false, -1, 1);  // the right button is no pointer
  send(PlatformEventType::PointerMove, {15, 20});
  send(PlatformEventType::PointerDown, {100, 200}, true, 3);
  frames(1);
  EXPECT_TRUE(input().primaryButtonDown());
  // Four events went in and three samples came out, as the right button press is dropped. The
  // touch is the last one and keeps its finger id.
  ASSERT_EQ(input().frameSamples().size(), 3u);
  EXPECT_EQ(input().frameSamples()[2].pointerId, 3);
  // The mouse position stays at its own last move; the later touch at (100, 200) does not shift
  // it.
  EXPECT_EQ(input().pointerPosition(), (Vec2{15, 20}));

  PlatformEvent text;
  text.type = PlatformEventType::TextInput;
  text.text = "你好";
  render::PlatformEventHub::instance().dispatch(text);
  PlatformEvent key;
  key.type = PlatformEventType::KeyDown;
  key.key = render::Key::Backspace;
  render::PlatformEventHub::instance().dispatch(key);
  frames(1);
  EXPECT_EQ(input().textThisFrame(), "你好");
  EXPECT_TRUE(input().keyDown(Key::Backspace));

  send(PlatformEventType::FocusLost);  // everything held is let go
  frames(1);
  EXPECT_TRUE(input().primaryButtonUp());
  EXPECT_TRUE(input().heldPointers().empty());
  EXPECT_FALSE(input().key(Key::Backspace));
}

TEST_F(PlatformInputBridgeTest, TextEntryFollowsTheFocusedField) {
  std::vector<bool> switched;
  render::PlatformEventHub::instance().setTextInputHandler([&](bool on) { switched.push_back(on); });
  input().setTextInputWanted(true);
  // Two frames with the wish unchanged must call the handler once, so it hears changes and not
  // every frame's state.
  frames(2);
  input().setTextInputWanted(false);
  frames(1);
  // The handler refers to the local vector, so it must leave the hub before this test returns.
  render::PlatformEventHub::instance().setTextInputHandler(nullptr);
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
}

TEST_F(PlatformInputBridgeTest, TheBridgeLeavesTheHubWithItsEngine) {
  engine_.reset();
  send(PlatformEventType::PointerDown, {1, 1});  // no engine listening any more: nothing happens
  // Gives the fixture an engine again before its teardown.
  engine_ = std::make_unique<Engine>();
}

}  // namespace
