// Body types, velocities, gravity scale, mass, constraints, the simulated flag, kinematic moves
// and the two-way sync between bodies and transforms.
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// The object must carry a Rigidbody2D, as the result is dereferenced unchecked. Don't use the
// reference after the object is destroyed.
Rigidbody2D& bodyOf(const Ref<GameObject>& o) { return *o->getComponent<Rigidbody2D>(); }

struct TypeCase {
  RigidbodyType2D type;
  bool falls, moves;
};

// Half a second with gravity and a sideways velocity of 2.
TEST_F(PhysicsTest, BodyTypes) {
  const TypeCase cases[] = {{RigidbodyType2D::Dynamic, true, true},
                            {RigidbodyType2D::Kinematic, false, true},
                            {RigidbodyType2D::Static, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.type)));
    auto o = spawn(node("Body", {0, 0}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D"})"));
    auto& rb = bodyOf(o);
    // The type is set before the velocity, so each row gives its velocity to a body that already
    // has the type under test.
    rb.setBodyType(c.type);
    rb.setVelocity({2, 0});
    // 25 steps of 0.02 s make half a second: a speed of 2 covers 1 unit, and free fall covers
    // about 1.2, past the -1 limit below.
    steps(25);
    Vec3 p = o->transform().position();
    EXPECT_EQ(p.y < -1, c.falls);
    EXPECT_NEAR(p.x, c.moves ? 1 : 0, 1e-3f);
    // The next row spawns at the same place, so this body has to be gone first or the two would
    // collide.
    destroyImmediate(*o);
  }
}

TEST_F(PhysicsTest, GravityScaleAndDrag) {
  auto normal = spawn(node("Normal", {0, 0}, R"({"type": "Rigidbody2D"})"));
  auto doubled = spawn(node("Double", {5, 0}, R"({"type": "Rigidbody2D", "gravityScale": 2})"));
  auto floating = spawn(node("Float", {10, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0})"));
  auto dragged = spawn(node("Drag", {15, 0}, R"({"type": "Rigidbody2D", "linearDrag": 5})"));
  steps(50);
  float fall = -normal->transform().position().y;
  // One second of fall. Stepwise integration goes slightly further than the formula, about 5.0
  // against 4.905, hence the wide tolerance.
  EXPECT_NEAR(fall, 0.5f * 9.81f, 0.15f);
  // Compared with the measured fall and not the formula, so the stepping error cancels and the
  // tolerance can be tight.
  EXPECT_NEAR(-doubled->transform().position().y, 2 * fall, 1e-3f);
  EXPECT_EQ(floating->transform().position().y, 0);
  // With drag 5 the speed levels off near 9.81 / 5 = 1.96, so the fall in one second stays below
  // 2, less than half of the free one.
  EXPECT_LT(-dragged->transform().position().y, fall * 0.5f);
  EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-5f) << "from project.json";
}

