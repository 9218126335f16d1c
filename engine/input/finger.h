#pragma once
// A finger of the touch layer: one record per touch (the mouse's primary button counts as the
// finger with index kMousePointerId), updated in place while it is down, so a listener may keep
// the record it was given and read the current position every frame.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

struct Finger {
  int index = 0;
  Vec2 screenPosition;
  Vec2 lastScreenPosition;   // at the end of the previous frame
  Vec2 startScreenPosition;  // where it went down
  bool startedOverGui = false;
  bool down = true;          // false once lifted (the record is then retired)
  std::uint64_t downFrame = 0;
  float age = 0;  // unscaled seconds since it went down
};

}  // namespace engine
