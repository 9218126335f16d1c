// The project's layer matrix, layer changes at run time and ignored collider pairs.
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// A ball layer, a ground layer and whether the project's matrix lets them meet. DeadBody and
// Player appear in both orders, since the matrix must not depend on which side moves.
struct LayerCase {
  const char* ball;
  const char* ground;
  bool collide;  // by assets/project.json
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix, BallLandsOnlyWhereTheLayersCollide) {
  const LayerCase& c = GetParam();
  spawn(node("Ground", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})",
             std::string(R"("layer": ")") + c.ground + "\""));
  auto ball = spawn(node("Ball", {0, 2}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"})",
                         std::string(R"("layer": ")") + c.ball + "\""));
  steps(60);
  // The ground's top is at 0.5, so one comparison serves both outcomes: a ball that lands stays
  // above it, and one that passes through is below it after 60 steps.
  EXPECT_EQ(ball->transform().position().y > 0.5f, c.collide);
  // Ground does the recording. A landing gives a single enter and no exit, and a ball that passes
  // through leaves no line at all.
  EXPECT_EQ(takeLog().size(), c.collide ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Project, LayerMatrix,
                         ::testing::Values(LayerCase{"Player", "Ground", true}, LayerCase{"Default", "Default", true},
                                           LayerCase{"DeadBody", "Player", false}, LayerCase{"Player", "DeadBody", false},
                                           LayerCase{"DeadBody", "Enemy", false}, LayerCase{"Hostage", "DeadBody", false},
                                           LayerCase{"DeadBody", "Ground", true}, LayerCase{"UI", "Default", false},
                                           LayerCase{"Liquid", "Stone", true}),
                         [](const auto& info) { return std::string(info.param.ball) + "_" + info.param.ground; });

// A body turned into a corpse (layer "DeadBody") drops through what no longer collides with it, at
// the next step; queries see the new layer at once.
TEST_F(PhysicsTest, LayerChangeRefiltersAtOnce) {
  spawn(node("Floor", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"})", R"("layer": "Hostage")"));
  auto hero = spawn(node("Hero", {0, 1.5f}, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D"})", R"("layer": "Player")"));
  steps(60);
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.05f);
  // A mask has one bit per layer, so this one matches Player and nothing else. The hero's box
  // covers (0, 1), where the query looks.
  LayerMask player{1u << layer("Player")};
  EXPECT_TRUE(Physics2D::pointCast({0, 1}, player));
  // Drops the line from the landing, so that the next comparison sees only what the layer change
  // causes.
  takeLog();

  hero->setLayer(layer("DeadBody"));
  EXPECT_FALSE(Physics2D::pointCast({0, 1}, player)) << "no step needed for queries";
  steps(1);
  // The two were resting on each other, so refiltering has to end a live contact, and the recorder
  // on the floor hears of it as an exit.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Floor collision-exit Hero"}));
  steps(30);
  EXPECT_LT(hero->transform().position().y, 0);
}

TEST_F(PhysicsTest, LayerMatrixChangesAtRunTime) {
  int a = layer("Item"), b = layer("Ground");
  EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(a, b));
  Physics2D::ignoreLayerCollision(a, b);
  // Asked with the layers swapped: setting one order must set the other too.
  EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(b, a));
  spawn(node("Floor", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 1]})", R"("layer": "Ground")"));
  auto gem = spawn(node("Gem", {0, 1.5f}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"})", R"("layer": "Item")"));
  steps(30);
  EXPECT_LT(gem->transform().position().y, 0.5f);
  // Layers are numbered 0 to 31, one for each bit of a mask, so 32 is the first index out of
  // range.
  EXPECT_THROW(Physics2D::ignoreLayerCollision(32, 0), ArgumentOutOfRangeError);
}

// Two given colliders stop meeting each other and nothing else; switching it back restores them.
TEST_F(PhysicsTest, IgnoredColliderPairsPassThrough) {
  auto upper = spawn(node("Upper", {0, 0}, R"({"type": "BoxCollider2D", "size": [10, 0.5]})"));
  spawn(node("Lower", {0, -3}, R"({"type": "BoxCollider2D", "size": [10, 0.5]})"));
  auto ball = spawn(node("Ball", {0, 2}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "ContactRecorder"})"));
  auto bystander = spawn(node("Bystander", {3, 2}, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D"})"));
  auto& ballCollider = *ball->getComponent<Collider2D>();
  auto& upperCollider = *upper->getComponent<Collider2D>();
  Physics2D::ignoreCollision(ballCollider, upperCollider);
  // The pair is unordered: it is set as ball and upper, and read back as upper and ball.
  EXPECT_TRUE(Physics2D::getIgnoreCollision(upperCollider, ballCollider));
  steps(100);
  // The lower floor's top is at -2.75 and the ball's radius is 0.5, which gives -2.25. In the same
  // way the bystander rests at 0.25 + 0.5 = 0.75.
  EXPECT_NEAR(ball->transform().position().y, -2.25f, 0.05f) << "on the lower floor";
  EXPECT_NEAR(bystander->transform().position().y, 0.75f, 0.05f) << "others still land on the upper one";
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Ball collision-enter Lower"}));

  // Resting on the upper floor, then ignoring it, drops the ball with an exit.
  Physics2D::ignoreCollision(ballCollider, upperCollider, false);
  // Lifts the ball back above the upper floor. Leaving the lower floor and landing again both
  // write to the log, so it is emptied before the last part.
  ball->transform().setPosition({0, 1, 0});
  steps(60);
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.05f);
  takeLog();
  Physics2D::ignoreCollision(ballCollider, upperCollider);
  steps(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Ball collision-exit Upper"}));
}

}  // namespace
