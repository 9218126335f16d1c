// Fast bodies are swept against static and kinematic shapes without Box2D's world-wide time of
// impact, and a liquid particle (r 0.09, mass 0.05,
// drag 0.3, rotation frozen) never passes through a pin (3 x 0.3) or a wall at any speed a level
// can give it: up to its terminal speed under gravity and drag, and Box2D's own ceiling of one
// step's travel.
#include "engine/core/engine.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kTerminalSpeed = 9.81f / 0.3f;  // v = g / linear drag
// b2_maxTranslation (2 m) per 0.02 s step at physics scale 1; at a larger scale Box2D caps
// lower, so a push at this speed meets the cap whatever the project sets.
constexpr float kBox2DCeiling = 2.0f / 0.02f;

std::string particle(Vec2 at) {
  return node("Drop", at,
              R"({"type": "Rigidbody2D", "mass": 0.05, "linearDrag": 0.3, "freezeRotation": true, "gravityScale": 0,
                  "material": {"friction": 0, "bounciness": 0}},
                 {"type": "CircleCollider2D", "radius": 0.09})");
}

struct Shot {
  const char* name;
  const char* obstacle;  // components of the obstacle at the origin
  float speed;           // toward the obstacle, from 3 above it
};
// A pin driven up into a resting particle instead, awake or asleep.
struct Push {
  const char* name;
  float speed;
  bool asleep = false;
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }
void PrintTo(const Push& p, std::ostream* os) { *os << p.name; }

class Tunnelling : public PhysicsTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(Tunnelling, ParticleStaysOnItsSide) {
  const Shot& s = GetParam();
  spawn(node("Obstacle", {0, 0}, s.obstacle));
  auto drop = spawn(particle({0.4f, 3}));
  steps(1);
  drop->getComponent<Rigidbody2D>()->setVelocity({0, -s.speed});
  steps(40);
  EXPECT_GT(drop->transform().position().y, 0.f);
}

class DrivenPin : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

TEST_P(DrivenPin, CarriesTheParticleInsteadOfPassingIt) {
  auto pin = spawn(node("Pin", {0, 0},
                        R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [3, 0.3]})"));
  auto drop = spawn(particle({0.4f, 1.5f}));
  steps(1);
  if (GetParam().asleep) {
    drop->getComponent<Rigidbody2D>()->sleep();
    steps(1);
    ASSERT_FALSE(drop->getComponent<Rigidbody2D>()->isAwake());
  }
  pin->getComponent<Rigidbody2D>()->setVelocity({0, GetParam().speed});
  steps(10);
  EXPECT_GT(drop->transform().position().y, pin->transform().position().y);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DrivenPin,
                         ::testing::Values(Push{"Slow", 5}, Push{"Fast", 20}, Push{"Terminal", kTerminalSpeed},
                                           Push{"FastOntoSleeper", 20, true}, Push{"TerminalOntoSleeper", kTerminalSpeed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

const char* kPin = R"({"type": "BoxCollider2D", "size": [3, 0.3]})";
const char* kKinematicPin = R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [3, 0.3]})";
const char* kWall = R"({"type": "BoxCollider2D", "size": [1, 1]})";

std::vector<Shot> shots() {
  std::vector<Shot> v;
  struct Named {
    const char* name;
    float speed;
  };
  const Named speeds[] = {{"Slow", 5},      {"Moderate", 8},    {"Fast", 20},
                          {"Terminal", kTerminalSpeed}, {"Ceiling", kBox2DCeiling}};
  static std::vector<std::string> names;
  names.reserve(15);
  for (auto [obstacle, label] : {std::pair{kPin, "Pin"}, {kKinematicPin, "KinematicPin"}, {kWall, "Wall"}})
    for (const Named& n : speeds) {
      names.push_back(std::string(label) + n.name);
      v.push_back({names.back().c_str(), obstacle, n.speed});
    }
  return v;
}

INSTANTIATE_TEST_SUITE_P(Shots, Tunnelling, ::testing::ValuesIn(shots()),
                         [](const auto& info) { return std::string(info.param.name); });

// Resting particles are not swept; a fast one is, for its own steps only, and Box2D's world-wide
// time of impact stays off throughout.
TEST_F(PhysicsTest, OnlyFastBodiesAreSwept) {
  spawn(node("Floor", {0, -0.25f}, R"({"type": "BoxCollider2D", "size": [4, 0.5]})"));
  for (int i = 0; i < 5; ++i) spawn(particle({-0.5f + 0.2f * i, 0.1f}));
  steps(30);
  EXPECT_EQ(world().lastStepSwept(), 0);
  auto fast = spawn(particle({0, 4}));
  steps(1);
  fast->getComponent<Rigidbody2D>()->setVelocity({0, -kTerminalSpeed});
  steps(1);
  EXPECT_EQ(world().lastStepSwept(), 1);
  EXPECT_FALSE(world().lastStepContinuous());
  int stopped = 0;
  for (int i = 0; i < 60; ++i) {
    steps(1);
    stopped += world().lastStepStopped();
    EXPECT_FALSE(world().lastStepContinuous());
  }
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(world().lastStepSwept(), 0);
  EXPECT_GT(fast->transform().position().y, 0.f);
}

// A bullet still gets Box2D's own time of impact, which also keeps it out of dynamic bodies.
TEST_F(PhysicsTest, AnAwakeBulletTurnsWorldTimeOfImpactOn) {
  spawn(node("Floor", {0, -0.25f}, R"({"type": "BoxCollider2D", "size": [4, 0.5]})"));
  auto bullet = spawn(node("Bullet", {0, 3},
                           R"({"type": "Rigidbody2D", "continuous": true, "gravityScale": 0},
                              {"type": "CircleCollider2D", "radius": 0.09})"));
  steps(1);
  EXPECT_TRUE(world().lastStepContinuous());
  EXPECT_EQ(world().lastStepSwept(), 0);
  bullet->getComponent<Rigidbody2D>()->setVelocity({0, -kBox2DCeiling});
  steps(20);
  EXPECT_GT(bullet->transform().position().y, 0.f);
}

}  // namespace
