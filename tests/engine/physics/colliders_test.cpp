// Collider shapes, run-time changes, attachment to an ancestor's body, scale and materials.
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Centred on the origin its top is at y = 0.5, which is the base for the resting heights below: a
// box one unit tall comes to rest with its centre at 0.5 + 0.5 = 1.
const char* kGround = R"({"type": "BoxCollider2D", "size": [20, 1]})";

TEST_F(PhysicsTest, BoxSizeAndOffsetChangeAtRunTime) {
  spawn(node("Ground", {0, 0}, kGround));
  auto box = spawn(node("Box", {0, 2}, R"({"type": "Rigidbody2D", "freezeRotation": true}, {"type": "BoxCollider2D"})"));
  steps(60);
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f);
  auto& c = *box->getComponent<BoxCollider2D>();
  // The box grows around its centre, so at y = 1 it now reaches down to -0.5, into the ground. The
  // steps that follow let the contact push it up to 0.5 + 1.5 = 2.
  c.setSize({1, 3});
  steps(60);
  EXPECT_NEAR(box->transform().position().y, 2.0f, 0.02f) << "stands on its taller shape";
  // With the shape's centre one unit above the body's, the body settles at 2 - 1 = 1 while the
  // bounds, given in world space, stay centred on 2.
  c.setOffset({0, 1});
  steps(60);
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f) << "the shape sits one unit higher on the body";
  EXPECT_NEAR(c.bounds().center.y, 2.0f, 0.02f);
}

TEST_F(PhysicsTest, CapsuleAddedAtRunTimeJoinsItsBody) {
  spawn(node("Ground", {0, 0}, kGround));
  // Without gravity the body hangs at y = 3, so the points probed below are known exactly.
  auto node0 = spawn(node("Node", {0, 3}, R"({"type": "Rigidbody2D", "gravityScale": 0})"));
  EXPECT_EQ(world().fixtureCount(), 1);
  auto& cap = node0->addComponent<CapsuleCollider2D>();
  cap.setSize({2, 0.5f});
  cap.setDirection(CapsuleDirection2D::Horizontal);
  EXPECT_EQ(cap.attachedRigidbody(), node0->getComponent<Rigidbody2D>());
  EXPECT_TRUE(cap.inWorld());
  // At 2 by 0.5 and horizontal, the end circles have radius 0.25 and sit at x = -0.75 and 0.75,
  // joined by a box 1.5 wide.
  EXPECT_EQ(world().fixtureCount(), 4) << "ground, two end circles and the middle box";
  Bounds b = cap.bounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.25f, 1e-4f);
  EXPECT_TRUE(Physics2D::pointCast({0.9f, 3}));
  // The point lies inside the bounding box but 0.24 right of and 0.24 above the end circle's
  // centre, about 0.34 away and so beyond the 0.25 radius.
  EXPECT_FALSE(Physics2D::pointCast({0.99f, 3.24f})) << "rounded corner";
  // Gravity comes on only after the shape checks; the capsule then lands at 0.5 + 0.25 = 0.75.
  node0->getComponent<Rigidbody2D>()->setGravityScale(1);
  steps(100);
  EXPECT_NEAR(node0->transform().position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotch) {
  // An L: the notch at the upper right is empty.
  auto l = spawn(node("L", {0, 0}, R"({"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]})"));
  // Box2D polygons are convex, so an L needs at least two of them.
  EXPECT_GE(world().fixtureCount(), 2);
  EXPECT_TRUE(Physics2D::pointCast({0.5f, 1.5f}));
  EXPECT_TRUE(Physics2D::pointCast({1.5f, 0.5f}));
  EXPECT_FALSE(Physics2D::pointCast({1.5f, 1.5f}));
  // Ten points on a circle: convex but too many for one Box2D polygon.
  std::vector<Vec2> ring;
  // A step of 0.6283 is a tenth of a full turn, which puts the points on a circle of radius 2
  // around (6, 0).
  for (int i = 0; i < 10; ++i) ring.push_back({std::cos(i * 0.6283f) * 2 + 6, std::sin(i * 0.6283f) * 2});
  l->getComponent<PolygonCollider2D>()->setPoints(ring);
  EXPECT_TRUE(Physics2D::pointCast({6, 0}));
  EXPECT_TRUE(Physics2D::pointCast({7.8f, 0}));
  // This point was inside the L; setPoints must replace the old pieces, not add to them.
  EXPECT_FALSE(Physics2D::pointCast({1.5f, 0.5f}));
}

