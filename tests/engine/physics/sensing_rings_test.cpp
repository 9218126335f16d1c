// Trigger circles on dynamic bodies (a liquid particle's sensing ring) are sensed by the world's
// own pass rather than as Box2D fixtures: the same pairs meet, both sides and the body's object
// are told, a ring that goes ends its pairs at once, layers filter, and the ring still weighs.
#include <algorithm>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// A body with no shape of its own and a ring child "<name>Ring" (r 0.12) on `layer`.
std::string ringBody(const std::string& name, Vec2 at, const std::string& layer = "Water") {
  return node(name, at, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "ContactRecorder"})",
              R"("children": [)" +
                  node(name + "Ring", {0, 0},
                       R"({"type": "CircleCollider2D", "radius": 0.12, "isTrigger": true}, {"type": "ContactRecorder"})",
                       "\"layer\": \"" + layer + "\"") +
                  "]");
}

struct PartnerCase {
  const char* name;
  const char* partner;  // components of B; empty: B is another ring body
  const char* layer;    // B's layer
  bool meets;
};

void PrintTo(const PartnerCase& c, std::ostream* os) { *os << c.name; }

class RingPartners : public PhysicsTest, public ::testing::WithParamInterface<PartnerCase> {};

// A's ring is teleported onto B and away again.
TEST_P(RingPartners, EnterAndExitOnBothSides) {
  const PartnerCase& c = GetParam();
  auto a = spawn(ringBody("A", {-10, 0}));
  if (*c.partner)
    spawn(node("B", {0, 0}, std::string(c.partner) + R"(, {"type": "ContactRecorder"})",
               std::string("\"layer\": \"") + c.layer + "\""));
  else
    spawn(ringBody("B", {0, 0}, c.layer));
  steps(2);
  EXPECT_TRUE(takeLog().empty());

  const std::string bSide = *c.partner ? "B" : "BRing";
  auto expected = [&](const char* what) {
    std::vector<std::string> v;
    if (!c.meets) return v;
    v = {"A trigger-" + std::string(what) + " " + bSide, "ARing trigger-" + std::string(what) + " " + bSide,
         bSide + " trigger-" + what + " ARing"};
    if (!*c.partner) v.push_back("B trigger-" + std::string(what) + " ARing");
    std::sort(v.begin(), v.end());
    return v;
  };
  a->transform().setPosition({-0.2f, 0, 0});
  steps(1);
  auto log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, expected("enter"));
  steps(3);
  EXPECT_TRUE(takeLog().empty()) << "still overlapping: nothing more";

  a->transform().setPosition({-10, 0, 0});
  steps(1);
  log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, expected("exit"));
}

INSTANTIATE_TEST_SUITE_P(
    Partners, RingPartners,
    ::testing::Values(PartnerCase{"Ring", "", "Water", true},
                      PartnerCase{"StaticBox", R"({"type": "BoxCollider2D"})", "Default", true},
                      PartnerCase{"StaticTrigger", R"({"type": "BoxCollider2D", "isTrigger": true})", "Default", true},
                      PartnerCase{"DynamicBox", R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"})",
                                  "Default", true},
                      PartnerCase{"KinematicBox",
                                  R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"})",
                                  "Default", true},
                      // The project's matrix: sensing rings do not see liquid or ground.
                      PartnerCase{"LiquidSolid",
                                  R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.09})",
                                  "Liquid", false},
                      PartnerCase{"Ground", R"({"type": "BoxCollider2D"})", "Ground", false},
                      PartnerCase{"RingOnLiquid", "", "Liquid", false}),
    [](const auto& info) { return std::string(info.param.name); });

// As a hardening particle switches its ring off: the partner hears the exit in the next step,
// and the ring meets it again once it is back.
TEST_F(PhysicsTest, RingSwitchedOffEndsItsPairs) {
  auto a = spawn(ringBody("A", {0, 0}));
  spawn(ringBody("B", {0.2f, 0}));
  steps(1);
  takeLog();
  find("ARing").setActive(false);
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"BRing trigger-exit ARing", "B trigger-exit ARing"}));
  find("ARing").setActive(true);
  steps(1);
  auto log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-enter BRing", "ARing trigger-enter BRing", "B trigger-enter ARing",
                                           "BRing trigger-enter ARing"}));
}

