#pragma once
// Hands the window's pointer, touch, key and text events to the input system, and turns the
// platform's text entry on while a text widget wants it. Touch fingers get the small ids the
// input system expects (0 for the first finger down, then the lowest free one).
#include <cstdint>
#include <map>

#include "engine/core/engine.h"
#include "engine/render/platform_event.h"

namespace velgard {

class WindowInput {
 public:
  explicit WindowInput(engine::Engine& engine);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Once a frame after stepping: follows the input system's wish for text entry.
  void syncTextInput();
  void handle(const engine::PlatformEvent& e);

 private:
  int fingerId(std::int64_t platformId, bool release);
  engine::Engine& engine_;
  engine::PlatformEventToken token_;
  std::map<std::int64_t, int> fingers_;
};

}  // namespace velgard
