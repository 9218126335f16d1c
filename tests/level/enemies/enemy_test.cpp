// Enemies: what a prepared attack does for each thing in reach, which hazards kill each kind,
// what a death leaves behind, when the last death wins a kill level, the ghost's timing, the
// returns to idle that must not outlive their enemy, and the ranged shot's edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/timer_service.h"
#include "engine/physics/box_collider_2d.h"
#include "level/enemies/base_cannon.h"
#include "level/enemies/enemy_base.h"
#include "level/traps/mine_item.h"
#include "level/enemies/enemy_ghost.h"
#include "level/enemies/enemy_handle_event.h"
#include "level/enemies/ghost_attack.h"
#include "level/enemies/red_wolf.h"
#include "level/hostage/hostage_manager.h"
#include "level/pools/object_pooler_manager.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;
using CS = EnemyBase::CHAR_STATE;

// Common stage for the enemy tests: a floor under the enemies, the sounds that played() counts,
// and a game state already at PLAYING.
class EnemyTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    floorAt(0, 16);
    sounds();
    // The state is forced because no level flow runs here to reach it. Tests about the time after
    // a win force WIN the same way later on.
    gm().rules.ForceStateForTest(GS::PLAYING);
  }
  // A shipped enemy template standing on the floor, facing left (its default).
  template <class T = EnemyBase>
  T& enemy(const char* key, float x, float facing = -1) {
    // The feet go to height 0, so only x is chosen. The facing is written straight into the
    // skeleton's x scale: 1 looks right, -1 looks left, and 0 is the degenerate scale that one
    // ranged test asks for.
    T& e = placed<T>(key, {x, 0});
    if (e.saPlayer && e.saPlayer->valid()) e.saPlayer->skeleton().setScaleX(facing);
    return e;
  }
  // A plain trigger standing for one piece of a hazard.
  engine::GameObject& thing(const char* tag, engine::Vec2 at, const char* name = "Thing") {
    // The body is kinematic, so gravity leaves the thing where it was put, and the collider is a
    // trigger, so it reports contact without pushing the enemy. The tag is what tells one hazard
    // from another. Doubled braces are literal braces for the formatter.
    return *spawn(engine::format(R"({{"name": "{}", "tag": "{}", "layer": "Trap", "position": [{}, {}],
      "components": [{{"type": "Rigidbody2D", "bodyType": "Kinematic"}}, {{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}}]}})",
                                 name, tag, at.x, at.y));
  }
  // Returns a string of its own, so comparing it with a literal compares the text and not two
  // pointers. It reads track 0 and needs an enemy whose saPlayer is set.
  std::string anim(const EnemyBase& e) { return std::string(e.saPlayer->animationName(0)); }
  // Runs whole frames at 60 a second, so 0.25 s becomes 15 frames. Rounding instead of truncating
  // keeps a product that lands a hair under a whole number from losing a frame.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60)), 1.f / 60.f); }
};

// --- Preparing an attack -----------------------------------------------------------------------

class PrepareAttackTest;

