#pragma once
// Real time, whatever the game's time scale.
#include "tween/i_scheduler.h"

namespace Forgeline::UniTween {

class UnscaledTimeScheduler final : public IScheduler {
 public:
  float Now() const override;
  bool Paused() const override { return false; }
};

}  // namespace Forgeline::UniTween
