#pragma once
// A keyframed curve of floats: between two keys a cubic Hermite segment through their values with
// their tangents (slope per unit of time); before the first key and after the last the curve keeps
// the end key's value. Keys are kept sorted by time. Authored as
//   {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 1, "value": 1, ...}]}
#include <vector>

#include "engine/core/fields.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  void visit(FieldVisitor& v);
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The straight line from (t0, v0) to (t1, v1), tangents along it.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // A flat line at `value` between t0 and t1.
  static AnimationCurve constant(float t0, float t1, float value);

  // 0 for an empty curve.
  float evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  // Throws IndexOutOfRangeError past the last key.
  const Keyframe& key(std::size_t index) const;
  void addKey(Keyframe k);

  void visit(FieldVisitor& v);

 private:
  void sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
