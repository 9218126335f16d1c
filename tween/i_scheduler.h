#pragma once
// A tween clock: what time it is and whether it stands still. (The timers' scheduler, which gives
// a frame's time step, is a different interface.)
#include <memory>

namespace Forgeline::UniTween {

class IScheduler {
 public:
  virtual ~IScheduler() = default;
  virtual float Now() const = 0;
  virtual bool Paused() const = 0;
};

using SchedulerPtr = std::shared_ptr<IScheduler>;

}  // namespace Forgeline::UniTween
