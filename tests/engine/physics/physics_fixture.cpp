/*
 * Gathers contact callbacks as lines of text in one shared log, and gives physics tests their
 * set-up, lookup and JSON helpers. The recorder's callbacks all pass through one formatter into
 * that log. Set-up empties it before each test and takeLog() empties it on reading, so a test
 * compares only the events since its last look.
 */
#include "physics_fixture.h"

#include "engine/core/scene.h"

namespace physics_test {

using namespace engine;

std::vector<std::string>& contactLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {
void note(const Component& self, const char* what, const Collider2D& other) {
  contactLog().push_back(self.gameObject().name() + " " + what + " " + other.gameObject().name());
}
}  // namespace

void ContactRecorder::onTriggerEnter2D(Collider2D& other) { note(*this, "trigger-enter", other); }
void ContactRecorder::onTriggerExit2D(Collider2D& other) { note(*this, "trigger-exit", other); }
void ContactRecorder::onCollisionEnter2D(const Collision2D& c) {
  enters.push_back(c);
  note(*this, "collision-enter", c.collider());
}
void ContactRecorder::onCollisionExit2D(const Collision2D& c) { note(*this, "collision-exit", c.collider()); }

VG_REGISTER_COMPONENT(ContactRecorder);

void PhysicsTest::SetUp() {
  EngineTest::SetUp();
  contactLog().clear();
}

std::vector<std::string> PhysicsTest::takeLog() { return std::exchange(contactLog(), {}); }

// Starts from the components and climbs through their parents, so a bare object such as "Root" is
// found only through a descendant that has a component. The first match wins, and a name that
// isn't there throws.
GameObject& PhysicsTest::find(const std::string& name) {
  GameObject* found = nullptr;
  eng().forEachComponent([&](Component& c) {
    for (GameObject* o = &c.gameObject(); o && !found; o = o->parent())
      if (o->name() == name) found = o;
  });
  if (!found) throw std::runtime_error("no object " + name);
  return *found;
}

// `components` holds the entries without their brackets, and `extra` holds further fields without
// a leading comma. Nothing is escaped, so a quote in the name would break the JSON.
std::string node(const std::string& name, Vec2 p, const std::string& components, const std::string& extra) {
  return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) +
         "], \"components\": [" + components + "]" + (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace physics_test
