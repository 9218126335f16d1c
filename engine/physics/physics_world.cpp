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
  if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::get() {
  if (g_world) return *g_world;
  return Engine::current().ensureSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::current() { return g_world; }

void PhysicsWorld::onPhase(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::PhysicsStep)
    impl_->step(engine.fixedDeltaTime(), velocityIterations_, positionIterations_);
  else if (phase == FramePhase::PhysicsContacts)
    impl_->dispatch();
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = impl_->world().GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) { impl_->world().SetGravity(b2Vec2(g.x, g.y)); }

void PhysicsWorld::setIterations(int velocity, int position) {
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
  return impl_->world().GetJointCount();
}
int PhysicsWorld::contactCount() const {
  int n = 0;
  for (const b2Contact* c = impl_->world().GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++n;
  return n;
}

}  // namespace engine
