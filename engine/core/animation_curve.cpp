/*
 * Keeps keyframes in time order and interpolates between neighbours. The constructor and addKey
 * sort after changing the keys, and visit does so unless the visitor reports reading(), because
 * evaluate finds its segment by binary search.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"

namespace engine {

void Keyframe::visit(FieldVisitor& v) {
  field(v, "time", time);
  field(v, "value", value);
  field(v, "inTangent", inTangent);
  field(v, "outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { sort(); }

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Equal times get slope 0 instead of a division by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::sort() {
  // The sort is stable, so keys with the same time keep the order in which they were added.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(Keyframe k) {
  keys_.push_back(k);
  sort();
}

const Keyframe& AnimationCurve::key(std::size_t index) const {
  if (index >= keys_.size()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
  return keys_[index];
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN fails both end tests below, and the search would then return end(), which must not be
  // dereferenced.
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end tests guarantee a key on either side. With keys at 0, 1 and 3, time 2 gives a at 1, b
  // at 3 and s = 0.5.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Cubic Hermite basis on s in [0, 1]; tangents are per unit of time, so they scale by dt.
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::visit(FieldVisitor& v) {
  field(v, "keys", keys_);
  if (!v.reading()) sort();
}

}  // namespace engine
