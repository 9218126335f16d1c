#pragma once
// Laws chained segment by segment: each (law, distance) pair covers its own distance in turn, and
// the progress is the covered share of the summed distances.
#include <utility>
#include <vector>

#include "tween/i_tween.h"

namespace Forgeline::UniTween {

class CompositeTween final : public ITween {
 public:
  using Segment = std::pair<TweenPtr, float>;
  explicit CompositeTween(std::vector<Segment> tweens);

  // The sum of the segments' own finish times; the argument is not used.
  float CalculateFinishTime(float distance) const override;
  // At a segment boundary the earlier segment answers. No segment: IndexOutOfRangeError. Segments
  // that cover nothing at all report the active segment's own progress.
  float CalculatePosition(float time, float distance) const override;

 private:
  std::vector<Segment> _tweens;
  std::vector<float> _times;
  float _totalDistance = 0;
};

}  // namespace Forgeline::UniTween
