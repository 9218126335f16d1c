#pragma once
// Physics tests: a fresh engine per test, fixed 0.02 s steps, and a component that logs the
// contact callbacks its object receives.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/engine_fixture.h"

namespace physics_test {

// Lines such as "Ball trigger-enter Zone": receiver, what, the other collider's object.
std::vector<std::string>& contactLog();

class ContactRecorder : public engine::Component {
  VG_COMPONENT(ContactRecorder)
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
  void onCollisionEnter2D(const engine::Collision2D& c) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;
  std::vector<engine::Collision2D> enters;  // collision records as received (pointers valid in-frame)
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  // Physics steps of 0.02 s (one frame each).
  void steps(int n) { frames(n, 0.02f); }
  std::vector<std::string> takeLog();
  engine::PhysicsWorld& world() { return engine::PhysicsWorld::get(); }
  // An object by name anywhere in the active scene.
  engine::GameObject& find(const std::string& name);
  int layer(const std::string& name) { return eng().settings().layerIndex(name); }
};

// Builds a node's JSON: name, position, and component entries.
std::string node(const std::string& name, engine::Vec2 position, const std::string& components,
                 const std::string& extra = "");

}  // namespace physics_test