TEST_F(PhysicsTest, BallRollsDownAnEdgeChain) {
  // The slope drops from (-5, 5) to the origin and then runs level to x = 100, long enough for the
  // ball still to be on it when checked.
  spawn(node("Slope", {0, 0}, R"({"type": "EdgeCollider2D", "points": [[-5, 5], [0, 0], [100, 0]]})"));
  auto ball = spawn(node("Ball", {-4, 6}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactRecorder"})"));
  steps(200);
  EXPECT_GT(ball->transform().position().x, 0);
  // On the level part the ball's centre is one radius, 0.25, above the edge.
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);
  EXPECT_FALSE(takeLog().empty());
}

// A collider on a child without a body moves with the nearest ancestor's body, at its offset; a
// child with a body of its own is separate.
TEST_F(PhysicsTest, ChildCollidersAttachToTheAncestorBody) {
  spawn(node("Ground", {0, 0}, kGround));
  // Hero has a body but no shape, Arm and the nested Hand have shapes but no body, and Pet has
  // both. Hand sits at 1.5 + 0.5 = 2 along x from Hero, two levels below the body it must find.
  auto hero = spawn(node("Hero", {0, 3}, R"({"type": "Rigidbody2D", "freezeRotation": true})",
                         R"("children": [)" +
                             node("Arm", {1.5f, 0}, R"({"type": "BoxCollider2D", "size": [1, 1]})",
                                  R"("children": [)" + node("Hand", {0.5f, 0}, R"({"type": "CircleCollider2D", "radius": 0.2})") + "]") +
                             ", " + node("Pet", {-2, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"})") +
                             "]"));
  auto& arm = find("Arm");
  auto& hand = find("Hand");
  auto& pet = find("Pet");
  auto* body = hero->getComponent<Rigidbody2D>();
  EXPECT_EQ(arm.getComponent<Collider2D>()->attachedRigidbody(), body);
  EXPECT_EQ(hand.getComponent<Collider2D>()->attachedRigidbody(), body);
  EXPECT_EQ(pet.getComponent<Collider2D>()->attachedRigidbody(), pet.getComponent<Rigidbody2D>());
  EXPECT_EQ(world().bodyCount(), 3) << "ground, hero, pet";
  steps(100);
  // The arm's box rests on the ground; the hero's own object has no shape.
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.02f);
  // The only support is off to one side, so freezeRotation is what keeps the hero from tipping and
  // the arm at its offset.
  EXPECT_NEAR(arm.transform().position().x, 1.5f, 1e-3f);
  EXPECT_EQ(hand.getComponent<Collider2D>()->bounds().center.x, hand.transform().position().x);
  // Its parent object fell two units, yet the pet stays at 3: a child with its own body is not
  // carried along by the hierarchy.
  EXPECT_NEAR(pet.transform().position().y, 3.0f, 1e-4f) << "the pet's own body has no gravity";

  // Moving the arm on its body moves its shape.
  arm.transform().setLocalPosition({-1.5f, 1, 0});
  // The hero rests at y = 1, so local (-1.5, 1) is world (-1.5, 2). No step runs in between: the
  // query must already see the moved shape, and the old place must be empty.
  EXPECT_TRUE(Physics2D::pointCast({-1.5f, 2}));
  EXPECT_FALSE(Physics2D::pointCast({1.5f, 1}));
}

