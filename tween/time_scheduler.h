#pragma once
// Scaled game time: stands still while the time scale is 0, yet is never paused.
#include "tween/i_scheduler.h"

namespace Forgeline::UniTween {

class TimeScheduler final : public IScheduler {
 public:
  float Now() const override;
  bool Paused() const override { return false; }
};

}  // namespace Forgeline::UniTween
