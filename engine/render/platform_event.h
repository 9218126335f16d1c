#pragma once
// What the window reports, as plain values: window life (close, resize, focus, pause) and raw
// pointer, touch, keyboard and text events. Positions are in screen space (logical pixels of the
// content area, origin bottom-left, y up), letterbox already removed. The input system
// subscribes to the hub; game code never sees SDL.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/key.h"
#include "engine/core/math.h"

namespace engine {

enum class PlatformEventType {
  Quit,
  Resized,      // the window's pixel size changed (content keeps its logical size)
  FocusGained,
  FocusLost,
  Paused,       // minimised or sent to the background
  Resumed,
  PointerDown,  // mouse button or finger
  PointerUp,
  PointerMove,
  Wheel,
  KeyDown,
  KeyUp,
  TextInput,    // committed UTF-8 text
};

struct PlatformEvent {
  PlatformEventType type = PlatformEventType::Quit;
  Vec2 position;                 // pointer events: screen space
  Vec2 delta;                    // PointerMove: motion since the last event; Wheel: scroll amount
  int button = 0;                // 0 primary (left / first finger), 1 secondary, 2 middle
  std::int64_t fingerId = -1;    // touch events; -1 for the mouse
  bool touch = false;
  Key key = Key::Unknown;
  std::string text;              // TextInput
  int windowWidth = 0, windowHeight = 0;  // Resized
};

using PlatformEventToken = std::uint64_t;

// Fan-out of window events to whoever listens (the runner for window life, the input system for
// pointers and text). One per process: there is one window.
class PlatformEventHub {
 public:
  static PlatformEventHub& instance();

  PlatformEventToken subscribe(std::function<void(const PlatformEvent&)> fn);
  void unsubscribe(PlatformEventToken token);
  void dispatch(const PlatformEvent& e);

  // Text entry on or off (on-screen keyboard, IME); the window back-end installs the handler.
  void setTextInputHandler(std::function<void(bool)> handler) { textInput_ = std::move(handler); }
  void setTextInputActive(bool on);
  bool textInputActive() const { return textInputActive_; }

 private:
  struct Sub {
    PlatformEventToken token;
    std::function<void(const PlatformEvent&)> fn;
  };
  std::vector<Sub> subs_;
  PlatformEventToken next_ = 0;
  std::function<void(bool)> textInput_;
  bool textInputActive_ = false;
};

}  // namespace engine