// A ring gone to sleep still meets a body that comes to it.
TEST_F(PhysicsTest, SleepingRingMeetsAnArrival) {
  spawn(ringBody("A", {0, 0}));
  auto b = spawn(node("B", {2, 0},
                      R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.2, 0.2]},
                          {"type": "ContactRecorder"})"));
  steps(60);  // past Box2D's time to sleep
  takeLog();
  b->getComponent<Rigidbody2D>()->setVelocity({-2, 0});
  steps(60);
  auto log = takeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "ARing trigger-enter B"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "B trigger-enter ARing"), log.end());
}

// A pair of two sides that stand still is kept untested from step to step, as Box2D keeps the
// contacts of sleeping bodies; anything else that changes a side of it is still sensed.
struct RestingCase {
  const char* name;
  // What happens to the static box "B" once ring A sleeps beside it (A's ring overlaps B's place
  // at x = 0.2, not x = 2).
  void (*change)(physics_test::PhysicsTest& t, engine::GameObject& b);
  float bStartsAt;
  const char* expected;  // A's ring's log after the change; empty: nothing
};

void PrintTo(const RestingCase& c, std::ostream* os) { *os << c.name; }

class RestingPairs : public PhysicsTest, public ::testing::WithParamInterface<RestingCase> {
 public:
  void moveB(GameObject& b, float x) { b.transform().setPosition({x, 0, 0}); }
  int layerOf(const std::string& n) { return layer(n); }
};

TEST_P(RestingPairs, ChangesAreSensedWhileTheRingSleeps) {
  const RestingCase& c = GetParam();
  spawn(ringBody("A", {0, 0}));
  auto b = spawn(node("B", {c.bStartsAt, 0}, R"({"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "ContactRecorder"})"));
  steps(60);  // past the time to sleep
  ASSERT_FALSE(find("A").getComponent<Rigidbody2D>()->isAwake());
  takeLog();
  steps(5);
  EXPECT_TRUE(takeLog().empty()) << "a resting pair neither ends nor begins again";
  c.change(*this, *b);
  steps(2);
  std::vector<std::string> ring;
  for (const std::string& line : takeLog())
    if (line.rfind("ARing ", 0) == 0) ring.push_back(line);
  EXPECT_EQ(ring, (*c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}));
}

INSTANTIATE_TEST_SUITE_P(
    Sleeping, RestingPairs,
    ::testing::Values(
        RestingCase{"StaticMovedOnto", [](PhysicsTest&, GameObject& b) { b.transform().setPosition({0.2f, 0, 0}); }, 2,
                    "ARing trigger-enter B"},
        RestingCase{"StaticMovedAway", [](PhysicsTest&, GameObject& b) { b.transform().setPosition({2, 0, 0}); }, 0.2f,
                    "ARing trigger-exit B"},
        RestingCase{"StaticLayerUnseen",
                    [](PhysicsTest& t, GameObject& b) { b.setLayer(static_cast<RestingPairs&>(t).layerOf("Ground")); },
                    0.2f, "ARing trigger-exit B"},
        RestingCase{"StaticLayerSeenAgain",
                    [](PhysicsTest& t, GameObject& b) { b.setLayer(static_cast<RestingPairs&>(t).layerOf("Default")); },
                    0.2f, ""},
        RestingCase{"StaticSwitchedOff", [](PhysicsTest&, GameObject& b) { b.setActive(false); }, 0.2f,
                    "ARing trigger-exit B"},
        RestingCase{"StaticResized",
                    [](PhysicsTest&, GameObject& b) { b.getComponent<BoxCollider2D>()->setSize({4, 0.2f}); }, 2,
                    "ARing trigger-enter B"}),
    [](const auto& info) { return std::string(info.param.name); });

// An auto-mass body weighs its solid circle and its ring (density 1), as with two fixtures.
TEST_F(PhysicsTest, RingWeighsAsAFixtureWould) {
  auto a = spawn(node("A", {0, 0}, R"({"type": "Rigidbody2D", "useAutoMass": true}, {"type": "CircleCollider2D", "radius": 0.09})",
                      R"("children": [)" +
                          node("ARing", {0, 0}, R"({"type": "CircleCollider2D", "radius": 0.12, "isTrigger": true})",
                               R"("layer": "Water")") +
                          "]"));
  steps(1);
  const float expected = std::numbers::pi_v<float> * (0.09f * 0.09f + 0.12f * 0.12f);
  EXPECT_NEAR(a->getComponent<Rigidbody2D>()->mass(), expected, 1e-5f);
}

}  // namespace
