#pragma once
// Maps progress onto a path of values: the path's segments are laid end to end, progress times the
// summed length picks a segment, and the value is interpolated within it (unclamped, so the first
// segment extrapolates backwards and the last one forwards). Zero-length segments are passed over.
#include <vector>

#include "engine/core/errors.h"
#include "tween/tween_value.h"

namespace Forgeline::UniTween {

template <TweenValueType T>
class PathMapping {
 public:
  explicit PathMapping(std::vector<T> path) : points_(std::move(path)) {
    float total = 0;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      const float length = TweenValue<T>::Distance(points_[i], points_[i + 1]);
      ends_.push_back(length + total);
      total = length + total;
    }
    total_ = total;
  }

  float total() const { return total_; }

  // A path of fewer than two points has no segment: IndexOutOfRangeError.
  T operator()(float progress) const {
    if (ends_.empty()) throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
    const float pos = total_ * progress;
    std::size_t i = 0;
    while (i + 1 < ends_.size() && !(ends_[i] > pos)) ++i;
    const float start = i == 0 ? 0.f : ends_[i - 1];
    const float length = ends_[i] - start;
    if (length == 0.f) return points_[i];
    return TweenValue<T>::Lerp(points_[i], points_[i + 1], (pos - start) / length);
  }

 private:
  std::vector<T> points_;
  std::vector<float> ends_;
  float total_ = 0;
};

}  // namespace Forgeline::UniTween
