// The hero's start, walking, pin probe and hops.
#include <cmath>

#include "engine/physics/rigidbody_2d.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

using HeroWalkTest = LevelTest;

// Runs once for each facing, 1 for right and -1 for left. The parameter sets how the hero is
// placed, which walk flag must come on and the sign of the distance covered.
class HeroStartTest : public LevelTest, public ::testing::WithParamInterface<int> {};

// The test has two phases. The hero first stands for a full second with the key pin in place, then
// a tap takes the pin out and the time until beginMove is measured against
// PlayerManager::kStartDelay.
TEST_P(HeroStartTest, KeyPinHoldsTheHeroAndItsRemovalStartsTheWalkAQuarterSecondLater) {
  const int facing = GetParam();
  // A two-position key pin out of the hero's way: the first touch takes it off the key list.
  level(floorAt(-2) + "," + heroAt(0, -2, facing) + "," +
        pinAt(0, 3, 0, R"("key": true, "_moveType": "FREE", "vStartPos": [0, 3], "vEndPos": [0, 5])"));
  frames(2, kFrame);
  ASSERT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
  ASSERT_TRUE(gm().playerMove);
  ASSERT_EQ(map().lstAllStick.size(), 1u);

  seconds(1.f);
  EXPECT_FALSE(hero().beginMove) << "a key pin in place keeps the hero standing";
  EXPECT_NEAR(hero().transform().position().x, 0, 0.01f);

  tap(0, {0, 3});
  play();
  // The wait must return 1 although it may run to 5, so the time read next belongs to the very
  // step in which the pin list emptied.
  ASSERT_EQ(stepUntil([&] { return map().lstAllStick.empty(); }, 5), 1);
  const float removedAt = eng().time();
  const int walkFrames = stepUntil([&] { return hero().beginMove; }, 60);
  ASSERT_GT(walkFrames, 0);
  const float delay = eng().time() - removedAt;
  // 0.25 s counted from the next physics step after the removal, seen at the next frame's update.
  EXPECT_GE(delay, PlayerManager::kStartDelay);
  // The upper bound allows one fixed step before counting starts and two frames because both ends
  // are only seen at frame ends.
  EXPECT_LE(delay, PlayerManager::kStartDelay + eng().fixedDeltaTime() + 2 * kFrame);
  EXPECT_EQ(hero().isMoveLeft, facing < 0);
  EXPECT_EQ(hero().isMoveRight, facing > 0);

  const float x0 = hero().transform().position().x;
  seconds(0.5f);
  const float moved = hero().transform().position().x - x0;
  // Multiplying by the facing folds both directions into one check: a move of -0.8 with facing -1
  // gives 0.8, while a walk the wrong way comes out negative and fails.
  EXPECT_GT(moved * static_cast<float>(facing), 0.5f) << "walks the way it faces";
  EXPECT_EQ(hero().saPlayer->animationName(0), "Run");
}

INSTANTIATE_TEST_SUITE_P(Facing, HeroStartTest, ::testing::Values(1, -1),
                         [](const auto& info) { return info.param > 0 ? std::string("Right") : std::string("Left"); });

// The assertion that playerMove is false guards the rest: without it, a hero who stands still for
// some other reason would pass as well.
TEST_F(HeroWalkTest, WithoutPlayerMoveTheHeroDoesNothing) {
  level(floorAt(-2) + "," + heroAt(0, -2));
  frames(2, kFrame);
  ASSERT_FALSE(gm().playerMove) << "a level without key pins keeps the scene's value";
  seconds(1.f);
  EXPECT_FALSE(hero().beginMove);
  EXPECT_FALSE(hero()._hitDown) << "not even the probes run";
}

