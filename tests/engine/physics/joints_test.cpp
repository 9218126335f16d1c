// Hinge and fixed joints: limits under load, anchors in scaled local space, connected anchors,
// reference angles, life with their bodies, the enabled flag, and a rope of hinged nodes.
#include <cmath>
#include <string>

#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Pushes its body down at its right end every step.
class Load : public Component {
  VG_COMPONENT(Load)
 public:
  void fixedUpdate() override { gameObject().getComponent<Rigidbody2D>()->addForce({0, -400}); }
};
VG_REGISTER_COMPONENT(Load);

// Limits in degrees as written into the JSON, in either order. The load pushes the bar clockwise,
// so it comes to rest on the smaller limit: -30 for -30 to 30, and 0 for 0 to 45.
struct LimitCase {
  float min, max;
  float rest;  // where the loaded bar ends up
};

class HingeLimits : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};

// A heavy bar pivoting at its left end on the world, pushed down hard: the joint angle never
// leaves the limits (beyond Box2D's slop) and the pivot stays put.
TEST_P(HingeLimits, HeldUnderLoad) {
  const LimitCase& c = GetParam();
  // The bar is 2 long and centred on (1, 0), so the anchor (-1, 0) puts the pivot at the world
  // origin, which the loop below checks. The JSON is pieced together because the limits differ
  // from case to case.
  auto bar = spawn(node("Bar", {1, 0}, R"({"type": "Rigidbody2D", "mass": 10}, {"type": "BoxCollider2D", "size": [2, 0.2]},
      {"type": "HingeJoint2D", "anchor": [-1, 0], "useLimits": true, "limits": {"min": )" + std::to_string(c.min) +
                                       R"(, "max": )" + std::to_string(c.max) + "}}, {\"type\": \"Load\"}"));
  auto& hinge = *bar->getComponent<HingeJoint2D>();
  steps(1);
  ASSERT_TRUE(hinge.active());
  // A start outside the limits is pulled in; limits given backwards are sorted.
  float lo = std::min({c.min, c.max, 0.f}), hi = std::max({c.min, c.max, 0.f});
  // The bounds include 0 because the bar starts at that angle. For -90 to -10 the start lies
  // outside the limits, so the accepted range is -90 to 0; for 30 to -30, given backwards, it is
  // -30 to 30.
  for (int i = 0; i < 200; ++i) {
    steps(1);
    ASSERT_GE(hinge.jointAngle(), lo - 2) << "step " << i;
    ASSERT_LE(hinge.jointAngle(), hi + 2) << "step " << i;
    Vec2 pivot = hinge.anchorWorld();
    ASSERT_NEAR(pivot.x, 0, 0.02f);
    ASSERT_NEAR(pivot.y, 0, 0.02f);
  }
  EXPECT_NEAR(hinge.jointAngle(), c.rest, 2);
  // The bar starts unrotated and hangs on the world, so its rotation and the joint angle are the
  // same number.
  EXPECT_NEAR(bar->transform().rotation(), c.rest, 2);
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeLimits,
                         ::testing::Values(LimitCase{-30, 30, -30}, LimitCase{0, 45, 0}, LimitCase{-90, -10, -90},
                                           LimitCase{30, -30, -30}),  // given backwards: sorted
                         [](const auto& info) {
                           // "From_m30_To_30": the limits as given, m for minus.
                           auto deg = [](float v) { return (v < 0 ? "m" : "") + std::to_string(static_cast<int>(std::abs(v))); };
                           // GoogleTest names may hold only letters, digits and underscores, so a
                           // minus sign can't appear. They must also differ within the suite: the
                           // backwards case becomes "From_30_To_m30", apart from "From_m30_To_30".
                           return "From_" + deg(info.param.min) + "_To_" + deg(info.param.max);
                         });

// Anchors are in the object's scaled local space: a doubled object's anchor (0.5, 0) is one unit
// right of its centre in the world.
TEST_F(PhysicsTest, HingeAnchorInScaledLocalSpace) {
  auto wheel = spawn(node("Wheel", {0, 0}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "HingeJoint2D", "anchor": [0.5, 0]})",
                          R"("scale": [2, 2])"));
  auto& hinge = *wheel->getComponent<HingeJoint2D>();
  // The joint's automatic connected anchor is read after a step. The object sits at the origin
  // with scale 2, so 0.5 becomes 1 in x.
  steps(1);
  EXPECT_NEAR(hinge.connectedAnchor().x, 1, 1e-5f) << "automatic: the world point of the anchor";
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    Vec3 c = wheel->transform().position();
    ASSERT_NEAR(Vec2::distance(c.xy(), {1, 0}), 1, 0.02f) << "swings about the world point (1, 0)";
    lowest = std::min(lowest, c.y);
  }
  // The centre circles (1, 0) at distance 1, so the lowest it can get is y = -1. Reaching -0.95
  // shows that it really swung, since a wheel that never moved would also pass the distance check.
  EXPECT_LT(lowest, -0.95f);
}

