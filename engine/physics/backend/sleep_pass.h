#pragma once
// Sleeping for piles Box2D keeps awake. Box2D puts an island to sleep only when every body in it
// has moved slower than 0.01 m/s for half a second (b2_linearSleepTolerance, a constant of the
// library): a settled pile of a few hundred liquid particles gets there, one of a thousand does
// not, as the solver's error in a deep stack keeps it trembling a little faster, and the whole
// pile stays awake for good. This pass does the same with a looser tolerance for linear speed:
// it groups awake bodies as Box2D's islands do (touching solid contacts and joints, not through
// static bodies) and sends a group to sleep once all of it has been slow for as long. Contacts
// that begin touching wake a sleeping group again, as in Box2D (backend only).
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine::physics_backend {

struct BodyRecord;

class SleepPass {
 public:
  // A body counts as slow below this linear speed (m/s) and Box2D's angular tolerance.
  static constexpr float kLinearTolerance = 0.05f;
  // As b2_timeToSleep.
  static constexpr float kTimeToSleep = 0.5f;
  float lengthScale = 1;  // Box2D metres per engine unit: kLinearTolerance is in engine units

  void run(b2World& world, const std::vector<BodyRecord*>& bodies, float dt);
  // Bodies this pass sent to sleep in the last step.
  int sleptCount() const { return slept_; }

 private:
  int find(int i);
  void join(const b2Body* a, const b2Body* b);

  std::vector<int> parent_;
  std::vector<BodyRecord*> members_;
  std::vector<float> groupSlow_;
  int slept_ = 0;
};

}  // namespace engine::physics_backend