// The two pins have separate jobs. The key pin at x = -2 only lets the walk begin, while the
// upright one stays in front of the hero, so beginMove is true although he does not advance.
TEST_F(HeroWalkTest, APinInTheProbeHoldsTheHeroWalkingInPlaceUntilItGoes) {
  // An upright pin 0.45 in front of the hero's body point; the key pin elsewhere starts the walk.
  level(floorAt(-2) + "," + heroAt(0, -2) + "," + pinAt(0.45f, -0.6f, 90, R"("_moveType": "UP")", "Wall Pin") + "," +
        pinAt(-2, 3, 0, R"("key": true, "_moveType": "FREE", "vStartPos": [-2, 3], "vEndPos": [-2, 5])"));
  frames(2, kFrame);
  tap(0, {-2, 3});
  play();
  ASSERT_GT(stepUntil([&] { return hero().beginMove; }, 60), 0);
  seconds(1.f);
  EXPECT_TRUE(static_cast<bool>(hero()._hitStick));
  EXPECT_NEAR(hero().transform().position().x, 0, 0.02f) << "held by the pin";
  EXPECT_NEAR(hero()._rig2D->velocity().x, 0, 1e-4f);
  EXPECT_EQ(hero().saPlayer->animationName(0), "Run") << "walks in place";

  // Pulled up and out of the view: the hero moves on.
  tap(0, {0.45f, -0.6f});
  play();
  seconds(2.5f);
  EXPECT_FALSE(hero()._hitStick);
  EXPECT_GT(hero().transform().position().x, 0.5f);
}

// Both name and tag are needed to pick the outcome: Stone and FallingStone share Tag_Stone, yet
// only Stone is hopped.
struct HopRow {
  const char* name;
  const char* tag;
  bool hops;
};

class HopTest : public LevelTest, public ::testing::WithParamInterface<HopRow> {};

TEST_P(HopTest, ObstacleInTheProbe) {
  const HopRow& row = GetParam();
  // The box is 0.3 high and centred at y = -1.85, so it spans -2 to -1.7 and sits at the hero's
  // starting height. Its near edge is at x = 1.0, which leaves him a stretch to walk first.
  const std::string obstacle = std::string(R"({"name": ")") + row.name + R"(", "tag": ")" + row.tag +
                               R"(", "layer": "Ground", "position": [1.2, -1.85], "components": [
      {"type": "BoxCollider2D", "size": [0.4, 0.3]}]})";
  level(floorAt(-2) + "," + heroAt(0, -2) + "," + obstacle + "," +
        pinAt(-2, 3, 0, R"("key": true, "_moveType": "FREE", "vStartPos": [-2, 3], "vEndPos": [-2, 5])"));
  frames(2, kFrame);
  tap(0, {-2, 3});
  play();
  bool jumped = false;
  float topY = -2;
  for (int i = 0; i < 150; ++i) {
    frames(1, kFrame);
    // The flag is latched every frame, since a hop that ends before the 150 frames are over would
    // leave no trace in a single check at the end.
    jumped = jumped || hero().IsJump;
    topY = std::max(topY, hero().transform().position().y);
  }
  EXPECT_EQ(jumped, row.hops);
  // The two limits leave a gap between them: from a start at y = -2 a hop must rise more than 0.2,
  // and a walk without one must stay under 0.1, so small contact jitter fails neither case.
  if (row.hops)
    EXPECT_GT(topY, -1.8f) << "the hop lifts the hero";
  else
    EXPECT_LT(topY, -1.9f);
}

INSTANTIATE_TEST_SUITE_P(Table, HopTest,
                         ::testing::Values(HopRow{"Stone", "Tag_Stone", true}, HopRow{"FallingStone", "Tag_Stone", false},
                                           HopRow{"Block", "Chan", true}, HopRow{"Floor step", "Wall_Bottom", false},
                                           HopRow{"Box", "Untagged", false}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // Test names may not contain spaces, so "Floor step" becomes
                           // Floorstep_Wall_Bottom.
                           std::erase(n, ' ');
                           return n + "_" + info.param.tag;
                         });

}  // namespace
}  // namespace level_test
