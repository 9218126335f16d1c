// The dragon cannon (its watch, cooldown and fireball contacts) and the red wolf (meat, bites).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "level/enemies/base_cannon.h"
#include "level/enemies/cannon_ball.h"
#include "level/enemies/enemy_handle_event.h"
#include "level/enemies/red_wolf.h"
#include "level/hostage/hostage_manager.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;
using CS = EnemyBase::CHAR_STATE;

// Puts dragons, wolves and their targets on a flat floor with the game forced into play, then
// steps time and reads the outcome from the pieces and the manager. The dragon tests cover when a
// shot is fired, the parameterised ones what a fireball does to each thing it meets. The wolf
// tests build on the same fixture and cover its choice between hero and meat, and what the hero's
// items do to a bite. Positions matter throughout, since reach, shielding and contact follow from
// them.
class CannonTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    floorAt(0, 20);
    sounds();
    gm().rules.ForceStateForTest(GS::PLAYING);
  }
  // Time passes in whole frames of a sixtieth: 0.7 seconds becomes 42 frames. Rounding keeps a
  // product just under a whole number from losing a frame.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60)), 1.f / 60.f); }
  // Counts the fireballs that exist now, not the shots fired, so a ball that has burst no longer
  // counts.
  int balls() { return static_cast<int>(engine::findObjectsOfType<CannonBall>().size()); }
};

TEST_F(CannonTest, ADragonShootsAtTheHeroInItsZoneAndCoolsDownBetweenShots) {
  auto& dragon = placed<BaseCannon>("Dragon", {-3, 0});
  PlayerManager& h = hero({1, 0});
  h.IsTakeHolyWater = false;
  // The shot leaves on an animation event, some frames after the dragon notices the hero, hence
  // the wait.
  ASSERT_GT(stepUntil([&] { return balls() > 0; }, 120), 0) << "a fireball on the OnBullet event";
  // The tolerance allows for the little cooldown that may already have run when the ball is seen.
  EXPECT_NEAR(dragon.ShootCooldown, 0.75f, 0.02f) << "the cooldown starts with the shot";
  auto* ball = engine::findObjectsOfType<CannonBall>().front();
  EXPECT_NEAR(ball->transform().position().x, dragon.shootLocate->transform().position().x, 0.1f);
  EXPECT_GT(ball->rigidbody2D->velocity().x, 0) << "along the dragon's own +x";
  ASSERT_GT(stepUntil([&] { return h.state == EUnitState::Die; }, 120), 0);
  EXPECT_EQ(gm().gameState, GS::LOSE);
}

TEST_F(CannonTest, TheCooldownHoldsTheNextShot) {
  auto& dragon = placed<BaseCannon>("Dragon", {-3, 0});
  // No hero is placed, so the shots counted here come from the direct calls.
  steps(1);
  dragon.TryShoot();
  dragon.TryShoot();
  EXPECT_EQ(balls(), 1) << "one shot per cooldown";
  // After 0.7 of the 0.75 seconds the gun is still held; the further 0.1 brings the total to 0.8
  // and frees it.
  seconds(0.7f);
  dragon.TryShoot();
  EXPECT_EQ(balls(), 1);
  seconds(0.1f);
  dragon.TryShoot();
  EXPECT_EQ(balls(), 2);
}

TEST_F(CannonTest, APinNearerInXShieldsTheHero) {
  placed<BaseCannon>("Dragon", {-3, 0});
  // The pin is 2.5 units from the dragon in x and the hero 4, so the pin comes first.
  spawn(R"({"template": "Pin", "position": [-0.5, 1.5], "rotation": 90})");
  hero({1, 0});
  seconds(2.f);
  EXPECT_EQ(balls(), 0);
}

TEST_F(CannonTest, AHeroWithHolyWaterIsNotAttacked) {
  placed<BaseCannon>("Dragon", {-3, 0});
  hero({1, 0}).IsTakeHolyWater = true;
  // Two seconds is well beyond a full cooldown, so the missing ball is not merely a late one.
  seconds(2.f);
  EXPECT_EQ(balls(), 0);
}

// Declared ahead because the rows take the fixture as a parameter, while the fixture is itself
// parameterised by the row type.
class FireballContactTest;

// One meeting: place builds the target, bursts says whether the ball should be gone afterwards,
// and killed checks the target's fate. Rows with no fate to check return true.
struct BallRow {
  const char* name;
  std::function<engine::GameObject&(FireballContactTest&)> place;
  bool bursts;
  // Whether what it met is dead afterwards.
  std::function<bool()> killed;
};
// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const BallRow& r, std::ostream* os) { *os << r.name; }

