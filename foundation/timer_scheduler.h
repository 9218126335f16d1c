#pragma once
// The time step of a frame, for the stopwatch and countdown. (The tween engine's scheduler of the
// same name, which tells the current time, is a different interface.)
#include "engine/rx/frame_loop.h"

namespace Forgeline::Timer {

class IScheduler {
 public:
  virtual ~IScheduler() = default;
  // Seconds of the current frame.
  virtual float Delta() const = 0;
};

// The scaled step: follows the game's time scale.
class TimeScheduler final : public IScheduler {
 public:
  float Delta() const override { return Flowlet::FrameLoop::main().time().deltaTime; }
};

// The unscaled step (real time).
class UnscaledTimeScheduler final : public IScheduler {
 public:
  float Delta() const override { return Flowlet::FrameLoop::main().time().unscaledDeltaTime; }
};

}  // namespace Forgeline::Timer
