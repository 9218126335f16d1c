// Time of impact runs only in steps that need it, and a liquid particle (r 0.09, mass 0.05,
// drag 0.3, rotation frozen) never passes through a pin (3 x 0.3) or a wall at any speed a level
// can give it: up to its terminal speed under gravity and drag, and Box2D's own ceiling of one
// step's travel.
#include "engine/core/engine.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kTerminalSpeed = 9.81f / 0.3f;  // v = g / linear drag
constexpr float kBox2DCeiling = 2.0f / 0.02f;   // b2_maxTranslation per 0.02 s step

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
// A pin driven up into a resting particle instead.
struct Push {
  const char* name;
  float speed;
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
  pin->getComponent<Rigidbody2D>()->setVelocity({0, GetParam().speed});
  steps(10);
  EXPECT_GT(drop->transform().position().y, pin->transform().position().y);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DrivenPin,
                         ::testing::Values(Push{"Slow", 5}, Push{"Fast", 20}, Push{"Terminal", kTerminalSpeed}),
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

// Resting particles do not pay for time of impact; a fast one switches it on for its steps.
TEST_F(PhysicsTest, TimeOfImpactOnlyWhileSomethingIsFast) {
  spawn(node("Floor", {0, -0.25f}, R"({"type": "BoxCollider2D", "size": [4, 0.5]})"));
  for (int i = 0; i < 5; ++i) spawn(particle({-0.5f + 0.2f * i, 0.1f}));
  steps(30);
  EXPECT_FALSE(world().lastStepContinuous());
  auto fast = spawn(particle({0, 4}));
  steps(1);
  fast->getComponent<Rigidbody2D>()->setVelocity({0, -kTerminalSpeed});
  steps(1);
  EXPECT_TRUE(world().lastStepContinuous());
  steps(60);
  EXPECT_FALSE(world().lastStepContinuous());
  EXPECT_GT(fast->transform().position().y, 0.f);
}

}  // namespace
