// Goals and pickups: the gem set's needed count, the chest's timeline and its burning, holy water
// and the sword, and the fall that breaks an enemy cannon.
#include <gtest/gtest.h>

#include <vector>

#include "level/enemies/base_cannon.h"
#include "level/items/chest.h"
#include "level/enemies/enemy_base.h"
#include "level/items/gem_handles.h"
#include "level/items/gems.h"
#include "level/items/holy_water_item.h"
#include "level/items/item_markers.h"
#include "level/pools/object_pooler_manager.h"
#include "level/items/sword.h"
#include "level/liquids/unit.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;

class GoalsTest : public PieceTest {};

// The rows fit n minus the whole part of 0.3 n: 10 gems drop 3 and need 7, 5 drop 1 and need 4,
// and 3 drop none. With an exact third, 3 gems would need only 2, so that row fixes the factor.
TEST_F(GoalsTest, AGemSetNeedsAllButTheTruncatedThirdOfItsGems) {
  struct Row {
    int n, needed;
  };
  for (Row r : {Row{10, 7}, Row{5, 4}, Row{3, 3}, Row{2, 2}, Row{1, 1}}) {
    std::string gems, refs;
    for (int i = 0; i < r.n; ++i) {
      gems += engine::format(R"({}{{"template": "GemItem", "id": "g{}", "position": [{}, 3]}})", i ? "," : "", i, i * 0.5f);
      // The component lists its gems by reference, so each id here has to match one given to a
      // child in the line above.
      refs += engine::format(R"({}{{"ref": "g{}"}})", i ? "," : "", i);
    }
    spawn(engine::format(R"({{"name": "Gems", "components": [{{"type": "GemHandles", "gems": [{}]}}], "children": [{}]}})", refs,
                         gems));
    frames(1);
    // The sets are spawned one after another in the same scene, so the total must be replaced by
    // each new set and not added up: after 7 the second row expects 4, not 11.
    EXPECT_EQ(gm().TotalGems, r.needed) << r.n << " gems";
  }
}

// The game is forced to PLAYING after the level manager is made, so that each test starts from a
// running level and a touch or burn can decide it.
class ChestTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    floorAt(0, 12);
    levelManager("OPEN_CHEST");
    gm().rules.ForceStateForTest(GS::PLAYING);
  }
  Chest& chest(float x) { return placed<Chest>("Chest", {x, 0}); }
};

// The win, the gems and the freeze are due in the contact step, and only the lid waits. After 9
// frames, 0.15 s, it is still shut; after 13, 0.217 s, it opens; 50 more let the opening finish
// and start the particles.
TEST_F(ChestTest, TheHerosTouchWinsAtOnceSpillsTheGemsAndOpensAFifthOfASecondLater) {
  Chest& c = chest(0.5f);
  steps(2);
  EXPECT_EQ(MapLevelManager::Instance->trTarget.get(), &c.gameObject()) << "a chest that does not fall is the target";
  ASSERT_FALSE(c.spawnGem->gameObject().activeSelf());
  PlayerManager& h = hero({-0.3f, 0});
  steps(1);
  EXPECT_EQ(gm().gameState, GS::WIN) << "in the same contact";
  EXPECT_TRUE(c.spawnGem->gameObject().activeSelf()) << "the gems appear at once";
  EXPECT_EQ(MapLevelManager::Instance->GemSpawnObject.get(), c.spawnGem.get());
  // The mask keeps just the position bits, so the check holds whatever other constraints the body
  // has.
  EXPECT_TRUE(c.rig2d->constraints() & engine::kFreezePosition);
  EXPECT_TRUE(h._win) << "the hero plays his loot animation";
  EXPECT_EQ(c.saChest->animationName(0), "Idle");
  frames(9, 1.f / 60.f);  // 0.15 s
  EXPECT_EQ(c.saChest->animationName(0), "Idle");
  frames(4, 1.f / 60.f);  // past 0.2 s
  EXPECT_EQ(c.saChest->animationName(0), "Open");
  frames(50, 1.f / 60.f);  // the open animation completes
  EXPECT_TRUE(c.chestParticle->gameObject().activeSelf());
  EXPECT_TRUE(c.chestParticle->isPlaying());
  EXPECT_EQ(wins_, 0) << "the win panel comes from the hero's win sequence, not from the chest";
}