// Re-parenting a collider's object moves it to the new nearest body (or makes it static).
TEST_F(PhysicsTest, ReparentedColliderFollowsItsNewBody) {
  auto a = spawn(node("A", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0})"));
  auto b = spawn(node("B", {10, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0})"));
  auto hat = spawn(node("Hat", {0, 1}, R"({"type": "BoxCollider2D", "size": [0.5, 0.5]})"));
  auto& c = *hat->getComponent<Collider2D>();
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  hat->transform().setParent(&a->transform());
  steps(1);
  EXPECT_EQ(c.attachedRigidbody(), a->getComponent<Rigidbody2D>());
  // With false the local position (0, 1) is kept, so the hat jumps to (10, 1) above B. The call
  // without the flag, made earlier, kept the world position.
  hat->transform().setParent(&b->transform(), false);
  b->getComponent<Rigidbody2D>()->setVelocity({0, 1});
  steps(10);
  EXPECT_EQ(c.attachedRigidbody(), b->getComponent<Rigidbody2D>());
  EXPECT_TRUE(Physics2D::pointCast({10, 1.2f})) << "rides on B";
  hat->transform().setParent(nullptr);
  steps(10);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  // Probes wherever the hat was when it was released, since B had been rising until then.
  EXPECT_TRUE(Physics2D::pointCast(hat->transform().position().xy()));
}

// The inside point is read only when inWorld is true, so cases that expect a suspended collider
// leave it empty.
struct ScaleCase {
  const char* what;
  Vec3 scale;
  bool inWorld;
  Vec2 inside, outside;  // world points (object at the origin)
};

// A right triangle with its right angle at the origin, leg 2 along +x and +y.
TEST_F(PhysicsTest, ShapesFollowScale) {
  auto tri = spawn(node("Tri", {0, 0}, R"({"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [0, 2]]})"));
  // Placed ten units away so that it cannot answer the triangle's point queries.
  auto ball = spawn(node("Ball", {10, 0}, R"({"type": "CircleCollider2D", "radius": 0.5})"));
  auto& poly = *tri->getComponent<Collider2D>();
  const ScaleCase cases[] = {
      {"unit", {1, 1, 1}, true, {0.5f, 0.5f}, {-0.5f, 0.5f}},
      {"wide", {2, 1, 1}, true, {3, 0.2f}, {2, 1.5f}},
      {"mirrored", {-1, 1, 1}, true, {-0.5f, 0.5f}, {0.5f, 0.5f}},
      {"mirrored both", {-1, -1, 1}, true, {-0.5f, -0.5f}, {0.5f, 0.5f}},
      {"flat", {1, 0, 1}, false, {}, {0.5f, 0}},
      {"almost nothing", {1e-6f, 1e-6f, 1}, false, {}, {0, 0}},
      {"back", {1, 1, 1}, true, {0.5f, 0.5f}, {-0.5f, 0.5f}},
  };
  // The cases run in order on one object, so the last one also shows that a collider suspended by
  // a near-zero scale returns. In "wide" the long side runs from (4, 0) to (0, 2): (3, 0.2) gives
  // 3/4 + 0.2/2 = 0.85, inside, and (2, 1.5) gives 1.25, outside.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tri->transform().setLocalScale(c.scale);
    steps(1);
    EXPECT_EQ(poly.inWorld(), c.inWorld);
    EXPECT_EQ(poly.suspended(), !c.inWorld);
    if (c.inWorld) {
      EXPECT_EQ(Physics2D::overlapPoint(c.inside), &poly);
    }
    EXPECT_EQ(Physics2D::overlapPoint(c.outside), nullptr);
  }
  // A circle takes the larger axis scale.
  ball->transform().setLocalScale({1, 3, 1});
  // The stretch is along y only, yet the x extent grows too: 0.5 * 3 = 1.5.
  EXPECT_NEAR(ball->getComponent<Collider2D>()->bounds().extents.x, 1.5f, 1e-4f);
  ball->transform().setLocalScale({0, 0, 1});
  EXPECT_TRUE(ball->getComponent<Collider2D>()->suspended());
}

