#pragma once
// Clocks that count from 0 at their creation and leave out the time spent paused: `Now` holds
// still from Pause to Resume and then runs on from the held value.
#include <optional>

#include "tween/i_scheduler.h"

namespace Forgeline::UniTween {

enum class PausableTimeBase { Scaled, Unscaled };

class PausableClock : public IScheduler {
 public:
  float Now() const override;
  bool Paused() const override { return _pauseTime.has_value(); }
  // A second Pause keeps the first held value; Resume on a running clock changes nothing.
  void Pause();
  void Resume();

 protected:
  explicit PausableClock(PausableTimeBase base);

 private:
  float source() const;
  PausableTimeBase base_;
  std::optional<float> _pauseTime;
  float _lastResumeTime;
};

class PausableScheduler final : public PausableClock {
 public:
  PausableScheduler() : PausableClock(PausableTimeBase::Scaled) {}
};

class PausableUnscaledScheduler final : public PausableClock {
 public:
  PausableUnscaledScheduler() : PausableClock(PausableTimeBase::Unscaled) {}
};

}  // namespace Forgeline::UniTween