// The hero stands 6 units from the chest and the lava, so despair is the only way he can die here.
TEST_F(ChestTest, LavaBurnsAClosedChestAndTheHeroDiesOfDespairOnce) {
  PlayerManager& h = hero({-4, 0});
  // The pools have to exist before the lava arrives, because the destroy effect is taken from
  // them.
  ObjectPoolerManager& pools =
      *spawn(R"({"template": "ObjectPoolerManager"})")->getComponent<ObjectPoolerManager>();
  Chest& c = chest(2);
  steps(2);
  auto& lava = particle<Unit>("LavaUnit", {2, 0.4f});
  steps(2);
  EXPECT_TRUE(c.hasDetect);
  EXPECT_EQ(c.saChest->animationName(0), "Fire");
  EXPECT_TRUE(c.fireParticle->gameObject().activeSelf());
  EXPECT_EQ(h.state, EUnitState::Die);
  EXPECT_EQ(h.dieReason, EDieReason::Despair);
  EXPECT_TRUE(pools.effectDestroyPooler->CheckPoolerObjectActive()) << "the destroy effect shows at the lava";
  (void)lava;

  h.state = EUnitState::Playing;  // a second lava particle must not burn it again
  // Hero and game are both set back to playing, so a second burn would show as another death; left
  // dead, he would look the same either way.
  gm().rules.ForceStateForTest(GS::PLAYING);
  particle<Unit>("LavaUnit", {2.3f, 0.4f});
  steps(2);
  EXPECT_EQ(h.state, EUnitState::Playing);
}

// The chest still records the contact in hasDetect, but with the game won it must neither change
// its animation nor harm the hero.
TEST_F(ChestTest, LavaAfterTheWinOnlyRemembersItself) {
  PlayerManager& h = hero({-4, 0});
  Chest& c = chest(2);
  steps(1);
  gm().rules.ForceStateForTest(GS::WIN);
  particle<Unit>("LavaUnit", {2, 0.4f});
  steps(2);
  EXPECT_TRUE(c.hasDetect);
  EXPECT_EQ(c.saChest->animationName(0), "Idle");
  EXPECT_TRUE(h.alive());
}

TEST_F(GoalsTest, HolyWaterTurnsTheHeroAndPlaysItsSoundOnce) {
  sounds();
  floorAt(0, 12);
  PlayerManager& h = hero({0, 0});
  auto& holy = placed<HolyWaterItem>("HolyWater", {0.2f, 0.2f});
  steps(2);
  EXPECT_TRUE(h.IsTakeHolyWater);
  EXPECT_FALSE(holy.gameObject().activeSelf());
  // The check is on the whole hierarchy: had the effect stayed a child of the hidden item, it
  // would be inactive here even if switched on itself.
  EXPECT_TRUE(holy.effectUsed->activeInHierarchy()) << "the used effect shows though its holy water hid";
  EXPECT_TRUE(holy._flag);
  EXPECT_EQ(played("use_holy_water"), 1);
}

TEST_F(GoalsTest, ADeadHeroTakesNothing) {
  floorAt(0, 12);
  PlayerManager& h = hero({0, 0});
  steps(1);
  // The state is set directly and before the items are placed, so that they meet a hero who is
  // already dead on first contact.
  h.state = EUnitState::Die;
  auto& holy = placed<HolyWaterItem>("HolyWater", {0.2f, 0.2f});
  auto& sword = placed<Sword>("Sword", {-0.2f, 1.2f});
  steps(2);
  EXPECT_TRUE(holy.gameObject().activeSelf());
  EXPECT_TRUE(sword.gameObject().activeSelf());
  EXPECT_FALSE(h.IsTakeHolyWater || h.IsTakeSword);
}

TEST_F(GoalsTest, TheHeroTakesTheSword) {
  floorAt(0, 12);
  PlayerManager& h = hero({0, 0});
  auto& sword = placed<Sword>("Sword", {0.2f, 1.2f});
  steps(2);
  EXPECT_TRUE(h.IsTakeSword);
  EXPECT_FALSE(sword.gameObject().activeSelf());
}