// Makes the protected helpers public, because the lambdas in the table are not members of the
// fixture.
class FireballContactTest : public CannonTest, public ::testing::WithParamInterface<BallRow> {
 public:
  using CannonTest::hero;
  using CannonTest::placed;
  using CannonTest::spawn;
};

TEST_P(FireballContactTest, WhatABallMeets) {
  const BallRow& row = GetParam();
  row.place(*this);
  // The target gets a step to settle before the ball exists.
  steps(1);
  auto& ball = place("FireBall", {-2, 0.9f});
  auto* cb = ball.getComponent<CannonBall>();
  // At 4 units a second from x = -2, an unhindered ball would be at x = 2 after the second, well
  // past a target at 0.
  cb->rigidbody2D->setVelocity({4, 0});
  seconds(1.f);
  EXPECT_EQ(balls() == 0, row.bursts);
  EXPECT_TRUE(row.killed());
}


INSTANTIATE_TEST_SUITE_P(
    EveryContact, FireballContactTest,
    ::testing::Values(
        BallRow{"Hero", [](FireballContactTest& s) -> engine::GameObject& { return s.hero({0, 0}).gameObject(); }, true,
                [] { return PlayerManager::Instance->state == EUnitState::Die; }},
        BallRow{"HeroWithHolyWater",
                [](FireballContactTest& s) -> engine::GameObject& {
                  auto& h = s.hero({0, 0});
                  // Holy water saves the hero but does not let the ball through: it still bursts.
                  h.IsTakeHolyWater = true;
                  return h.gameObject();
                },
                true, [] { return PlayerManager::Instance->alive(); }},
        BallRow{"Hostage",
                [](FireballContactTest& s) -> engine::GameObject& {
                  // The hero stands behind the ball's starting point and out of its path, so the
                  // loss comes from the hostage.
                  s.hero({-6, 0});
                  return s.placed<HostageManager>("Hostage", {0, 0}).gameObject();
                },
                true, [] { return GameManager::instance->gameState == GS::LOSE; }},
        BallRow{"LivingEnemy",
                [](FireballContactTest& s) -> engine::GameObject& {
                  auto& e = s.placed<EnemyBase>("EnemyMelee", {0, 0});
                  // A kinematic body ignores gravity and pushes, so the enemy stays in the ball's
                  // path.
                  e.rig->setBodyType(engine::RigidbodyType2D::Kinematic);
                  return e.gameObject();
                },
                true, [] { return GameManager::instance->EnemyKill == 1; }},
        BallRow{"DeadEnemyIsPassed",
                [](FireballContactTest& s) -> engine::GameObject& {
                  auto& e = s.placed<EnemyBase>("EnemyMelee", {0, 0});
                  e.rig->setBodyType(engine::RigidbodyType2D::Kinematic);
                  // Killed before the ball is launched, so the ball meets a body that is already
                  // dead.
                  e.OnDie(EDieReason::Normal);
                  return e.gameObject();
                },
                false, [] { return true; }},
        BallRow{"DirectionMarkerIsPassed",
                [](FireballContactTest& s) -> engine::GameObject& { return *s.spawn(R"({"template": "TurnMarker", "position": [0, 1]})"); },
                false, [] { return true; }},
        BallRow{"Wall",
                [](FireballContactTest& s) -> engine::GameObject& {
                  return *s.spawn(R"({"template": "Wall", "position": [0, 1], "scale": [0.4, 2]})");
                },
                true, [] { return true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CannonTest, ADragonWithHolyWaterSurvivesBombsAndHeadDropsButNotAFallingBigStone) {
  auto& dragon = placed<BaseCannon>("Dragon", {0, 0});
  // The blast is delivered through the interface, so the dragon must implement it before the test
  // can go on.
  auto* receiver = dynamic_cast<IExplodeReceiver*>(&dragon);
  ASSERT_TRUE(receiver);
  steps(1);
  dragon.OnTakeHolyWater(place("HolyWater", {5, 5}));
  receiver->OnExplodedAt({});
  // A stone-tagged trigger set at head height stands in for a falling one: the overlap makes the
  // contact, and being kinematic it stays put.
  spawn(R"({"name": "Drop", "tag": "Tag_Stone", "position": [0.55, 1.4],
            "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}]})");
  steps(2);
  EXPECT_FALSE(dragon.IsDisable);
  place("BigStone", {0, 3});
  // Leaves the stone time to fall from y = 3 onto the dragon.
  seconds(1.5f);
  EXPECT_TRUE(dragon.IsDisable);
}

// --- Red wolf ---------------------------------------------------------------------------------

class WolfTest : public CannonTest {
 protected:
  RedWolf& wolf(float x, float facing = -1) {
    RedWolf& w = placed<RedWolf>("RedWolf", {x, 0});
    // The sign of the skeleton's x scale sets the facing; the default of -1 turns the wolf toward
    // -x, where these tests put its targets.
    w.saPlayer->skeleton().setScaleX(facing);
    return w;
  }
};

TEST_F(WolfTest, MeatDrawsTheWolfAndOnceInReachItEatsForGood) {
  RedWolf& w = wolf(2);
  auto& meat = place("Meat", {-0.5f, 0});
  ASSERT_GT(stepUntil([&] { return w._flagEat; }, 240), 0);
  EXPECT_FALSE(meat.activeSelf());
  EXPECT_EQ(w.saPlayer->animationName(0), "Eat");
  // Taken once eating has begun, so walking up to the meat does not count as movement.
  const float x = w.transform().position().x;
  // At 0.9 units the hero is as close as in the test where the wolf bites, so distance is not what
  // spares him.
  hero({x - 0.9f, 0});
  seconds(1.f);
  EXPECT_FLOAT_EQ(w.transform().position().x, x) << "an eating wolf never moves";
  EXPECT_TRUE(PlayerManager::Instance->alive()) << "nor bites";
}

TEST_F(WolfTest, TheHeroInReachComesBeforeMeatAndIsBitten) {
  RedWolf& w = wolf(0);
  hero({-0.9f, 0});
  // The meat is nearer than the hero, 0.75 against 0.9, so a choice by distance alone would pick
  // it. Kinematic keeps it there.
  place("Meat", {-0.75f, 0}).getComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
  seconds(1.f);
  EXPECT_FALSE(w._flagEat);
  EXPECT_EQ(PlayerManager::Instance->state, EUnitState::Die);
  EXPECT_EQ(gm().gameState, GS::LOSE);
  EXPECT_EQ(played("wolf_attack"), 1);
}

struct BiteRow {
  const char* name;
  bool sword, holyWater;
  bool heroDies;
};
void PrintTo(const BiteRow& r, std::ostream* os) { *os << r.name; }

class WolfBiteTest : public WolfTest, public ::testing::WithParamInterface<BiteRow> {};

// Either item is enough to survive the bite; the row without both is the one in which the hero
// dies.
TEST_P(WolfBiteTest, TheHerosItemsDecideTheBite) {
  const BiteRow& row = GetParam();
  wolf(0);
  PlayerManager& h = hero({-0.9f, 0});
  h.IsTakeSword = row.sword;
  h.IsTakeHolyWater = row.holyWater;
  seconds(1.5f);
  EXPECT_EQ(h.state == EUnitState::Die, row.heroDies);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, WolfBiteTest,
                         ::testing::Values(BiteRow{"Plain", false, false, true}, BiteRow{"Sword", true, false, false},
                                           BiteRow{"HolyWater", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WolfTest, ASwordHolderKillsTheWolfAndABiteAfterTheWinLeavesItWon) {
  levelManager("KILL");
  RedWolf& w = wolf(0);
  PlayerManager& h = hero({-0.9f, 0});
  h.IsTakeSword = true;
  seconds(1.5f);
  EXPECT_EQ(w._charStage, CS::DIE);
  EXPECT_TRUE(w.skull->activeSelf());
  // The win is reported some time after the kill, so it gets a wait of its own.
  seconds(1.5f);
  EXPECT_EQ(wins_, 1) << "the last enemy of a kill level";

  RedWolf& late = wolf(3);
  // The target is set by hand and the sword taken away, which leaves the won state as the hero's
  // protection.
  late.playerTarget = &h;
  h.IsTakeSword = false;
  gm().rules.ForceStateForTest(GS::WIN);
  // Fires the attack event directly, as an animation already under way at the win would.
  late.eventHandle->actionAttack.invoke();
  EXPECT_EQ(gm().gameState, GS::WIN);
  EXPECT_TRUE(h.alive());
}

TEST_F(WolfTest, AFrozenWolfShowsItsSkull) {
  RedWolf& w = wolf(0);
  // No frame follows, so the skull and the ice animation must both be set within OnDie itself.
  w.OnDie(EDieReason::Ice);
  EXPECT_TRUE(w.skull->activeSelf());
  EXPECT_EQ(w.saPlayer->animationName(0), "DieIce");
}

}  // namespace
}  // namespace level_test