// One scene and what the enemy must make of it. The placing function takes the test fixture, which
// is why that class is declared ahead of this struct.
struct PrepareRow {
  const char* name;
  const char* key;
  // Puts what stands in the enemy's reach (the enemy is at the origin facing left).
  std::function<void(PrepareAttackTest&)> place;
  const char* animation;
  // The two targets are checked as set or empty. The last flag is the expected DeathMark, which an
  // enemy can carry while it stays in Idle.
  bool targetsHero, targetsHostage, marked;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name;
// without it a failure would show the struct as raw bytes.
void PrintTo(const PrepareRow& r, std::ostream* os) { *os << r.name; }

// The using-declarations make the two helpers public, because the lambdas in the rows are not
// members of the fixture and could not call them otherwise.
class PrepareAttackTest : public EnemyTest, public ::testing::WithParamInterface<PrepareRow> {
 public:
  using EnemyTest::hero;
  using EnemyTest::placed;
};

TEST_P(PrepareAttackTest, WhatIsInReachDecidesTheAttack) {
  const PrepareRow& row = GetParam();
  EnemyBase& e = enemy(row.key, 0);
  // Runs before the first step, so the enemy finds its surroundings complete when it first looks.
  row.place(*this);
  steps(2);
  EXPECT_EQ(anim(e), row.animation);
  EXPECT_EQ(e.playerTarget.get() != nullptr, row.targetsHero);
  EXPECT_EQ(e.hostageTarget.get() != nullptr, row.targetsHostage);
  EXPECT_EQ(e.DeathMark, row.marked);
  EXPECT_FLOAT_EQ(e.rig->velocity().x, 0) << "a prepared attack stops the enemy";
}

// The same hero at 0.7 gives three outcomes: plain he is attacked, with the sword he makes the
// melee enemy mark itself and stay idle, and with holy water he is left alone without a mark. The
// ranged enemy does attack a sword holder, at 1.5, but takes no target and no mark.
INSTANTIATE_TEST_SUITE_P(
    EveryTarget, PrepareAttackTest,
    ::testing::Values(
        PrepareRow{"PlainHero", "EnemyMelee", [](PrepareAttackTest& s) { s.hero({-0.7f, 0}); }, "Attack", true, false, false},
        PrepareRow{"SwordHolder", "EnemyMelee",
                   [](PrepareAttackTest& s) { s.hero({-0.7f, 0}).IsTakeSword = true; }, "Idle", false, false, true},
        PrepareRow{"HolyWaterHero", "EnemyMelee",
                   [](PrepareAttackTest& s) { s.hero({-0.7f, 0}).IsTakeHolyWater = true; }, "Idle", false, false, false},
        PrepareRow{"Hostage", "EnemyMelee",
                   [](PrepareAttackTest& s) { s.placed<HostageManager>("Hostage", {-0.75f, 0}); }, "Attack", false, true, false},
        PrepareRow{"RangedAtASwordHolder", "EnemyRange",
                   [](PrepareAttackTest& s) { s.hero({-1.5f, 0}).IsTakeSword = true; }, "Attack", false, false, false},
        PrepareRow{"NothingInReach", "EnemyMelee", [](PrepareAttackTest&) {}, "Idle", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The other half of the SwordHolder row: the mark shows after two steps, while the death needs the
// hero's own attack animation to reach its strike event, hence the further second.
TEST_F(EnemyTest, ASwordHolderInReachStrikesTheEnemyThatMarkedItself) {
  EnemyBase& e = enemy("EnemyMelee", 0);
  PlayerManager& h = hero({-0.7f, 0});
  h.IsTakeSword = true;
  steps(2);
  EXPECT_TRUE(e.DeathMark);
  seconds(1.f);
  EXPECT_EQ(e._charStage, CS::DIE) << "the hero's strike lands on his animation's event";
  EXPECT_TRUE(h.alive());
}

// The count of failure pulses is what shows that the loss was handled once; the LOSE state alone
// would look the same after a second loss.
TEST_F(EnemyTest, AStrikeKillsThePlainHeroThroughTheRulesAndLosesOnce) {
  levelManager("KILL");
  enemy("EnemyMelee", 0);
  PlayerManager& h = hero({-0.7f, 0});
  seconds(1.f);
  EXPECT_EQ(h.state, EUnitState::Die);
  EXPECT_EQ(gm().gameState, GS::LOSE);
  EXPECT_EQ(pulses(engine::HapticPulse::Failure), 1);
}

TEST_F(EnemyTest, AStrikeAfterTheWinLeavesTheLevelWon) {
  EnemyBase& e = enemy("EnemyMelee", 0);
  PlayerManager& h = hero({-0.7f, 0});
  steps(2);
  ASSERT_EQ(anim(e), "Attack");
  // The order matters: the attack has to be under way while the game is still PLAYING, and only
  // then is the level won. Forcing WIN first would not test a strike that was already prepared.
  gm().rules.ForceStateForTest(GS::WIN);
  // Invokes the strike's event by hand, so the test does not depend on when the animation would
  // reach it.
  e.eventHandle->actionAttack.invoke();
  EXPECT_EQ(gm().gameState, GS::WIN);
  EXPECT_TRUE(h.alive());
}

// The hero is put at the enemy's own height and within the 0.7 that triggers an attack on the
// floor, so the missing ground is what keeps the enemy idle.
TEST_F(EnemyTest, AnEnemyInTheAirNeitherLooksNorAttacks) {
  EnemyBase& e = placed<EnemyBase>("EnemyMelee", {0, 3});
  // Without gravity the enemy stays at height 3 for all the steps and cannot reach the floor,
  // where it would begin to look.
  e.rig->setGravityScale(0);
  hero({-0.7f, 3}).IsTakeSword = false;
  steps(3);
  EXPECT_FALSE(e.hitDown);
  EXPECT_FALSE(e.hitPlayer);
  EXPECT_EQ(anim(e), "Idle");
}

// Enemy and hero stand 3 units apart with the pin halfway between them, at x 0. The enemy already
// faces the hero, so its facing cannot be the reason that it finds no target.
TEST_F(EnemyTest, APinOnTheLookLineHidesTheHeroBehindIt) {
  EnemyBase& e = enemy("EnemyMelee", 1.5f);
  hero({-1.5f, 0});
  spawn(R"({"template": "Pin", "position": [0, 1.6], "rotation": 90})");
  steps(3);
  EXPECT_FALSE(e.target);
  EXPECT_FLOAT_EQ(e.rig->velocity().x, 0);
}

// At 2.5 units the hero is seen but not yet in striking reach, so the enemy runs instead of
// attacking. Left is the negative x direction, which is why velocity and facing are both below
// zero.
TEST_F(EnemyTest, AMeleeEnemyWalksToTheHeroItSees) {
  EnemyBase& e = enemy("EnemyMelee", 2.f);
  hero({-0.5f, 0});
  steps(2);
  EXPECT_EQ(e.target.get(), &PlayerManager::Instance->gameObject());
  EXPECT_LT(e.rig->velocity().x, 0);
  EXPECT_FLOAT_EQ(e.Facing(), -1);
  EXPECT_EQ(anim(e), "Run");
}

// --- Hazards per kind --------------------------------------------------------------------------

struct HazardRow {
  const char* name;
  const char* key;
  const char* tag;
  bool dies;
  // Read only for rows that die; the survivors carry Normal as a filler.
  EDieReason cause;
  // Stands last with a default, so that only the row about a holy-water drinker has to name it.
  bool holyWater = false;
};
void PrintTo(const HazardRow& r, std::ostream* os) { *os << r.name; }

class EnemyHazardTest : public EnemyTest, public ::testing::WithParamInterface<HazardRow> {};

// The hazard appears at height 0.9, on the body, whereas the head tests use 1.8. The enemy gets a
// step of its own first, so the contact begins with an enemy already in play.
TEST_P(EnemyHazardTest, EachKindDiesOfItsOwnHazards) {
  const HazardRow& row = GetParam();
  EnemyBase& e = enemy(row.key, 0);
  e.IsTakeHolyWater = row.holyWater;
  steps(1);
  engine::GameObject& t = thing(row.tag, {0, 0.9f});
  steps(2);
  EXPECT_EQ(e._charStage == CS::DIE, row.dies);
  // A survivor has no death animation, skull or pulse to check, and its cause means nothing.
  if (!row.dies) return;
  // Fire and ice have animations of their own; any other cause falls through to the plain one.
  EXPECT_EQ(anim(e), row.cause == EDieReason::Fire ? "DieFire" : row.cause == EDieReason::Ice ? "DieIce" : "Die");
  EXPECT_EQ(e.skull->activeSelf(), row.cause != EDieReason::Ice) << "no skull for a frozen enemy";
  if (std::string(row.tag) == "arrow") {
    EXPECT_FALSE(t.activeSelf()) << "the arrow is spent";
  }
  // One pulse for the death, although the hazard is still touching the enemy during the second
  // step.
  EXPECT_EQ(pulses(engine::HapticPulse::Soft), 1);
}

// The ice and lava enemies each survive their own element and die of the other's: IceEnemy lives
// in Ice but burns in Trap_Lava, LavaEnemy the reverse. The Untagged row shows that mere contact
// with a trigger on the Trap layer does not kill.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, EnemyHazardTest,
    ::testing::Values(HazardRow{"MeleeInLava", "EnemyMelee", "Trap_Lava", true, EDieReason::Fire},
                      HazardRow{"MeleeInIcyWater", "EnemyMelee", "Ice", true, EDieReason::Ice},
                      HazardRow{"MeleeInGas", "EnemyMelee", "Trap_Gas", true, EDieReason::Normal},
                      HazardRow{"MeleeOnATrap", "EnemyMelee", "Trap_Other", true, EDieReason::Normal},
                      HazardRow{"MeleeShot", "EnemyMelee", "arrow", true, EDieReason::Normal},
                      HazardRow{"MeleeWithHolyWaterInLava", "EnemyMelee", "Trap_Lava", false, EDieReason::Normal, true},
                      HazardRow{"RangedInLava", "EnemyRange", "Trap_Lava", true, EDieReason::Fire},
                      HazardRow{"MonsterInIcyWater", "EnemyMonster", "Ice", true, EDieReason::Ice},
                      HazardRow{"IceEnemyInIcyWater", "EnemyIce", "Ice", false, EDieReason::Normal},
                      HazardRow{"IceEnemyInLava", "EnemyIce", "Trap_Lava", true, EDieReason::Fire},
                      HazardRow{"LavaEnemyInLava", "EnemyLava", "Trap_Lava", false, EDieReason::Normal},
                      HazardRow{"LavaEnemyInIcyWater", "EnemyLava", "Ice", true, EDieReason::Ice},
                      HazardRow{"LavaEnemyShot", "EnemyLava", "arrow", true, EDieReason::Normal},
                      HazardRow{"WolfInGas", "RedWolf", "Trap_Gas", true, EDieReason::Normal},
                      HazardRow{"AWallLeavesItBe", "EnemyMelee", "Untagged", false, EDieReason::Normal}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadRow {
  const char* name;
  const char* tag;
  // Only the death itself is checked here, so unlike a hazard row this one needs no cause.
  bool dies;
  bool holyWater = false;
};
void PrintTo(const HeadRow& r, std::ostream* os) { *os << r.name; }

class EnemyHeadTest : public EnemyTest, public ::testing::WithParamInterface<HeadRow> {};

// Height 1.8 puts the thing at the head. It is kinematic and does not fall, so the kill depends on
// contact and tag, not on the speed of a landing.
TEST_P(EnemyHeadTest, WhatLandsOnTheHead) {
  const HeadRow& row = GetParam();
  EnemyBase& e = enemy("EnemyMelee", 0);
  e.IsTakeHolyWater = row.holyWater;
  steps(1);
  thing(row.tag, {0, 1.8f});
  steps(2);
  EXPECT_EQ(e._charStage == CS::DIE, row.dies);
}

// Meat is the harmless counterpart to the other items, and the holy-water row repeats the stone
// with the drinker's flag set, so a single difference decides each of these two outcomes.
INSTANTIATE_TEST_SUITE_P(EveryThing, EnemyHeadTest,
                         ::testing::Values(HeadRow{"Stone", "Tag_Stone", true}, HeadRow{"Chest", "Chest", true},
                                           HeadRow{"Sword", "Sword", true}, HeadRow{"Item", "Item", true},
                                           HeadRow{"StoneOnAHolyWaterDrinker", "Tag_Stone", false, true},
                                           HeadRow{"Meat", "Meat", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AMineBoundToALeverDroppedOnTheHeadKillsNobody) {
  // Both passes share one scene, so the pairs stand 6 units apart, at -3 and 3, and the first mine
  // cannot reach the second enemy.
  for (bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "bound to a lever" : "a plain mine");
    EnemyBase& e = enemy("EnemyMelee", bound ? -3.f : 3.f);
    steps(1);
    engine::GameObject& mine = thing("Tag_Stone", {bound ? -3.f : 3.f, 1.8f}, "Mine");
    // The flag is set before the next step, so it is in place when the contact is handled. Both
    // mines carry the stone's tag, which would kill; only the flag spares the first enemy.
    mine.addComponent<MineItem>().isLeverActivated = bound;
    steps(2);
    EXPECT_EQ(e._charStage == CS::DIE, !bound);
  }
}

// --- Death ------------------------------------------------------------------------------------

TEST_F(EnemyTest, DeathLeavesACorpseOnItsFeetAndCountsOnce) {
  // A quest of NONE keeps a kill win out of this test, which looks only at the corpse and the
  // counts.
  MapLevelManager& map = levelManager("NONE");
  EnemyBase& e = enemy("EnemyMelee", 0);
  steps(1);
  // Asserted before the death, because the check for an empty list below would also pass for an
  // enemy that was never listed.
  ASSERT_EQ(map.lstAllEnemies.size(), 1u);
  e.OnDie(EDieReason::Normal);
  // A different cause on purpose: had the second call run, the animation below would be DieFire
  // and the death sound would have played twice.
  e.OnDie(EDieReason::Fire);
  EXPECT_EQ(gm().EnemyKill, 1) << "a second death changes no count";
  EXPECT_TRUE(map.lstAllEnemies.empty());
  EXPECT_EQ(anim(e), "Die");
  EXPECT_FALSE(e.body->activeSelf());
  EXPECT_FALSE(e.head->activeSelf());
  EXPECT_TRUE(e.skull->activeSelf());
  // The feet move to the DeadBody layer and shrink to a foot 0.1 wide, while body and head are
  // switched off, so little of the corpse is left to collide with.
  EXPECT_EQ(e.gGround->layer(), eng().settings().layerIndex("DeadBody"));
  auto* feet = e.gGround->getComponent<engine::BoxCollider2D>();
  EXPECT_FLOAT_EQ(feet->size().x, 0.1f);
  EXPECT_FLOAT_EQ(feet->offset().y, -0.1f);
  EXPECT_EQ(played("enemy_die"), 1);
}

// No level manager is created here, so there is no enemy list to leave. The kill is counted in the
// game manager and must still go up.
TEST_F(EnemyTest, AnEnemyDiesWithoutALevelManager) {
  EnemyBase& e = enemy("EnemyMelee", 0);
  steps(1);
  e.OnDie(EDieReason::Normal);
  EXPECT_EQ(e._charStage, CS::DIE);
  EXPECT_EQ(gm().EnemyKill, 1);
}

// The explosion is called directly with a default position and no steps in between, so the
// holy-water flag is the difference that decides between the two enemies.
TEST_F(EnemyTest, ABombKillsUnlessTheEnemyDrankHolyWater) {
  EnemyBase& a = enemy("EnemyMelee", -2);
  EnemyBase& b = enemy("EnemyMelee", 2);
  b.IsTakeHolyWater = true;
  a.OnExplodedAt({});
  b.OnExplodedAt({});
  EXPECT_EQ(a._charStage, CS::DIE);
  EXPECT_EQ(b._charStage, CS::PLAYING);
}

// The flag and the hidden item show that it was used up. Drink must come first and give way to
// IdleHoly within a second, which tells this return from the plain Idle.
TEST_F(EnemyTest, HolyWaterIsDrunkAndChangesTheAnimations) {
  EnemyBase& e = enemy("EnemyMelee", 0);
  steps(1);
  auto& holy = place("HolyWater", {0, 0.3f});
  steps(3);
  EXPECT_TRUE(e.IsTakeHolyWater);
  EXPECT_FALSE(holy.activeSelf());
  EXPECT_EQ(anim(e), "Drink");
  seconds(1.f);
  EXPECT_EQ(anim(e), "IdleHoly");
}

// --- Kill-level win ---------------------------------------------------------------------------

struct KillRow {
  const char* name;
  const char* quest;
  // What can still stand against the win once both enemies are dead: a dragon left in the level,
  // or a hero who did not live to see it.
  bool cannonLeft, heroDead;
  bool wins;
};
void PrintTo(const KillRow& r, std::ostream* os) { *os << r.name; }

class KillWinTest : public EnemyTest, public ::testing::WithParamInterface<KillRow> {};

// Two enemies die one after the other, so the first death checks that an unfinished level gives no
// win. Each wait of 1.5 s leaves time for a delayed win, so a zero count does not merely mean that
// it was read too early.
TEST_P(KillWinTest, TheLastDeathWinsOnlyAClearedKillLevelWithALivingHero) {
  const KillRow& row = GetParam();
  levelManager(row.quest);
  PlayerManager& h = hero({-4, 0});
  EnemyBase& a = enemy("EnemyMelee", 2);
  EnemyBase& b = enemy("EnemyRange", 4);
  if (row.cannonLeft) place("Dragon", {6, 0});
  steps(1);
  // Only the hero's state is written. A death through OnPlayerDie would also turn the game to
  // LOSE, and the last check expects PLAYING in every row.
  if (row.heroDead) h.state = EUnitState::Die;
  a.OnDie(EDieReason::Normal);
  seconds(1.5f);
  EXPECT_EQ(wins_, 0) << "one enemy is left";
  b.OnDie(EDieReason::Normal);
  seconds(1.5f);
  EXPECT_EQ(wins_, row.wins ? 1 : 0);
  EXPECT_EQ(gm().gameState, GS::PLAYING) << "a kill win leaves the state as it is";
}

// Each row after the first changes one thing about the cleared level, so the row that fails names
// the condition that broke.
INSTANTIATE_TEST_SUITE_P(EveryCase, KillWinTest,
                         ::testing::Values(KillRow{"Cleared", "KILL", false, false, true},
                                           KillRow{"ADragonRemains", "KILL", true, false, false},
                                           KillRow{"TheHeroIsDead", "KILL", false, true, false},
                                           KillRow{"NotAKillLevel", "COLLECT", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, TheLastDragonBrokenWinsAndAFriendlyOneNeverCounts) {
  MapLevelManager& map = levelManager("KILL");
  hero({-4, 0});
  auto& enemyDragon = placed<BaseCannon>("Dragon", {2, 0});
  auto& friendly = placed<BaseCannon>("Dragon", {-2, 0});
  friendly.isEnemy = false;
  friendly.cooldownTime = 100;  // (started after the flag: never listed)
  steps(1);
  // Takes the friendly dragon off the list by hand, since its flag was cleared only after it had
  // been placed. The enemy dragon is then the last one that the kill level waits for.
  std::erase_if(map.allCannonEnemies, [&](const auto& r) { return r.get() == &friendly; });
  friendly.DoBreak();
  EXPECT_EQ(gm().EnemyKill, 0);
  enemyDragon.PlayDeathAnimation();
  enemyDragon.DoBreak();
  // A repeated break must add neither a kill nor a win; both counts below stay at 1.
  enemyDragon.DoBreak();
  seconds(1.5f);
  EXPECT_EQ(gm().EnemyKill, 1);
  EXPECT_EQ(wins_, 1);
  EXPECT_TRUE(enemyDragon.stunEffect->activeSelf());
  EXPECT_EQ(played("dragon_death"), 3) << "every break replays the death sound";
}

// --- Ghost ------------------------------------------------------------------------------------

TEST_F(EnemyTest, TheGhostKillsAStandingHeroAFifthOfASecondAfterContactEvenWhenItDies) {
  auto& ghost = placed<EnemyGhost>("EnemyGhost", {0, 0});
  PlayerManager& h = hero({3, 0});
  steps(1);
  // The hero starts 3 units away and is moved into contact only after a step, so the test knows
  // when the fifth of a second begins.
  h.transform().setPosition({0.4f, 0, 0});
  steps(1);
  EXPECT_EQ(anim(ghost), "Attack");
  // The ghost dies between contact and kill. Its zone is hidden at once, yet the kill already
  // under way must not be cancelled with it.
  ghost.OnDie(EDieReason::Normal);
  EXPECT_FALSE(ghost.ghostAttack->gameObject().activeSelf()) << "its zone is hidden";
  EXPECT_TRUE(h.alive());
  // 15 frames, just past the 0.2 s delay.
  seconds(0.25f);
  EXPECT_EQ(h.state, EUnitState::Die) << "the zone's kill still comes";
}

TEST_F(EnemyTest, TheGhostPassesAHeroWithHolyWaterAndIdlesASecondAfterItsLastStrike) {
  auto& ghost = placed<EnemyGhost>("EnemyGhost", {0, 0});
  PlayerManager& h = hero({3, 0});
  h.IsTakeHolyWater = true;
  auto& victim = enemy("EnemyMelee", 3);
  steps(1);
  h.transform().setPosition({0.4f, 0, 0});
  steps(1);
  EXPECT_EQ(anim(ghost), "Idle");
  // A kinematic body stays where it is put, so neither gravity nor the overlap with the ghost
  // moves the victim out of the zone before the strike.
  victim.rig->setBodyType(engine::RigidbodyType2D::Kinematic);
  victim.transform().setPosition({-0.4f, 0, 0});
  steps(1);
  EXPECT_EQ(anim(ghost), "Attack");
  seconds(0.3f);
  EXPECT_EQ(victim._charStage, CS::DIE);
  EXPECT_TRUE(h.alive());
  // Together with the 0.3 s above this is 1.1 s after the attack began. The second is therefore
  // measured from contact: counted from the kill at about 0.2 s it would not be over yet.
  seconds(0.8f);
  EXPECT_EQ(anim(ghost), "Idle");
}

// --- Timers bound to their enemy --------------------------------------------------------------

TEST_F(EnemyTest, ReturnsToIdleNeverReachAnEnemyThatIsGone) {
  EnemyBase& e = enemy("EnemyMelee", 0);
  hero({-0.7f, 0}).IsTakeHolyWater = false;
  steps(2);
  ASSERT_EQ(anim(e), "Attack");
  // Starts the drink on top of the running attack, so that more than one return to idle can be
  // waiting when the enemy goes.
  e.OnTakeHolyWater(place("HolyWater", {5, 5}));
  const std::size_t pending = eng().timers().pending();
  // Without something pending here, the final count of zero would prove nothing.
  ASSERT_GT(pending, 0u);
  // Removes the enemy at once, while its timers still wait. The 1.5 s that follow outlast them, so
  // a callback touching the destroyed enemy would have its chance to run.
  engine::destroyImmediate(e.gameObject());
  seconds(1.5f);
  EXPECT_EQ(eng().timers().pending(), 0u);
}

TEST_F(EnemyTest, AStrikeWhoseEventComesLateStillLandsOnTheWolf) {
  // The wolf stands 0.9 to the left, where the melee enemy faces, and serves as the victim.
  auto& wolf = enemy<RedWolf>("RedWolf", -0.9f, 1);
  wolf._flagEat = true;  // stands still
  EnemyBase& e = enemy("EnemyMelee", 0);
  // Half speed: the strike event comes 0.8 s into the attack, past the 0.56 s return to idle.
  e.saPlayer->setTimeScale(0.5f);
  // Long enough for the late event at 0.8 s. At full speed it would come at 0.4 s, before the
  // return to idle, and the case would not arise.
  seconds(1.2f);
  EXPECT_EQ(wolf._charStage, CS::DIE);
}

// --- Ranged shot ------------------------------------------------------------------------------

class RangedShotTest : public EnemyTest {
 protected:
  // The pool goes in after the common stage. The test for a missing pool derives from EnemyTest
  // instead, and so runs without it.
  void SetUp() override {
    EnemyTest::SetUp();
    place("ObjectPoolerManager", {0, 0});
  }
  // Finds the shot by looking for the first pooled arrow that is switched on, and gives null while
  // none flies. The pointer is borrowed from the pool.
  engine::GameObject* flyingArrow() {
    for (auto& a : ObjectPoolerManager::Instance()->arrowPooler->PooledObjects)
      if (a && a->activeSelf()) return a.get();
    return nullptr;
  }
};

TEST_F(RangedShotTest, FacingRightTheArrowLeavesFromTheFrontAtSixUnitsASecond) {
  EnemyBase& e = enemy("EnemyRange", 0, 1);
  hero({2, 0});
  ASSERT_GT(stepUntil([&] { return flyingArrow() != nullptr; }, 120), 0);
  engine::GameObject* arrow = flyingArrow();
  EXPECT_GT(arrow->transform().position().x, 0.f);
  EXPECT_FLOAT_EQ(arrow->getComponent<engine::Rigidbody2D>()->velocity().x, 6.f);
  // Moves the hero out of reach, so that no new attack hides the return to idle. The 0.5 s wait
  // then ends just after the 0.45 s.
  PlayerManager::Instance->transform().setPosition({-10, 0, 0});
  seconds(0.5f);
  EXPECT_EQ(anim(e), "Idle") << "idle again 0.45 s after the shot";
}

TEST_F(RangedShotTest, AZeroScaleShootsAFiniteArrow) {
  // Facing 0 sets the skeleton's x scale to zero, a value that would turn a division by it into
  // infinity or NaN.
  EnemyBase& e = enemy("EnemyRange", 0, 0);
  hero({2, 0});
  ASSERT_GT(stepUntil([&] { return flyingArrow() != nullptr; }, 120), 0);
  const engine::Vec3 s = flyingArrow()->transform().localScale();
  // Finite alone is not enough: a scale of 0 copied onto the arrow would be finite too, but would
  // flatten it.
  for (float c : {s.x, s.y, s.z}) {
    EXPECT_TRUE(std::isfinite(c));
    EXPECT_NE(c, 0.f);
  }
  // A scale of zero counts as facing right, so the arrow gets the full 6 and not 6 times zero.
  EXPECT_FLOAT_EQ(flyingArrow()->getComponent<engine::Rigidbody2D>()->velocity().x, 6.f);
  (void)e;
}

// The hero stands in the ranged enemy's reach as in the tests above, and 1.5 s covers a whole
// attack, so the shot comes due with no pool to take an arrow from. Both must simply live on.
TEST_F(EnemyTest, AShotWithoutAPoolIsSkipped) {
  EnemyBase& e = enemy("EnemyRange", 0, 1);
  hero({2, 0});
  seconds(1.5f);
  EXPECT_TRUE(e.alive());
  EXPECT_TRUE(PlayerManager::Instance->alive());
}

}  // namespace
}  // namespace level_test
