#pragma once
// Sleeping for piles Box2D keeps awake. Box2D puts an island to sleep only when every body in it
// has moved slower than 0.01 m/s for half a second (b2_linearSleepTolerance, a constant of the
// library): a settled pile of a few hundred liquid particles gets there, one of a thousand does
// not, as the solver's error in a deep stack keeps it trembling a little faster, and the whole
// pile stays awake for good. This pass does the same with a looser tolerance for linear speed:
// it groups awake bodies as Box2D's islands do (touching solid contacts and joints, not through
// static bodies) and sends a group to sleep once all of it has been slow for as long. Only the
// bodies already slow for long enough are grouped, through their own contacts, and only in a
// step where something happened that could let a group sleep. Contacts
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

  // `touchesEnded` counts the world's contacts that ever stopped touching.
  void run(const std::vector<BodyRecord*>& bodies, float dt, std::uint64_t touchesEnded);
  // A joint came or went: groups may have split.
  void jointsChanged() { changed_ = true; }
  // Bodies this pass sent to sleep in the last step.
  int sleptCount() const { return slept_; }

 private:
  int find(int i);
  void meet(int i, const b2Body* other);

  // Bodies slow for long enough, by their `sleepIndex`, their groups and whether a group meets
  // an awake body that is not.
  std::vector<BodyRecord*> ready_;
  std::vector<int> parent_;
  std::vector<char> blocked_;
  // What the last grouping saw: a group that could not sleep then can only sleep after one of
  // its bodies became ready, a touch between bodies ended, a body slept, woke or went, or a
  // joint changed.
  std::uint64_t awakeHash_ = 0, touchesEnded_ = ~std::uint64_t{0};
  bool changed_ = true;
  int slept_ = 0;
};

}  // namespace engine::physics_backend
