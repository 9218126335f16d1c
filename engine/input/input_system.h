#pragma once
// The input back-end in the frame loop (Input phase). The window feeds platform events in as plain
// values between frames; scripts feed them on given frames; at the Input phase both are applied in
// arrival order and the frame's state is fixed until the next frame:
//   - the primary pointer (mouse button or the first touch): went down / went up / held, position;
//   - the frame's pointer samples in order (the UI dispatches presses and clicks from them, so a
//     press and release inside one frame still click);
//   - fingers with finger-down / finger-up events that tell whether the touch began over the UI;
//   - text typed this frame (UTF-8, malformed bytes replaced) and key presses.
// No platform headers: the SDL window translates its events into these calls.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/input/finger.h"
#include "engine/input/input_script.h"
#include "engine/core/key.h"
#include "engine/input/pointer_sample.h"

namespace engine {

class InputSystem final : public FrameSystem {
 public:
  // The engine's input system, made on first use.
  static InputSystem& of(Engine& engine);
  static InputSystem& current() { return of(Engine::current()); }

  // --- Feeding (window, tests). Queued until the next Input phase.
  void feedPointer(PointerSample sample);
  void feedText(std::string_view utf8);
  void feedKey(Key key, bool down);
  void feedScroll(Vec2 delta);
  // A lost window focus or a paused app: every held pointer and key is released.
  void releaseAll();

  // --- Scripts. Playing replaces a running script; frame 0 is the next frame stepped.
  void play(InputScript script);
  void stopScript();
  bool scriptRunning() const { return script_ != nullptr; }

  // --- This frame's state.
  bool primaryButtonDown() const { return primaryDown_; }
  bool primaryButtonUp() const { return primaryUp_; }
  bool primaryButton() const { return primaryId_.has_value(); }
  Vec2 pointerPosition() const { return pointerPosition_; }
  const std::vector<PointerSample>& frameSamples() const { return frameSamples_; }
  // Pointers held at the end of the frame's samples, by id, with their positions.
  const std::vector<PointerSample>& heldPointers() const { return held_; }
  // The last known position of a pointer (held or hovering); false when never seen.
  bool lastPosition(int pointerId, Vec2& out) const;

  // Fingers down now, oldest first.
  std::vector<std::shared_ptr<const Finger>> fingers() const;
  std::shared_ptr<const Finger> finger(int index) const;
  Event<std::shared_ptr<const Finger>> fingerDown;
  Event<std::shared_ptr<const Finger>> fingerUp;
  // Whether the mouse's primary button also acts as a finger (desktop play). Default on.
  bool mouseAsFinger = true;

  const std::string& textThisFrame() const { return text_; }
  // Key downs this frame in order, auto-repeats included.
  const std::vector<Key>& keyPresses() const { return keyPresses_; }
  bool keyDown(Key k) const;
  bool keyUp(Key k) const;
  bool key(Key k) const;
  Vec2 scrollDelta() const { return scroll_; }

  // Asked when a finger goes down, with its screen position: does it start over the UI? The UI
  // system installs it; without one no touch starts over the UI.
  void setOverUiProbe(std::function<bool(Vec2)> probe) { overUi_ = std::move(probe); }
  // Whether a text widget has focus; the window starts and stops the platform's text input by it.
  bool textInputWanted() const { return textInputWanted_; }
  void setTextInputWanted(bool on) { textInputWanted_ = on; }

  void onPhase(FramePhase phase, Engine& engine) override;
  int order() const override { return -100; }

 private:
  struct Pending {
    enum class Kind { Pointer, Text, Key, Scroll };
    Kind kind = Kind::Pointer;
    PointerSample pointer;
    std::string text;
    Key key = Key::Return;
    bool down = false;
    Vec2 scroll;
  };
  void beginFrame(Engine& engine);
  void apply(const Pending& p, Engine& engine);
  void applyPointer(PointerSample s, Engine& engine);
  void applyScript(Engine& engine);
  std::size_t keyIndex(Key k) const { return static_cast<std::size_t>(k); }

  std::deque<Pending> queue_;
  std::unique_ptr<InputScript> script_;
  std::size_t scriptNext_ = 0;
  std::uint64_t scriptStartFrame_ = 0;
  bool scriptStartPending_ = false;

  std::vector<PointerSample> frameSamples_;
  std::vector<PointerSample> held_;
  std::vector<PointerSample> lastSeen_;
  std::optional<int> primaryId_;
  bool primaryDown_ = false, primaryUp_ = false;
  Vec2 pointerPosition_;
  std::vector<std::shared_ptr<Finger>> fingers_;
  std::string text_;
  std::vector<Key> keyPresses_;
  std::vector<bool> keyHeld_ = std::vector<bool>(16), keyDownNow_ = std::vector<bool>(16),
                    keyUpNow_ = std::vector<bool>(16);
  Vec2 scroll_;
  std::function<bool(Vec2)> overUi_;
  bool textInputWanted_ = false;
};

}  // namespace engine