// A body whose own object scales: its shape is rebuilt and it keeps moving.
TEST_F(PhysicsTest, ScalingABodyRebuildsItsShape) {
  spawn(node("Ground", {0, 0}, kGround));
  auto box = spawn(node("Box", {0, 2}, R"({"type": "Rigidbody2D", "freezeRotation": true}, {"type": "BoxCollider2D"})"));
  steps(60);
  // The scaled box is two units tall, so its centre settles at 0.5 + 1 = 1.5.
  box->transform().setLocalScale({1, 2, 1});
  steps(60);
  EXPECT_NEAR(box->transform().position().y, 1.5f, 0.02f);
  // A zero scale on one axis suspends the collider but not the body, which keeps falling with
  // nothing to hold it.
  box->transform().setLocalScale({1, 0, 1});
  steps(30);
  EXPECT_LT(box->transform().position().y, 0) << "suspended: falls through";
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheWorld) {
  auto ground = spawn(node("Ground", {0, 0}, kGround));
  auto ball = spawn(node("Ball", {0, 2}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"})"));
  steps(60);
  auto* c = ground->getComponent<Collider2D>();
  c->setEnabled(false);
  EXPECT_FALSE(c->inWorld());
  // Well inside the 20-wide ground and away from the ball, so only the ground could answer. It
  // must be gone without a step having run.
  EXPECT_FALSE(Physics2D::pointCast({3, 0}));
  // The ball had come to rest on the ground, so it must start moving again once its support is
  // gone.
  steps(10);
  float y = ball->transform().position().y;
  EXPECT_LT(y, 0.9f);
  c->setEnabled(true);
  EXPECT_TRUE(Physics2D::pointCast({3, 0}));
}

// Materials: bounciness decides the rebound; a body's material serves its colliders without one;
// a swap takes effect on the running contact.
TEST_F(PhysicsTest, MaterialsSwapAtRunTime) {
  spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [40, 1], "material": {"bounciness": 0}})"));
  auto dead = spawn(node("Dead", {-5, 3}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"})"));
  auto bouncy = spawn(node("Bouncy", {5, 3}, R"({"type": "Rigidbody2D", "material": {"bounciness": 1}}, {"type": "CircleCollider2D"})"));
  // The collider names no material of its own, so the 1 comes from its body.
  EXPECT_EQ(bouncy->getComponent<Collider2D>()->bounciness(), 1);
  EXPECT_EQ(bouncy->getComponent<Collider2D>()->friction(), 0.4f) << "unset values take the default";
  // Peaks are recorded only after the landing, or the starting height of 3 would count for both
  // balls.
  float peakDead = 0, peakBouncy = 0;
  steps(40);  // both have landed
  for (int i = 0; i < 60; ++i) {
    steps(1);
    peakDead = std::max(peakDead, dead->transform().position().y);
    peakBouncy = std::max(peakBouncy, bouncy->transform().position().y);
  }
  EXPECT_LT(peakDead, 1.05f);
  // The ground's bounciness of 0 must not cancel the ball's 1.
  EXPECT_GT(peakBouncy, 2.0f);

  // A box sliding on a tilted plank: no friction slides, full friction holds.
  auto plank = spawn(node("Plank", {0, 10}, R"({"type": "BoxCollider2D", "size": [10, 0.5]})", R"("rotation": 20)"));
  // Tilted like the plank and placed almost touching it: 0.8 up is about 0.75 along the plank's
  // normal, which is the two half thicknesses, 0.25 + 0.5.
  auto slider = spawn(node("Slider", {0, 10.8f}, R"({"type": "Rigidbody2D", "freezeRotation": true}, {"type": "BoxCollider2D", "material": {"friction": 1}})", R"("rotation": 20)"));
  // Friction comes first in the initializer, then bounciness. A slope of 20 degrees needs about
  // tan 20 = 0.36 to hold, so a friction of 1 is ample.
  plank->getComponent<Collider2D>()->setSharedMaterial(PhysicsMaterial2D{1, 0});
  steps(30);
  // Sampled after 30 steps so that the small settling movement is not mistaken for sliding.
  Vec3 held = slider->transform().position();
  steps(30);
  EXPECT_NEAR(slider->transform().position().x, held.x, 0.01f);
  // Both surfaces go to zero, so neither can supply grip, and the box is already resting on the
  // plank when they change.
  slider->getComponent<Collider2D>()->setSharedMaterial(PhysicsMaterial2D{0, 0});
  plank->getComponent<Collider2D>()->setSharedMaterial(PhysicsMaterial2D{0, 0});
  steps(30);
  // The plank is higher on the right, so sliding down means a smaller x.
  EXPECT_LT(slider->transform().position().x, held.x - 0.3f);
}

}  // namespace
