/*
 * Reads the main frame loop's unscaled time afresh on every call.
 */
#include "tween/unscaled_time_scheduler.h"

#include "engine/rx/frame_loop.h"

namespace Forgeline::UniTween {

float UnscaledTimeScheduler::Now() const { return Flowlet::FrameLoop::main().time().unscaledTime; }

}  // namespace Forgeline::UniTween
