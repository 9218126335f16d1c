// Trigger and collision enter/exit: which pairs meet, who is told, and events dropped when a side
// goes away during the dispatch.
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

struct PairCase {
  const char* name;
  const char* typeA;  // body type of A ("" = no body: a static collider)
  bool triggerA;
  const char* typeB;
  bool triggerB;
};

std::string bodyJson(const char* type, bool trigger) {
  std::string s;
  if (*type) s += std::string(R"({"type": "Rigidbody2D", "bodyType": ")") + type + R"(", "gravityScale": 0}, )";
  s += std::string(R"({"type": "BoxCollider2D", "isTrigger": )") + (trigger ? "true" : "false") + "}, ";
  s += R"({"type": "ContactRecorder"})";
  return s;
}

class PairContacts : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// A is teleported half into B and later far away again: every kind of pair reports one enter and
// one exit on both sides, as a trigger when either collider is one.
TEST_P(PairContacts, EnterAndExitOnBothSides) {
  const PairCase& c = GetParam();
  auto a = spawn(node("A", {-10, 0}, bodyJson(c.typeA, c.triggerA)));
  spawn(node("B", {0, 0}, bodyJson(c.typeB, c.triggerB)));
  steps(2);
  EXPECT_TRUE(takeLog().empty());

  a->transform().setPosition({-0.6f, 0, 0});
  steps(1);
  std::string kind = c.triggerA || c.triggerB ? "trigger" : "collision";
  auto log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"A " + kind + "-enter B", "B " + kind + "-enter A"}));
  steps(2);
  EXPECT_TRUE(takeLog().empty()) << "still touching: nothing more";

  a->transform().setPosition({-10, 0, 0});
  steps(1);
  log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"A " + kind + "-exit B", "B " + kind + "-exit A"}));
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairContacts,
                         ::testing::Values(PairCase{"DynamicStatic", "Dynamic", false, "", false},
                                           PairCase{"DynamicStaticBody", "Dynamic", false, "Static", false},
                                           PairCase{"DynamicStaticTrigger", "Dynamic", false, "", true},
                                           PairCase{"DynamicDynamic", "Dynamic", false, "Dynamic", false},
                                           PairCase{"DynamicDynamicTrigger", "Dynamic", true, "Dynamic", false},
                                           PairCase{"KinematicKinematic", "Kinematic", false, "Kinematic", false},
                                           PairCase{"KinematicKinematicTrigger", "Kinematic", true, "Kinematic", false},
                                           PairCase{"KinematicStaticTrigger", "Kinematic", true, "", false},
                                           PairCase{"KinematicDynamic", "Kinematic", false, "Dynamic", false},
                                           PairCase{"SensorSensorDynamicStatic", "Dynamic", true, "", true},
                                           PairCase{"SensorSensorDynamicDynamic", "Dynamic", true, "Dynamic", true},
                                           PairCase{"SensorSensorKinematicKinematic", "Kinematic", true, "Kinematic", true},
                                           PairCase{"SensorSensorKinematicStatic", "Kinematic", true, "Static", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticPairsNeverMeet) {
  spawn(node("A", {0, 0}, bodyJson("", true)));
  spawn(node("B", {0.3f, 0}, bodyJson("Static", false)));
  steps(3);
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(PhysicsTest, CollisionCarriesPointsNormalAndImpactVelocity) {
  spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})"));
  auto ball = spawn(node("Ball", {0, 3}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "ContactRecorder"})"));
  for (int i = 0; i < 100 && contactLog().empty(); ++i) steps(1);
  auto& rec = *ball->getComponent<ContactRecorder>();
  ASSERT_EQ(rec.enters.size(), 1u);
  const Collision2D& c = rec.enters[0];
  EXPECT_EQ(c.gameObject().name(), "Ground");
  EXPECT_EQ(&c.ownCollider().gameObject(), ball.get());
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_NE(c.ownRigidbody(), nullptr);
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4f) << "normal points from the ground toward the ball";
  EXPECT_GT(c.relativeVelocity.y, 5) << "the ground comes up at the falling ball";
  auto& groundRec = *find("Ground").getComponent<ContactRecorder>();
  ASSERT_EQ(groundRec.enters.size(), 1u);
  EXPECT_NEAR(groundRec.enters[0].contacts[0].normal.y, -1, 1e-4f);
}

// A collider on a child without its own body: its object and its body's object are both told.
TEST_F(PhysicsTest, ColliderObjectAndBodyObjectAreBothTold) {
  spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})"));
  spawn(node("Hero", {0, 2}, R"({"type": "Rigidbody2D"}, {"type": "ContactRecorder"})",
             R"("children": [)" + node("Feet", {0, -0.5f}, R"({"type": "BoxCollider2D", "size": [0.5, 0.2]}, {"type": "ContactRecorder"})") + "]"));
  steps(100);
  auto log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Feet collision-enter Ground", "Ground collision-enter Feet",
                                           "Hero collision-enter Ground"}));
  auto& groundRec = *find("Ground").getComponent<ContactRecorder>();
  ASSERT_EQ(groundRec.enters.size(), 1u);
  EXPECT_EQ(groundRec.enters[0].gameObject().name(), "Feet");
  EXPECT_EQ(groundRec.enters[0].bodyObject().name(), "Hero");
}

// Capsules are several Box2D shapes; a pair of colliders still starts and ends once.
TEST_F(PhysicsTest, MultiShapeCollidersReportOncePerPair) {
  spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})"));
  auto pill = spawn(node("Pill", {0, 2}, R"({"type": "Rigidbody2D", "freezeRotation": true},
      {"type": "CapsuleCollider2D", "size": [2, 0.5], "direction": "Horizontal"}, {"type": "ContactRecorder"})"));
  steps(100);
  EXPECT_EQ(takeLog().size(), 2u);
  EXPECT_GE(world().fixtureCount(), 4);
  pill->transform().setPosition({0, 5, 0});
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Ground collision-exit Pill", "Pill collision-exit Ground"}));
}

