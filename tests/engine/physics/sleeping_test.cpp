// The world sends a group of touching bodies to sleep once all of it has moved slower than
// 0.05 m/s for half a second (looser than Box2D's 0.01, which a deep pile of particles never
// gets under), keeps a group awake while any of it moves, and a hit wakes a sleeping group.
#include "engine/core/engine.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

std::string box(const std::string& name, Vec2 at) {
  return node(name, at,
              R"({"type": "Rigidbody2D", "gravityScale": 0, "material": {"friction": 0, "bounciness": 0}},
                 {"type": "BoxCollider2D", "size": [1, 1]})");
}

struct Drift {
  const char* name;
  Vec2 velocity;           // of A
  bool neighbour;          // B touches A's right side, sliding along it
  Vec2 neighbourVelocity;
  bool asleep;             // A after 0.8 s
};

void PrintTo(const Drift& d, std::ostream* os) { *os << d.name; }

class Sleeping : public PhysicsTest, public ::testing::WithParamInterface<Drift> {};

TEST_P(Sleeping, AGroupSleepsOnlyWhenAllOfItIsSlow) {
  const Drift& d = GetParam();
  auto a = spawn(box("A", {0, 0}));
  Ref<GameObject> b;
  if (d.neighbour) b = spawn(box("B", {1, 0}));
  steps(1);
  a->getComponent<Rigidbody2D>()->setVelocity(d.velocity);
  if (b) b->getComponent<Rigidbody2D>()->setVelocity(d.neighbourVelocity);
  steps(40);
  EXPECT_EQ(!a->getComponent<Rigidbody2D>()->isAwake(), d.asleep);
}

INSTANTIATE_TEST_SUITE_P(Cases, Sleeping,
                         ::testing::Values(Drift{"SlowerThanTheTolerance", {0.03f, 0}, false, {}, true},
                                           Drift{"FasterThanTheTolerance", {0.3f, 0}, false, {}, false},
                                           Drift{"StillBesideASlidingNeighbour", {0, 0}, true, {0, 0.3f}, false},
                                           Drift{"StillBesideAStillNeighbour", {0, 0}, true, {0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A still body kept awake by a neighbour sliding past sleeps once the neighbour has gone by: the
// touch ending is all that changed.
TEST_F(PhysicsTest, AGroupSleepsOnceItsMovingNeighbourLeaves) {
  auto a = spawn(box("A", {0, 0}));
  auto b = spawn(box("B", {1, 0}));
  steps(1);
  b->getComponent<Rigidbody2D>()->setVelocity({0, 0.6f});
  steps(40);  // 0.8 s: B has slid 0.48 of A's side, A has been still all along
  ASSERT_TRUE(a->getComponent<Rigidbody2D>()->isAwake());
  steps(60);  // B has slid 1.2, past A's top, and keeps going
  EXPECT_FALSE(a->getComponent<Rigidbody2D>()->isAwake());
  EXPECT_TRUE(b->getComponent<Rigidbody2D>()->isAwake());
}

TEST_F(PhysicsTest, AHitWakesASleepingGroup) {
  auto a = spawn(box("A", {0, 0}));
  auto b = spawn(box("B", {1, 0}));
  auto hammer = spawn(box("Hammer", {-3, 0}));
  steps(1);
  hammer->getComponent<Rigidbody2D>()->sleep();
  steps(40);
  ASSERT_FALSE(a->getComponent<Rigidbody2D>()->isAwake());
  ASSERT_FALSE(b->getComponent<Rigidbody2D>()->isAwake());
  hammer->getComponent<Rigidbody2D>()->setVelocity({4, 0});
  steps(50);
  EXPECT_TRUE(b->getComponent<Rigidbody2D>()->isAwake());
  EXPECT_GT(b->transform().position().x, 1.1f);
}

}  // namespace