// Two swords show both sides of the rule. One hangs over an enemy in the air and kills as it
// falls; the other comes to rest on a floor and must be harmless to an enemy placed against it.
TEST_F(GoalsTest, AFallingSwordKillsTheEnemyItLandsOnButARestingOneDoesNot) {
  // The enemies are kinematic, so the one at y = 4 stays in the air without a floor and waits for
  // the sword.
  auto enemyAt = [&](engine::Vec2 at) -> EnemyBase& {
    return *spawn(engine::format(R"({{"name": "Enemy", "tag": "Enemy", "layer": "Enemy", "position": [{}, {}],
      "components": [{{"type": "Rigidbody2D", "bodyType": "Kinematic"}}, {{"type": "BoxCollider2D", "size": [0.6, 1.2]}},
                     {{"type": "EnemyBase"}}]}})",
                                 at.x, at.y))
                ->getComponent<EnemyBase>();
  };
  // High above everything: nothing under the blade's tip.
  EnemyBase& below = enemyAt({-3, 4});
  placed<Sword>("Sword", {-3, 5.2f});
  // Lying on the shipped 1-unit floor (top at y = 0): the probe under the tip finds it.
  floorAt(3, 2);
  auto& resting = placed<Sword>("Sword", {3, 1.f});
  steps(40);
  EXPECT_EQ(below._charStage, EnemyBase::CHAR_STATE::DIE);
  EXPECT_NEAR(resting.transform().position().y, 0.9f, 0.05f) << "the blade's tip lies on the floor";
  EXPECT_FALSE(resting.IsCanKilling());
  // This enemy is added only once the sword has settled, 0.2 to its side so that they overlap.
  // Placed earlier, it could have been hit while the sword was still dropping.
  EnemyBase& beside = enemyAt({3.2f, 0.6f});
  steps(3);
  EXPECT_EQ(beside._charStage, EnemyBase::CHAR_STATE::PLAYING);
}

TEST_F(GoalsTest, ASwordInsideAMovedGroupProbesUnderItsOwnPlace) {
  // The group is 3 up: the sword hangs at y = 5.5, its local position says 2.5. Probing under the
  // local position would find the floor (top at y = 0) under a sword high in the air.
  floorAt(0, 4);
  auto group = spawn(R"({"name": "Group", "position": [0, 3], "children": [{"template": "Sword", "position": [0, 2.5]}]})");
  auto* sword = group->getComponentInChildren<Sword>();
  ASSERT_TRUE(sword);
  // A kinematic sword does not fall, so it is still hanging at y = 5.5 when the probe is read.
  sword->rig2d->setBodyType(engine::RigidbodyType2D::Kinematic);
  steps(1);
  EXPECT_TRUE(sword->IsCanKilling()) << "nothing is under it";
}

// A cannon as the dragon is: a BaseCannon that falling stones break.
class FallBreakableCannon : public BaseCannon, public IDieByFallingStone {
 public:
  // A count and not a flag, so that a cannon breaking twice under one stone would be noticed.
  int deathAnimations = 0;

 protected:
  void OnPlayDeathAnimation() override { ++deathAnimations; }
};

// Runs all four pairings of falling object and cannon state, each in a fresh scene. The object
// drops from y = 2 onto a cannon whose top is at 0.5, and 60 steps give it time to land.
TEST_F(GoalsTest, AFallingBigStoneOrChestBreaksACannonUnlessItIsDisabled) {
  for (const char* falling : {"BigStone", "Chest"}) {
    for (bool disabled : {false, true}) {
      SCOPED_TRACE(std::string(falling) + (disabled ? " on a disabled cannon" : ""));
      TearDown();
      SetUp();
      auto cannonObject = spawn(R"({"name": "Cannon", "layer": "Enemy", "position": [0, 0],
        "components": [{"type": "BoxCollider2D", "size": [2, 1]}]})");
      auto& cannon = cannonObject->addComponent<FallBreakableCannon>();
      // Has to be set before the object falls, since it decides whether the landing counts.
      cannon.IsDisable = disabled;
      place(falling, {0, 2});
      steps(60);
      EXPECT_EQ(cannon.deathAnimations, disabled ? 0 : 1);
      // IsDisable is true in both cases, because a cannon that breaks also disables itself. Only
      // the animation count tells a broken cannon from one that was disabled beforehand.
      EXPECT_TRUE(cannon.IsDisable);
    }
  }
}

}  // namespace
}  // namespace level_test
