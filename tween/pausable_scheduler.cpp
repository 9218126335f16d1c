/*
 * Derives a pausable clock from the main frame loop's time by shifting an origin, so nothing has
 * to be updated each frame.
 */
#include "tween/pausable_scheduler.h"

#include "engine/rx/frame_loop.h"

namespace Forgeline::UniTween {

PausableClock::PausableClock(PausableTimeBase base) : base_(base), _lastResumeTime(source()) {}

float PausableClock::source() const {
  const auto t = Flowlet::FrameLoop::main().time();
  return base_ == PausableTimeBase::Scaled ? t.time : t.unscaledTime;
}

float PausableClock::Now() const { return _pauseTime ? *_pauseTime : source() - _lastResumeTime; }

void PausableClock::Pause() {
  if (!_pauseTime) _pauseTime = source() - _lastResumeTime;
}

void PausableClock::Resume() {
  if (!_pauseTime) return;
  // Moves the origin forward by the time spent paused. Held at 3 with the source now at 10, the
  // origin becomes 7 and Now continues from 3.
  _lastResumeTime = source() - *_pauseTime;
  _pauseTime.reset();
}

}  // namespace Forgeline::UniTween