// The mass is what is set, whatever the collider's size: an impulse of 1 on a mass of 0.01 gives
// a speed of 100.
TEST_F(PhysicsTest, MassIsSetDirectly) {
  auto big = spawn(node("Big", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [4, 4]})"));
  auto small = spawn(node("Small", {10, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.1}, {"type": "BoxCollider2D", "offset": [3, 0]})"));
  steps(1);
  bodyOf(big).setMass(0.01f);
  EXPECT_EQ(bodyOf(big).mass(), 0.01f);
  // No step follows before the velocities are read: an impulse changes the velocity at once.
  bodyOf(big).addForce({1, 0}, ForceMode2D::Impulse);
  bodyOf(small).addForce({1, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(bodyOf(big).velocity().x, 100, 1e-3f);
  EXPECT_NEAR(bodyOf(small).velocity().x, 1, 1e-4f) << "default mass 1, two colliders";
  bodyOf(small).setUseAutoMass(true);
  // The circle gives pi * 0.1 * 0.1 = 0.031 and the 1 x 1 box gives 1, at density 1.
  EXPECT_NEAR(bodyOf(small).mass(), 3.14159f * 0.01f + 1, 1e-3f) << "from the colliders' areas";
  // A mass of zero is refused with an exception.
  EXPECT_THROW(bodyOf(big).setMass(0), ArgumentOutOfRangeError);
}

// A plank dropped on a corner tips over unless its rotation is frozen; standing upright resets it.
TEST_F(PhysicsTest, FixedRotationAndStandingUpright) {
  spawn(node("Corner", {0, 0}, R"({"type": "BoxCollider2D", "size": [1, 1]})"));
  // The plank spans x 0..2 with its centre at 1, while the corner box ends at x = 0.5. Its weight
  // lies beyond the support, so it must tip. Fixed comes down later at the same x.
  auto free = spawn(node("Free", {1, 2}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [2, 0.2]})"));
  auto fixed = spawn(node("Fixed", {1, 5}, R"({"type": "Rigidbody2D", "freezeRotation": true}, {"type": "BoxCollider2D", "size": [2, 0.2]})"));
  steps(80);
  EXPECT_GT(std::fabs(free->transform().rotation()), 10);
  EXPECT_EQ(fixed->transform().rotation(), 0);
  auto& rb = bodyOf(free);
  // Both position axes are frozen first to show that standUpright replaces the constraints and
  // does not add to them.
  rb.setConstraints(kFreezePositionX | kFreezePositionY);
  rb.standUpright();
  EXPECT_EQ(rb.constraints(), unsigned(kFreezeRotation)) << "only the rotation stays frozen";
  EXPECT_EQ(free->transform().rotation(), 0);
  EXPECT_EQ(rb.angularVelocity(), 0);
  // Further steps would bring back any turn left in the body, so rotation must hold at exactly 0.
  steps(10);
  EXPECT_EQ(free->transform().rotation(), 0);
}

// Box2D has no per-axis lock: frozen coordinates are held by the world.
TEST_F(PhysicsTest, FrozenAxesHold) {
  spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [20, 1]})"));
  auto chest = spawn(node("Chest", {0, 1}, R"({"type": "Rigidbody2D", "freezePositionX": true}, {"type": "BoxCollider2D"})"));
  auto hanging = spawn(node("Hanging", {5, 4}, R"({"type": "Rigidbody2D", "freezePositionY": true}, {"type": "BoxCollider2D"})"));
  auto pusher = spawn(node("Pusher", {-3, 1}, R"({"type": "Rigidbody2D", "mass": 10, "freezeRotation": true}, {"type": "BoxCollider2D"})"));
  // Lets the chest and the pusher settle on the ground before anything is pushed.
  steps(20);
  bodyOf(pusher).setVelocity({5, 0});
  // The downward speed has to be cancelled by the frozen y, while the sideways 1 carries the body
  // 0.8 in 40 steps, from 5 to about 5.8.
  bodyOf(hanging).setVelocity({1, -5});
  steps(40);
  EXPECT_NEAR(chest->transform().position().x, 0, 1e-4f) << "pushed, but x is frozen";
  EXPECT_NEAR(hanging->transform().position().y, 4, 1e-4f);
  EXPECT_GT(hanging->transform().position().x, 5.5f) << "x still free";
  // A teleport moves the held coordinate.
  chest->transform().setPosition({-8, 1, 0});
  // The hold must now use -8. If it still kept the coordinate from the freeze, the chest would be
  // pulled back to 0.
  steps(5);
  EXPECT_NEAR(chest->transform().position().x, -8, 1e-4f);
  bodyOf(chest).setConstraints(kConstraintsNone);
  // The pusher's right face is at -9.5 and the chest's left at -8.5, so it has one unit to cross
  // before it pushes the freed chest.
  bodyOf(pusher).setPosition({-10, 1});
  bodyOf(pusher).setVelocity({5, 0});
  steps(50);
  EXPECT_GT(chest->transform().position().x, -7.5f);
}

TEST_F(PhysicsTest, SimulatedFlagTakesABodyOutAndBack) {
  // The zone's top is at y -0.5 and the ball's lowest point starts at -0.25, so they don't touch
  // until the ball falls.
  spawn(node("Zone", {0, -1}, R"({"type": "BoxCollider2D", "isTrigger": true, "size": [4, 1]}, {"type": "ContactRecorder"})"));
  auto ball = spawn(node("Ball", {0, 0}, R"({"type": "Rigidbody2D", "simulated": false}, {"type": "CircleCollider2D", "radius": 0.25})"));
  steps(30);
  EXPECT_EQ(ball->transform().position().y, 0);
  EXPECT_FALSE(Physics2D::pointCast({0, 0}));
  EXPECT_TRUE(takeLog().empty());
  bodyOf(ball).setSimulated(true);
  // Checked before any step: queries find the body as soon as it is simulated again.
  EXPECT_TRUE(Physics2D::pointCast({0, 0}));
  // In 0.4 s the ball falls about 0.8, which puts it in the zone but not through it, so one enter
  // and no exit is expected.
  steps(20);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone trigger-enter Ball"}));
  bodyOf(ball).setSimulated(false);
  // The exit is expected from the next step, though the ball never moved out of the zone.
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone trigger-exit Ball"}));
}

// A moving platform moved through the solver carries what rests on it; its velocity stays its own.
class PlatformMover : public Component {
  VG_COMPONENT(PlatformMover)
 public:
  void fixedUpdate() override {
    auto* rb = gameObject().getComponent<Rigidbody2D>();
    // The target is one step ahead at speed 2, that is 0.04 per step, and has to be given anew in
    // each fixed update. Fifty steps add up to 2 units.
    rb->movePosition(rb->position() + Vec2{2 * Time::fixedDeltaTime(), 0});
  }
};
// The test below names the component in its JSON, so it has to be registered under that name.
VG_REGISTER_COMPONENT(PlatformMover);

TEST_F(PhysicsTest, KinematicMoveCarriesRiders) {
  auto platform = spawn(node("Platform", {0, 0}, R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [4, 0.5]}, {"type": "PlatformMover"})"));
  // The platform's top is at 0.25 and the rider is half a unit from centre to base, so 0.75 sets
  // it down exactly on top.
  auto rider = spawn(node("Rider", {0, 0.75f}, R"({"type": "Rigidbody2D", "freezeRotation": true}, {"type": "BoxCollider2D", "material": {"friction": 1}})"));
  steps(50);
  EXPECT_NEAR(platform->transform().position().x, 2, 1e-3f);
  EXPECT_EQ(bodyOf(platform).velocity().x, 0) << "the move's velocity is only for its step";
  // Friction brings the rider up to the platform's speed after a short slip.
  EXPECT_GT(rider->transform().position().x, 1.5f);
  EXPECT_NEAR(bodyOf(rider).velocity().x, 2, 0.05f);
  EXPECT_NEAR(rider->transform().position().y, 0.75f, 0.02f);
  // A teleport does not carry: the rider stays behind and falls.
  platform->transform().setPosition({20, 0, 0});
  // Stops the mover, so the platform stays where the teleport put it.
  platform->getComponent<PlatformMover>()->setEnabled(false);
  steps(30);
  EXPECT_LT(rider->transform().position().y, 0);
}

// Game code writing a transform teleports the body and keeps its velocity; afterwards the
// transform follows the body again. Nested objects keep their world placement consistent.
TEST_F(PhysicsTest, TransformsAndBodiesStayInStep) {
  auto root = spawn(node("Level", {10, 0}, "", R"("rotation": 90, "children": [)" +
                                                    node("Ball", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"})",
                                                         R"("children": [)" + node("Rock", {1, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0, "bodyType": "Kinematic"})") + "]") +
                                                    "]"));
  auto& ball = find("Ball");
  auto& rock = find("Rock");
  auto& rb = *ball.getComponent<Rigidbody2D>();
  // The level's turn of 90 degrees maps the rock's local (1, 0) to (0, 1), which puts it at (10,
  // 1) in the world, with the ball at (10, 0).
  EXPECT_NEAR(rb.position().x, 10, 1e-5f);
  EXPECT_NEAR(rock.getComponent<Rigidbody2D>()->position().y, 1, 1e-5f) << "under the turned level";
  rb.setVelocity({1, 0});
  steps(10);
  // Velocity is in world axes despite the turned parent: 10 steps at speed 1 add 0.2 to x.
  EXPECT_NEAR(ball.transform().position().x, 10.2f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 0, 1e-4f);
  EXPECT_NEAR(rock.transform().position().x, 10, 1e-4f) << "the rock's own body did not move";
  EXPECT_NEAR(rock.transform().position().y, 1, 1e-4f);

  // The rock is the ball's child: it keeps its local placement when the ball is teleported.
  Vec3 rockFromBall = rock.transform().position() - ball.transform().position();
  ball.transform().setPosition({0, 5, 0});
  steps(10);
  // The rock follows the ball's teleport but not its later drift of 0.2, because between teleports
  // its own body places it.
  EXPECT_NEAR(rock.transform().position().x, rockFromBall.x, 1e-4f);
  EXPECT_NEAR(rock.transform().position().y, 5 + rockFromBall.y, 1e-4f);
  EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-4f) << "teleported, velocity kept";
  EXPECT_NEAR(ball.transform().position().y, 5, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);

  // Moving the level moves every body in it.
  root->transform().setPosition({0, 0, 0});
  steps(1);
  // The shift of -10 takes the ball from 0.2 to -9.8, and one step at speed 1 adds 0.02.
  EXPECT_NEAR(rb.position().x, -9.78f, 1e-3f);
  EXPECT_NEAR(rock.getComponent<Rigidbody2D>()->position().x, rockFromBall.x - 10, 1e-3f);

  rb.setPosition({3, 3});
  EXPECT_NEAR(ball.transform().position().x, 3, 1e-5f) << "a body teleport moves the transform now";
  rb.setRotation(45);
  // The level is still turned by 90 degrees, so this checks the world rotation and not the local
  // one.
  EXPECT_NEAR(ball.transform().rotation(), 45, 1e-4f);
}

TEST_F(PhysicsTest, VelocityGivenBeforeTheBodyExistsIsKept) {
  auto t = templateFrom(node("Arrow", {0, 0}, R"({"type": "Rigidbody2D", "gravityScale": 0, "velocity": [3, 0]})"));
  auto arrow = instantiate(*t);
  EXPECT_EQ(bodyOf(arrow).velocity().x, 3);
  arrow->setActive(false);
  // Set while the object is inactive; the value must be stored and given to the body on
  // activation. Ten steps at 4 then make 0.8.
  bodyOf(arrow).setVelocity({0, 4});
  arrow->setActive(true);
  steps(10);
  EXPECT_NEAR(arrow->transform().position().y, 0.8f, 1e-4f);
}

}  // namespace
