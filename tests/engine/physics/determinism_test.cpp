// The same scene stepped twice from the same start gives bit-identical positions and the same
// contact events.
#include <cstring>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Moves its body along x by the number of fixed steps alone, so both runs feed the engine the same
// targets. n_ goes up before it is used: step 1 has t = 0.02, and step 50 has t = 1, which puts x
// at 2 sin 1, about 1.68.
class Sweeper : public Component {
  VG_COMPONENT(Sweeper)
 public:
  void fixedUpdate() override {
    auto* rb = gameObject().getComponent<Rigidbody2D>();
    float t = Time::fixedDeltaTime() * static_cast<float>(++n_);
    rb->movePosition({std::sin(t) * 2, 1});
  }

 private:
  int n_ = 0;
};
VG_REGISTER_COMPONENT(Sweeper);

struct SceneRun {
  std::vector<Vec3> positions;
  std::vector<float> rotations;
  std::vector<std::string> log;
};

SceneRun runScene() {
  // The log is one static vector for the whole program and this test doesn't run
  // PhysicsTest::SetUp, so without this the second run's log would begin with the first run's
  // lines.
  contactLog().clear();
  SceneRun out;
  auto eng = std::make_unique<Engine>();
  std::vector<Ref<GameObject>> all;
  auto box = [&](const char* name, Vec2 p, Vec2 size) {
    auto o = GameObject::create(name);
    o->transform().setPosition(p);
    o->addComponent<BoxCollider2D>().setSize(size);
  };
  box("Floor", {0, -4}, {10, 0.5f});
  box("Left", {-5, 0}, {0.5f, 8});
  box("Right", {5, 0}, {0.5f, 8});
  auto zone = GameObject::create("Zone");
  zone->transform().setPosition({0, -2});
  zone->addComponent<BoxCollider2D>().setSize({6, 1});
  zone->getComponent<BoxCollider2D>()->setTrigger(true);
  zone->addComponent<ContactRecorder>();
  auto sweeper = GameObject::create("Sweeper");
  sweeper->addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
  sweeper->addComponent<BoxCollider2D>().setSize({3, 0.3f});
  sweeper->addComponent<Sweeper>();
  all.push_back(sweeper);
  // Null for the first node; each later node hinges on the one before. Node 1 sits at -2.7, so its
  // anchor is at -2.85, which is also the right end of node 0 (-3 + 0.15).
  Rigidbody2D* previous = nullptr;
  for (int i = 0; i < 12; ++i) {
    auto n = GameObject::create("Node");
    n->transform().setPosition({-3 + 0.3f * i, 3});
    auto& rb = n->addComponent<Rigidbody2D>();
    rb.setMass(0.2f);
    n->addComponent<BoxCollider2D>().setSize({0.3f, 0.1f});
    auto& hinge = n->addComponent<HingeJoint2D>();
    hinge.setAnchor({-0.15f, 0});
    hinge.setConnectedBody(previous);
    previous = &rb;
    all.push_back(n);
  }
  for (int i = 0; i < 60; ++i) {
    auto p = GameObject::create("Drop");
    // Rows of eleven: drop 12 is column 1 of row 1, at (-1.63, 4.4). Both spacings exceed the 0.3
    // diameter, so no two drops overlap at the start.
    p->transform().setPosition({-2 + 0.37f * (i % 11), 4 + 0.4f * (i / 11)});
    p->addComponent<Rigidbody2D>();
    p->addComponent<CircleCollider2D>().setRadius(0.15f);
    p->addComponent<ContactRecorder>();
    all.push_back(p);
  }
  eng->run(200, 0.02f);
  for (auto& o : all) {
    out.positions.push_back(o->transform().position());
    out.rotations.push_back(o->transform().rotation());
  }
  // Copied while the engine still lives, so nothing logged during its teardown can get into the
  // result.
  out.log = contactLog();
  return out;
}

TEST(PhysicsDeterminism, SameSceneSameResult) {
  SceneRun a = runScene();
  SceneRun b = runScene();
  ASSERT_EQ(a.positions.size(), b.positions.size());
  for (std::size_t i = 0; i < a.positions.size(); ++i) {
    // Compares the bytes, so even 0 and -0 count as different.
    EXPECT_EQ(std::memcmp(&a.positions[i], &b.positions[i], sizeof(Vec3)), 0) << "object " << i;
    EXPECT_EQ(std::memcmp(&a.rotations[i], &b.rotations[i], sizeof(float)), 0) << "object " << i;
  }
  // Two empty logs would be equal as well, so the run must first prove that it made contacts.
  EXPECT_GT(a.log.size(), 100u);
  EXPECT_EQ(a.log, b.log);
  // Something did happen: the drops fell into the box.
  EXPECT_LT(a.positions.back().y, 0);
}

}  // namespace
