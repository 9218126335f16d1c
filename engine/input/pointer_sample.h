#pragma once
// One pointer report as plain values: what the window (mouse, touch) or a script hands to the
// input system. Positions are screen pixels with the origin at the bottom-left corner and y up
// (the window flips the platform's top-down y), so a screen-space canvas maps them 1:1.
#include "engine/core/math.h"

namespace engine {

// The mouse's primary button; touches use their finger ids (0, 1, ...).
inline constexpr int kMousePointerId = -1;

enum class PointerPhase {
  Down,    // button pressed / finger touched
  Move,    // moved (held or, for the mouse, hovering)
  Up,      // released / lifted
  Cancel,  // the platform took the touch away (treated as a release that clicks nothing)
};

struct PointerSample {
  int pointerId = kMousePointerId;
  PointerPhase phase = PointerPhase::Move;
  Vec2 position;
  bool isTouch() const { return pointerId != kMousePointerId; }
};

}  // namespace engine