TEST_F(PhysicsTest, HingeBetweenBodiesFromItsCurrentAngles) {
  spawn(R"({"name": "Root", "children": [
      {"name": "A", "id": "a", "position": [0, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
      {"name": "B", "position": [2, 0], "rotation": 30, "components": [{"type": "Rigidbody2D", "gravityScale": 0},
          {"type": "CircleCollider2D"}, {"type": "HingeJoint2D", "connectedBody": {"ref": "a"}, "anchor": [-1, 0],
           "useLimits": true, "limits": {"min": -10, "max": 10}}]}]})");
  auto& b = find("B");
  auto& hinge = *b.getComponent<HingeJoint2D>();
  // The "ref" in the JSON names an object's id, while the joint hands back that object's
  // Rigidbody2D.
  EXPECT_EQ(hinge.connectedBody(), find("A").getComponent<Rigidbody2D>());
  steps(1);
  // The angle between the bodies at the start becomes the zero of the joint angle: B is at 30 and
  // A at 0, so the reference is 30 and the limits of -10 to 10 let B turn from 20 to 40 degrees.
  EXPECT_NEAR(hinge.referenceAngle(), 30, 1e-3f);
  EXPECT_NEAR(hinge.jointAngle(), 0, 1e-3f);
  // B's anchor in the world: (-1, 0) turned by 30 degrees is (-0.866, -0.5), which gives (1.134,
  // -0.5). A sits unrotated at the origin, so the same numbers hold in A's local space.
  Vec2 expected = Vec2{2, 0} + rotate({-1, 0}, 30);
  EXPECT_NEAR(hinge.connectedAnchor().x, expected.x, 1e-4f);
  EXPECT_NEAR(hinge.connectedAnchor().y, expected.y, 1e-4f);
  // At 360 degrees per second a step covers 7.2 degrees, so an unlimited hinge would be past 10 on
  // the second step. The maximum is kept because the body may swing back after it hits the limit.
  b.getComponent<Rigidbody2D>()->setAngularVelocity(360);
  float highest = -90;
  for (int i = 0; i < 30; ++i) {
    steps(1);
    highest = std::max(highest, hinge.jointAngle());
  }
  EXPECT_NEAR(highest, 10, 1) << "stopped at the upper limit";
  // Holds at whatever angle the body ended on: A doesn't turn, so B's rotation is the reference
  // angle plus the joint angle.
  EXPECT_NEAR(b.transform().rotation() - hinge.jointAngle(), 30, 1e-3f);
}