// Resizing or re-offsetting a collider rebuilds its shapes; a contact that survives is not
// reported again, one that does not ends.
TEST_F(PhysicsTest, RebuildKeepsSurvivingContactsQuiet) {
  auto ground = spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})"));
  spawn(node("Box", {0, 2}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactRecorder"})"));
  steps(100);
  takeLog();
  auto* box = ground->getComponent<BoxCollider2D>();
  for (int i = 0; i < 10; ++i) {
    box->setSize({10.f + 0.1f * i, 1});
    steps(1);
  }
  EXPECT_TRUE(takeLog().empty());
  box->setOffset({20, 0});
  steps(1);
  auto log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Box collision-exit Ground", "Ground collision-exit Box"}));
}

// Switching the trigger flag changes the kind of the contact: the solid one ends, a trigger begins.
TEST_F(PhysicsTest, TriggerFlagSwitchEndsAndBeginsContacts) {
  auto ground = spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})"));
  auto box = spawn(node("Box", {0, 2}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactRecorder"})"));
  steps(100);
  takeLog();
  ground->getComponent<BoxCollider2D>()->setTrigger(true);
  steps(1);
  auto log = takeLog();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Box collision-exit Ground", "Box trigger-enter Ground",
                                           "Ground collision-exit Box", "Ground trigger-enter Box"}));
  steps(50);
  EXPECT_LT(box->transform().position().y, 0) << "falls through the trigger";
}

// A ball enters two zones in the same step and whichever zone is told first takes the ball away.
// The other zone must never hear of the ball, whichever way it went, while the rest of the
// dispatch (a bystander entering a zone) goes on.
enum class Removal { DestroyNow, DestroyAtFrameEnd, Deactivate };

class Remover : public Component {
  VG_COMPONENT(Remover)
 public:
  Removal how = Removal::DestroyNow;
  void onTriggerEnter2D(Collider2D& other) override {
    contactLog().push_back(gameObject().name() + " hears " + other.gameObject().name());
    if (other.gameObject().name() != "Ball") return;
    GameObject& victim = other.gameObject();
    switch (how) {
      case Removal::DestroyNow: destroyImmediate(victim); break;
      case Removal::DestroyAtFrameEnd: destroy(victim); break;
      case Removal::Deactivate: victim.setActive(false); break;
    }
  }
  void onTriggerExit2D(Collider2D& other) override {
    contactLog().push_back(gameObject().name() + " hears-exit " + other.gameObject().name());
  }
};
VG_REGISTER_COMPONENT(Remover);

class RemovalDuringDispatch : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalDuringDispatch, LaterEventsOfTheRemovedBodyAreDropped) {
  for (auto [name, x] : {std::pair{"ZoneA", 0.f}, std::pair{"ZoneB", 1.f}}) {
    auto zone = spawn(node(name, {x, 0}, R"({"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1]})"));
    zone->addComponent<Remover>().how = GetParam();
  }
  auto ball = spawn(node("Ball", {-10, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2})"));
  auto bystander = spawn(node("Bystander", {-20, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2})"));
  steps(1);
  ball->transform().setPosition({0.5f, 0, 0});
  bystander->transform().setPosition({1.4f, 0, 0});
  steps(1);
  auto log = takeLog();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.ends_with("hears Ball"); }), 1) << log.size();
  EXPECT_NE(std::find(log.begin(), log.end(), "ZoneB hears Bystander"), log.end());
  // A deactivated ball leaves the zone that heard it, in the same dispatch; nothing else follows.
  auto exits = std::count_if(log.begin(), log.end(), [](auto& l) { return l.ends_with("hears-exit Ball"); });
  EXPECT_EQ(exits, GetParam() == Removal::Deactivate ? 1 : 0);
  steps(3);
  EXPECT_TRUE(takeLog().empty());
  EXPECT_EQ(world().bodyCount(), 3) << "the zones' static bodies and the bystander";
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalDuringDispatch,
                         ::testing::Values(Removal::DestroyNow, Removal::DestroyAtFrameEnd, Removal::Deactivate),
                         [](const auto& info) {
                           switch (info.param) {
                             case Removal::DestroyNow: return std::string("DestroyNow");
                             case Removal::DestroyAtFrameEnd: return std::string("DestroyAtFrameEnd");
                             case Removal::Deactivate: return std::string("Deactivate");
                           }
                           return std::string("Unknown");
                         });

// A body switched off while inside a zone: the zone is told it left, in the same dispatch when a
// callback did it, and told again when it comes back.
TEST_F(PhysicsTest, DeactivatedBodyLeavesAndReturns) {
  spawn(node("Zone", {0, 0}, R"({"type": "BoxCollider2D", "isTrigger": true}, {"type": "ContactRecorder"})"));
  auto ball = spawn(node("Ball", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"})"));
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone trigger-enter Ball"}));
  ball->setActive(false);
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone trigger-exit Ball"}));
  ball->setActive(true);
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone trigger-enter Ball"}));
}

// Contact callbacks reach components that are switched off, so a contact can switch one on.
TEST_F(PhysicsTest, DisabledComponentsStillHearContacts) {
  spawn(node("Zone", {0, 0}, R"({"type": "BoxCollider2D", "isTrigger": true}, {"type": "ContactRecorder"})"));
  find("Zone").getComponent<ContactRecorder>()->setEnabled(false);
  spawn(node("Ball", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"})"));
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone trigger-enter Ball"}));
}

}  // namespace
