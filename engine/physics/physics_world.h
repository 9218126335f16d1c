#pragma once
// The 2D physics world of the running engine (Box2D behind it): a frame system made on demand by
// the first body, collider or query. In the PhysicsStep phase it syncs moved transforms, steps the
// world and writes bodies back to transforms; in PhysicsContacts it hands the buffered trigger and
// collision events to the objects' components.
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_backend {
class WorldImpl;
}

class PhysicsWorld : public FrameSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  // The world of the running engine, made when missing.
  static PhysicsWorld& get();
  // Null when no world exists.
  static PhysicsWorld* current();

  void onPhase(FramePhase phase, Engine& engine) override;

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  int velocityIterations() const { return velocityIterations_; }
  int positionIterations() const { return positionIterations_; }
  void setIterations(int velocity, int position);

  // Counts for tests and tools, after syncing what changed.
  int bodyCount() const;
  int fixtureCount() const;
  int jointCount() const;
  int contactCount() const;
  // Whether the last step ran Box2D's world-wide time of impact (only while a bullet is awake).
  bool lastStepContinuous() const;
  // Bodies the last step found fast enough to pass through a static or kinematic shape and swept
  // themselves, and of them those stopped where they first touched one.
  int lastStepSwept() const;
  int lastStepStopped() const;

  physics_backend::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_backend::WorldImpl> impl_;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
};

}  // namespace engine