// With the automatic connected anchor off, the joint pulls the anchor onto the given point.
TEST_F(PhysicsTest, ManualConnectedAnchorPullsTheBodyThere) {
  auto ball = spawn(node("Ball", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"},
      {"type": "HingeJoint2D", "autoConfigureConnectedAnchor": false, "anchor": [0, 0.5], "connectedAnchor": [3, 3]})"));
  // Two seconds for the solver to close the gap. What arrives at (3, 3) is the anchor, half a unit
  // above the ball's centre in local space, so the test reads anchorWorld() and not the ball's
  // position.
  steps(100);
  Vec2 a = ball->getComponent<HingeJoint2D>()->anchorWorld();
  EXPECT_NEAR(a.x, 3, 0.05f);
  EXPECT_NEAR(a.y, 3, 0.05f);
}

TEST_F(PhysicsTest, FixedJointHoldsToTheWorldAndToABody) {
  // With no connected body the sign is fixed to the world, and only the joint keeps gravity from
  // pulling it down.
  auto sign = spawn(node("Sign", {0, 5}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "FixedJoint2D"})"));
  auto cart = spawn(R"({"name": "Cart", "id": "cart", "position": [10, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "BoxCollider2D"}], "children": [{"name": "Flag", "position": [0, 2], "rotation": 15, "components": [
      {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.2, 2]}, {"type": "FixedJoint2D", "connectedBody": {"ref": "cart"}}]}]})");
  auto& flag = find("Flag");
  cart->getComponent<Rigidbody2D>()->setVelocity({2, 0});
  // In these 2 s the cart travels 4 units. The flag has to keep its starting offset of (0, 2) and
  // its 15 degrees all the way, so both are measured against the moving cart.
  steps(100);
  EXPECT_NEAR(sign->transform().position().y, 5, 0.05f);
  EXPECT_NEAR(sign->transform().rotation(), 0, 0.5f);
  Vec3 rel = flag.transform().position() - cart->transform().position();
  EXPECT_NEAR(rel.x, 0, 0.1f);
  EXPECT_NEAR(rel.y, 2, 0.1f);
  EXPECT_NEAR(flag.transform().rotation(), 15, 1);
  // One joint for the sign and one for the flag.
  EXPECT_EQ(world().jointCount(), 2);
}

// The ways a hinge can lose a body. The last one removes just the Rigidbody2D and leaves the
// anchor object itself in place.
enum class Loss { DestroyOwnObject, DestroyConnectedObject, DestroyConnectedBody };

class JointLife : public PhysicsTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(JointLife, GoesWithEitherBody) {
  spawn(R"({"name": "Root", "children": [
      {"name": "Anchor", "id": "anchor", "position": [0, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
      {"name": "Weight", "position": [0, -1], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2},
          {"type": "HingeJoint2D", "connectedBody": {"ref": "anchor"}}]}]})");
  auto& anchor = find("Anchor");
  auto& weight = find("Weight");
  // These references turn false once their target is destroyed, which lets the checks below ask
  // what survived. The plain references above must not be used after their object is gone.
  Ref<HingeJoint2D> joint(weight.getComponent<HingeJoint2D>());
  Ref<GameObject> anchorRef(&anchor), weightRef(&weight);
  steps(5);
  EXPECT_EQ(world().jointCount(), 1);
  switch (GetParam()) {
    case Loss::DestroyOwnObject: destroy(weight); break;
    case Loss::DestroyConnectedObject: destroy(anchor); break;
    case Loss::DestroyConnectedBody: destroy(*anchor.getComponent<Rigidbody2D>()); break;
  }
  steps(1);
  // The joint component itself is gone, not merely inactive, even where only the body at the other
  // end was destroyed.
  EXPECT_FALSE(joint);
  EXPECT_EQ(world().jointCount(), 0);
  // Skipped when the weight was the object destroyed. In the other cases it must drop, which shows
  // that no constraint was left behind in the world.
  if (weightRef) {
    float y = weightRef->transform().position().y;
    steps(20);
    EXPECT_LT(weightRef->transform().position().y, y - 0.5f) << "falls free";
  }
}

INSTANTIATE_TEST_SUITE_P(Losses, JointLife,
                         ::testing::Values(Loss::DestroyOwnObject, Loss::DestroyConnectedObject, Loss::DestroyConnectedBody),
                         [](const auto& info) {
                           switch (info.param) {
                             case Loss::DestroyOwnObject: return std::string("DestroyOwnObject");
                             case Loss::DestroyConnectedObject: return std::string("DestroyConnectedObject");
                             case Loss::DestroyConnectedBody: return std::string("DestroyConnectedBody");
                           }
                           // Needed after the switch because an enum variable can hold a value
                           // outside its named ones, and the function must return a string on
                           // every path.
                           return std::string("Unknown");
                         });

