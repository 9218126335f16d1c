#pragma once
// A motion law: how long a run over a distance lasts and how far along (0 at the start, 1 at the
// end; some curves overshoot) it is after a given time. Laws are immutable and shared by plays.
#include <memory>

namespace Forgeline::UniTween {

class ITween {
 public:
  virtual ~ITween() = default;
  // Seconds of the playing clock for a run over `distance` (units of the tweened value).
  virtual float CalculateFinishTime(float distance) const = 0;
  virtual float CalculatePosition(float time, float distance) const = 0;
};

using TweenPtr = std::shared_ptr<const ITween>;

}  // namespace Forgeline::UniTween
