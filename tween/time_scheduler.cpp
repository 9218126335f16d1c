#include "tween/time_scheduler.h"

#include "engine/rx/frame_loop.h"

namespace Forgeline::UniTween {

// The frame loop's times are the engine's when one runs, else the hand-stepped loop's.
float TimeScheduler::Now() const { return Flowlet::FrameLoop::main().time().time; }

}  // namespace Forgeline::UniTween
