/*
 * Owns the physics implementation and drives it from the engine's frame phases. The latest world
 * built is kept in a global pointer, which get() returns, asking the engine for one when it is
 * null. The body, fixture and joint counts sync first, so they include pending changes.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/backend/world_impl.h"

namespace engine {
namespace {
PhysicsWorld* g_world = nullptr;
}

PhysicsWorld::PhysicsWorld() {
  Engine& e = Engine::current();
  impl_ = std::make_unique<physics_backend::WorldImpl>(e.settings(), e.settings().gravity);
  g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
  // A newer world may have taken the pointer over; only the current one clears it.
  if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::get() {
  if (g_world) return *g_world;
  return Engine::current().ensureSystem<PhysicsWorld>();
}

// Unlike get(), this never creates a world and may return null.
PhysicsWorld* PhysicsWorld::current() { return g_world; }

// Contacts are dispatched in a phase of their own, apart from the step.
void PhysicsWorld::onPhase(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::PhysicsStep)
    impl_->step(engine.fixedDeltaTime(), velocityIterations_, positionIterations_);
  else if (phase == FramePhase::PhysicsContacts)
    impl_->dispatch();
  else if (phase == FramePhase::EndOfFrame)
    impl_->syncAdded();
}

Vec2 PhysicsWorld::gravity() const { return impl_->gravity(); }

void PhysicsWorld::setGravity(Vec2 g) { impl_->setGravity(g); }

void PhysicsWorld::setIterations(int velocity, int position) {
  // Both values are checked before either is stored, so a throw leaves the old pair intact.
  if (velocity < 1 || position < 1) throw ArgumentOutOfRangeError("Solver iterations must be at least 1.", "velocity");
  velocityIterations_ = velocity;
  positionIterations_ = position;
}

int PhysicsWorld::bodyCount() const {
  impl_->sync();
  return static_cast<int>(impl_->bodies().size());
}
int PhysicsWorld::fixtureCount() const {
  impl_->sync();
  return impl_->fixtureCount();
}
int PhysicsWorld::jointCount() const {
  impl_->sync();
  return impl_->worldJointCount();
}
int PhysicsWorld::contactCount() const {
  // No sync here, unlike the counts above.
  return impl_->touchingContactCount();
}
bool PhysicsWorld::lastStepContinuous() const { return impl_->lastStepContinuous(); }
int PhysicsWorld::lastStepSwept() const { return impl_->lastStepSwept(); }
int PhysicsWorld::lastStepStopped() const { return impl_->lastStepStopped(); }

}  // namespace engine