// Disabling a body or the joint takes the joint out; it comes back with them. Destroying the
// joint component removes it for good.
TEST_F(PhysicsTest, JointEnabledFlagAndRemoval) {
  spawn(R"({"name": "Root", "children": [
      {"name": "Anchor", "id": "anchor", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
      {"name": "Weight", "position": [1, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2},
          {"type": "HingeJoint2D", "connectedBody": {"ref": "anchor"}}]}]})");
  auto& weight = find("Weight");
  auto& hinge = *weight.getComponent<HingeJoint2D>();
  steps(1);
  EXPECT_TRUE(hinge.active());
  // No step runs between these changes and their checks: the joint leaves and rejoins the world
  // within the call itself.
  hinge.setEnabled(false);
  EXPECT_FALSE(hinge.active());
  EXPECT_EQ(world().jointCount(), 0);
  hinge.setEnabled(true);
  EXPECT_TRUE(hinge.active());
  // Only the far object is switched off here. The weight and its hinge component stay enabled, yet
  // the joint can't be active without both bodies.
  find("Anchor").setActive(false);
  EXPECT_FALSE(hinge.active());
  find("Anchor").setActive(true);
  EXPECT_TRUE(hinge.active());
  steps(50);
  // The weight started one unit from the anchor, and after all the switching off and on the joint
  // must still hold it at that distance.
  EXPECT_NEAR(Vec2::distance(weight.transform().position().xy(), {0, 0}), 1, 0.02f);
  destroy(hinge);
  steps(30);
  EXPECT_EQ(world().jointCount(), 0);
  // The hinge kept the weight within one unit of the origin, so a height below -1.5 can be reached
  // only after the joint is gone.
  EXPECT_LT(weight.transform().position().y, -1.5f);
}

// Thirty nodes hinged end to end, the first pinned to the world: the chain hangs without coming
// apart; taking one node's joint away drops the nodes below it.
TEST_F(PhysicsTest, RopeOfHingedNodes) {
  std::string nodes;
  for (int i = 0; i < 30; ++i) {
    // Nodes are 0.25 long and 0.25 apart, so the left end of each one meets the right end of the
    // one before. Node 0 names no connected body and is pinned to the world; node 5 refers to
    // "n4".
    std::string joint = i == 0 ? R"(, {"type": "HingeJoint2D", "anchor": [-0.125, 0]})"
                               : R"(, {"type": "HingeJoint2D", "anchor": [-0.125, 0], "connectedBody": {"ref": "n)" +
                                     std::to_string(i - 1) + "\"}}";
    nodes += std::string(i ? ", " : "") + R"({"name": "N)" + std::to_string(i) + R"(", "id": "n)" + std::to_string(i) +
             R"(", "tag": "Rope", "layer": "Rope", "position": [)" + std::to_string(0.25 * i) +
             R"(, 0], "components": [{"type": "Rigidbody2D", "mass": 0.1}, {"type": "BoxCollider2D", "size": [0.25, 0.08]})" + joint + "]}";
  }
  spawn(R"({"name": "Rope", "children": [)" + nodes + "]}");
  // Neighbouring boxes touch at their ends and would overlap when the rope bends, so contacts
  // between the nodes would work against the hinges.
  Physics2D::ignoreLayerCollision(layer("Rope"), layer("Rope"));
  EXPECT_EQ(world().jointCount(), 30);
  steps(300);
  for (int i = 1; i < 30; ++i) {
    auto& a = find("N" + std::to_string(i - 1));
    auto& b = find("N" + std::to_string(i));
    // Each pair of ends is compared in world space, where they should be one point. The 0.02
    // allows for the solver's stretch under the weight of the rope.
    Vec2 endA = a.transform().transformPoint({0.125f, 0, 0}).xy();
    Vec2 startB = b.transform().transformPoint({-0.125f, 0, 0}).xy();
    ASSERT_LT(Vec2::distance(endA, startB), 0.02f) << "between nodes " << i - 1 << " and " << i;
  }
  EXPECT_LT(find("N29").transform().position().y, -3) << "hangs down";
  float y = find("N29").transform().position().y;
  // Cuts the rope between N14 and N15: N15 to N29 fall, still hinged to each other, while N0 to
  // N14 stay pinned.
  destroy(*find("N15").getComponent<HingeJoint2D>());
  steps(30);
  EXPECT_LT(find("N29").transform().position().y, y - 1);
  // N14's centre is 14 nodes and a half from the pin, 3.625 units, so while it still hangs it
  // can't get down to -4.5.
  EXPECT_GT(find("N14").transform().position().y, -4.5f);
}

}  // namespace
