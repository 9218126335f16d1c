// The level's rules: every hazard kind, however many of its units touch in one step, kills once
// and loses the level once; and the guards of the state itself (a won level is never lost, a
// dead hero never wins, a loss is reported once).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/enemies/cannon_ball.h"
#include "level/enemies/enemy_base.h"
#include "level/enemies/enemy_handle_event.h"
#include "level/enemies/red_wolf.h"
#include "level/hostage/hostage_manager.h"
#include "level/items/chest.h"
#include "level/liquids/unit.h"
#include "level/rules/level_rules.h"
#include "level/traps/bomb_item.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;
// Hazards are piled on the hero or the hostage so that several hits arrive together, and the
// outcome is then counted in three ways: death sounds played, loss reports, and causes sent by the
// rules' lost signal. Each must come to one. The first table runs this for the hazard kinds, with
// a function per row that sets the scene. The second forces the game state and calls the rules
// directly to see which changes they refuse. The single tests at the end cover sequences that do
// not fit a table row.
constexpr int kUnits = 6;

// Common ground for both tables and the single tests. It holds a running level with a floor, a
// level manager and recorded sounds, but no hero: each test places its own.
class RulesTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    floorAt(0, 16);
    levelManager("SAVE_HOSTAGE");
    sounds();
    // The state is forced instead of going through Play(), so each test starts in a running level
    // whatever came before.
    rules().ForceStateForTest(GS::PLAYING);
    // Subscribed before any hazard exists, so no loss can be missed. The causes are kept in order,
    // which shows both how often the signal fired and who was named first.
    rules().lost.subscribe([this](LevelRules::LossCause c) { causes_.push_back(c); });
  }
  LevelRules& rules() { return gm().rules; }
  // A plain trigger standing for one unit of a hazard that has no template of its own.
  void thing(const char* name, const char* tag, engine::Vec2 at) {
    // Doubled braces come out of the format call as single ones. The body is kinematic so that it
    // stays where it is put, and its collider is a trigger so that six overlapping units do not
    // push each other or the hero away.
    spawn(engine::format(R"({{"name": "{}", "tag": "{}", "layer": "Trap", "position": [{}, {}],
      "components": [{{"type": "Rigidbody2D", "bodyType": "Kinematic"}}, {{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}}]}})",
                         name, tag, at.x, at.y));
  }
 public:
  // Where the i-th of the units starts: a small cluster around a point.
  static engine::Vec2 around(engine::Vec2 p, int i) {
    // With six units the offsets are even around the point: the first is at (-0.2, -0.25) and the
    // last at (+0.2, +0.25).
    return {p.x - 0.2f + 0.08f * static_cast<float>(i), p.y - 0.25f + 0.1f * static_cast<float>(i)};
  }
  // Adds up all three death sounds, so a hero who died once by fire and once from grief would
  // count as two.
  int deaths() { return played("hero_die") + played("hero_die_fire") + played("hero_cry"); }
  std::vector<LevelRules::LossCause> causes_;
};

// Needed because the row holds a function that takes the fixture, while the fixture is itself a
// template argument's user of the row.
class HazardTableTest;

// One hazard with its expected outcome. heroCause is how the hero dies even when the hostage is
// the one who was hit: he then dies of Despair, and loser names the hostage.
struct HazardRow {
  const char* name;
  // Places the hero (and the hostage) and every unit of the hazard so they all touch in one step.
  std::function<void(HazardTableTest&)> place;
  EDieReason heroCause;
  LevelRules::LossCause::Who loser;
};

void PrintTo(const HazardRow& r, std::ostream* os) { *os << r.name; }

// The scenes are plain lambdas outside the class, so the protected helpers they call are made
// public here.
class HazardTableTest : public RulesTest, public ::testing::WithParamInterface<HazardRow> {
 public:
  using PieceTest::hero;
  using PieceTest::place;
  using PieceTest::placed;
  using PieceTest::steps;
  static engine::Vec2 Around(engine::Vec2 p, int i) { return around(p, i); }
  // The body is around (0, 0.9) of the hero at the origin, his head at (0, 1.6); the hostage
  // stands at x = 3, her body around (3, 0.8).
  static constexpr engine::Vec2 kBody{0, 0.9f}, kHead{0, 1.6f}, kHer{3, 0.8f};
  // Places the particles around the hero's body, from (-0.2, 0.65) to (0.2, 1.15), with T as the
  // component type of the template.
  template <class T>
  void units(const char* key) {
    for (int i = 0; i < kUnits; ++i) particle<T>(key, around(kBody, i));
  }
  // Does the same with plain triggers, where the tag or the name has to tell the hero what has hit
  // him.
  void things(const char* name, const char* tag, engine::Vec2 at) {
    for (int i = 0; i < kUnits; ++i) thing(name, tag, around(at, i));
  }
  // Aims at the hostage's place at x = 3. The chest scene puts its chest there and uses this as
  // well.
  void herUnits(const char* key) {
    for (int i = 0; i < kUnits; ++i) particle<Unit>(key, around(kHer, i));
  }
  // The hero must stand well away from x = 3 in these scenes, or the units could reach him
  // directly.
  HostageManager& her() { return placed<HostageManager>("Hostage", {3, 0}); }
  // Enemies far off whose strike (or bite) events all come in one step, each aimed at the hero.
  void strikes(const char* key) {
    // The hero has to be placed before this call, because the instance is used without a check.
    PlayerManager& h = *PlayerManager::Instance;
    std::vector<EnemyBase*> all;
    for (int i = 0; i < kUnits; ++i) {
      // They stand at x = 8, 9.5 and so on up to 15.5, far from the hero at the origin, so the
      // hits come from the events and not from contact.
      EnemyBase& e = placed<EnemyBase>(key, {8.f + 1.5f * static_cast<float>(i), 0});
      // Kinematic bodies are not moved by gravity or by each other, so the row stays as placed.
      e.rig->setBodyType(engine::RigidbodyType2D::Kinematic);
      all.push_back(&e);
    }
    steps(1);
    for (EnemyBase* e : all) {
      // The target is set after the step and right before the event, so it is the hero at the
      // moment of the strike. No step runs between the strikes.
      e->playerTarget = &h;
      e->eventHandle->actionAttack.invoke();
    }
  }
};

// The scene is followed by one step for the contacts and then half a second of frames, long enough
// for a delayed second report to show up.
TEST_P(HazardTableTest, ManyUnitsInOneStepGiveOneDeathAndOneLoss) {
  const HazardRow& row = GetParam();
  row.place(*this);
  steps(1);
  frames(30, 1.f / 60.f);  // past the 0.1 s of the loss report
  PlayerManager& h = *PlayerManager::Instance;
  // Holds for the hostage rows too, since losing her kills the hero.
  EXPECT_EQ(h.state, EUnitState::Die);
  EXPECT_EQ(h.dieReason, row.heroCause);
  EXPECT_EQ(gm().gameState, GS::LOSE);
  EXPECT_EQ(deaths(), 1) << "one death";
  EXPECT_EQ(losses_, 1) << "one loss report";
  // Stops the test here if the list is empty, because the next line reads its first entry.
  ASSERT_EQ(causes_.size(), 1u);
  EXPECT_EQ(causes_[0].who, row.loser);
}

using Who = LevelRules::LossCause::Who;

// Rows that rely on touch place the hero and the units together and leave the contact to the
// test's own step. Rows that call a method directly, or that hit the hostage or the chest, run a
// step first so that the characters are already active when the hits arrive.
INSTANTIATE_TEST_SUITE_P(
    EveryHazard, HazardTableTest,
    ::testing::Values(
        HazardRow{"Lava", [](HazardTableTest& s) { s.hero({0, 0}); s.units<Unit>("LavaUnit"); },
                  EDieReason::Fire, Who::Hero},
        HazardRow{"IcyWater", [](HazardTableTest& s) { s.hero({0, 0}); s.units<Unit>("IceWaterUnit"); },
                  EDieReason::Ice, Who::Hero},
        HazardRow{"Gas", [](HazardTableTest& s) { s.hero({0, 0}); s.units<Unit>("GasUnit"); },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"FallingStone",
                  [](HazardTableTest& s) { s.hero({0, 0}); s.things("FallingStone", "Tag_Stone", HazardTableTest::kHead); },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"Sword", [](HazardTableTest& s) { s.hero({0, 0}); s.things("Sword", "Untagged", HazardTableTest::kHead); },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"LavaOnTheHead",
                  [](HazardTableTest& s) { s.hero({0, 0}); s.things("Lava", "Trap_Lava", HazardTableTest::kHead); },
                  EDieReason::Fire, Who::Hero},
        HazardRow{"Trap", [](HazardTableTest& s) { s.hero({0, 0}); s.things("Saw", "Trap_Other", HazardTableTest::kBody); },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"Arrow", [](HazardTableTest& s) { s.hero({0, 0}); s.things("Arrow", "arrow", HazardTableTest::kBody); },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"Fireballs",
                  [](HazardTableTest& s) {
                    s.hero({0, 0});
                    for (int i = 0; i < kUnits; ++i) s.placed<CannonBall>("FireBall", RulesTest::around(HazardTableTest::kBody, i));
                  },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"EnemyStrikes", [](HazardTableTest& s) { s.hero({0, 0}); s.strikes("EnemyMelee"); },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"WolfBites", [](HazardTableTest& s) { s.hero({0, 0}); s.strikes("RedWolf"); },
                  EDieReason::Normal, Who::Hero},
        // The one-shot trap, cannon balls and the ghost's attack kill through OnDeath.
        HazardRow{"OneShotKillers",
                  [](HazardTableTest& s) {
                    auto& h = s.hero({0, 0});
                    s.steps(1);
                    // Six direct calls with no step between them: the first kills and the other
                    // five must change nothing.
                    for (int i = 0; i < kUnits; ++i) h.OnDeath(EDieReason::Normal);
                  },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"LavaBurningTheChest",
                  [](HazardTableTest& s) {
                    // The hero is 7 units from the chest, so the lava cannot touch him. He dies of
                    // Despair over the chest, and the loss is still put down to him, not to a
                    // hostage.
                    s.hero({-4, 0});
                    s.placed<Chest>("Chest", {3, 0});
                    s.steps(1);
                    s.herUnits("LavaUnit");
                  },
                  EDieReason::Despair, Who::Hero},
        HazardRow{"LavaReachingTheHostage",
                  [](HazardTableTest& s) {
                    s.her();
                    s.hero({-3, 0});
                    s.steps(1);
                    // The lava is added only after the step, so that all six units reach her
                    // together.
                    s.herUnits("LavaUnit");
                  },
                  EDieReason::Despair, Who::Hostage},
        HazardRow{"IcyWaterReachingTheHostage",
                  [](HazardTableTest& s) {
                    s.her();
                    s.hero({-3, 0});
                    s.steps(1);
                    s.herUnits("IceWaterUnit");
                  },
                  EDieReason::Despair, Who::Hostage},
        HazardRow{"GasReachingTheHostage",
                  [](HazardTableTest& s) {
                    s.her();
                    s.hero({-3, 0});
                    s.steps(1);
                    // Gas is made of plain triggers here, while the row for the hero uses gas
                    // particles, so both forms are covered.
                    s.things("Gas", "Trap_Gas", HazardTableTest::kHer);
                  },
                  EDieReason::Despair, Who::Hostage},
        HazardRow{"ArrowsReachingTheHostage",
                  [](HazardTableTest& s) {
                    s.her();
                    s.hero({-3, 0});
                    s.steps(1);
                    s.things("Arrow", "arrow", HazardTableTest::kHer);
                  },
                  EDieReason::Despair, Who::Hostage},
        HazardRow{"BombsOnTheHostage",
                  [](HazardTableTest& s) {
                    HostageManager& h = s.her();
                    s.hero({-3, 0});
                    s.steps(1);
                    // The blast is reported to her directly, without a bomb in the scene, which
                    // tests her own guard against repeated hits.
                    for (int i = 0; i < kUnits; ++i) h.OnExplodedAt({});
                  },
                  EDieReason::Despair, Who::Hostage},
        HazardRow{"Blasts",
                  [](HazardTableTest& s) {
                    s.hero({0, 0});
                    s.steps(1);
                    // The bombs are between y = 2.25 and 2.75, above the hero's head at 1.6, so it
                    // is the blast that reaches him. Each goes off as soon as it is placed, all
                    // before the next step.
                    for (int i = 0; i < kUnits; ++i)
                      s.placed<BombItem>("Bomb", HazardTableTest::Around({0, 2.5f}, i)).DoExplode();
                  },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"Saws",
                  [](HazardTableTest& s) {
                    s.hero({0, 0});
                    // Uses the real saw template, where the Trap row above stands in plain
                    // triggers with a trap tag.
                    for (int i = 0; i < kUnits; ++i) s.place("Saw", HazardTableTest::Around(HazardTableTest::kBody, i));
                  },
                  EDieReason::Normal, Who::Hero},
        HazardRow{"TrapArrows",
                  [](HazardTableTest& s) {
                    s.hero({0, 0});
                    // Arrow traps stacked on a wall to his right, each in reach of his body.
                    for (int i = 0; i < kUnits; ++i) s.place("ArrowTrap", {1.6f, 0.5f + 0.2f * static_cast<float>(i)});
                  },
                  EDieReason::Normal, Who::Hero}),
    [](const auto& info) { return std::string(info.param.name); });

// The guards of the state, over each entry point that changes it.
struct GuardRow {
  const char* name;
  // Forced just before the call, so a row can begin in a state without playing a level up to it.
  GS before;
  std::function<bool(LevelRules&)> call;
  // The value the call must return. In these rows it is true exactly when the state moves.
  bool changed;
  GS after;
};

void PrintTo(const GuardRow& r, std::ostream* os) { *os << r.name; }

class GuardTableTest : public RulesTest, public ::testing::WithParamInterface<GuardRow> {};

// A living hero is placed first because winning also depends on him; without that, a refusal could
// come from the hero and not from the state.
TEST_P(GuardTableTest, TheStateMovesOnlyForward) {
  const GuardRow& row = GetParam();
  hero({-3, 0});
  steps(1);
  rules().ForceStateForTest(row.before);
  EXPECT_EQ(row.call(rules()), row.changed);
  EXPECT_EQ(gm().gameState, row.after);
}

// Shared by the Lose rows and the single test below, where the cause itself does not decide the
// result.
const LevelRules::LossCause kHeroFire{Who::Hero, EDieReason::Fire};

// From PLAYING the level can be won or lost, and from BEGIN it can be played. WIN and LOSE are
// final: every call made from them returns false and leaves the state as it was.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, GuardTableTest,
    ::testing::Values(GuardRow{"PlayFromBegin", GS::BEGIN, [](LevelRules& r) { return r.Play(); }, true, GS::PLAYING},
                      GuardRow{"PlayAfterTheWin", GS::WIN, [](LevelRules& r) { return r.Play(); }, false, GS::WIN},
                      GuardRow{"PlayAfterTheLoss", GS::LOSE, [](LevelRules& r) { return r.Play(); }, false, GS::LOSE},
                      GuardRow{"WinWhilePlaying", GS::PLAYING, [](LevelRules& r) { return r.Win(); }, true, GS::WIN},
                      GuardRow{"WinAfterTheLoss", GS::LOSE, [](LevelRules& r) { return r.Win(); }, false, GS::LOSE},
                      GuardRow{"LoseWhilePlaying", GS::PLAYING, [](LevelRules& r) { return r.Lose(kHeroFire); }, true, GS::LOSE},
                      GuardRow{"LoseAfterTheWin", GS::WIN, [](LevelRules& r) { return r.Lose(kHeroFire); }, false, GS::WIN},
                      GuardRow{"KillAfterTheWin", GS::WIN, [](LevelRules& r) { return r.KillHero(EDieReason::Fire); }, false, GS::WIN},
                      GuardRow{"KillInALostLevel", GS::LOSE, [](LevelRules& r) { return r.KillHero(EDieReason::Fire); }, false, GS::LOSE},
                      GuardRow{"HostageKilledAfterTheWin", GS::WIN,
                               [](LevelRules& r) { return r.KillHostage(EDieReason::Normal, true); }, false, GS::WIN},
                      GuardRow{"HostageSavedAfterTheLoss", GS::LOSE, [](LevelRules& r) { return r.SaveHostage(); }, false,
                               GS::LOSE},
                      GuardRow{"HostageSavedTwice", GS::WIN, [](LevelRules& r) { return r.SaveHostage(); }, false, GS::WIN}),
    [](const auto& info) { return std::string(info.param.name); });

// His death loses the level, which would be enough to refuse a win. Forcing PLAYING again takes
// that reason away, so only the check on the hero is left to refuse both calls.
TEST_F(RulesTest, ADeadHeroNeverWins) {
  PlayerManager& h = hero({-3, 0});
  steps(1);
  h.OnPlayerDie(EDieReason::Normal);
  rules().ForceStateForTest(GS::PLAYING);  // even were the level still open
  EXPECT_FALSE(rules().Win());
  EXPECT_FALSE(rules().SaveHostage());
  EXPECT_EQ(gm().gameState, GS::PLAYING);
}

// The hostage is hit first, so she must stay the cause although the hero is then burnt and a loss
// by fire is asked for.
TEST_F(RulesTest, TheLossIsToldOnceWhateverLosesItAfterwards) {
  HostageManager& her = placed<HostageManager>("Hostage", {3, 0});
  PlayerManager& h = hero({-3, 0});
  steps(1);
  int won = 0;
  rules().won.subscribe([&] { ++won; });
  her.OnExplodedAt({});
  h.OnDeath(EDieReason::Fire);
  // Losing a lost level returns true, unlike the other calls on a finished level, but it must not
  // send the signal again.
  EXPECT_TRUE(rules().Lose(kHeroFire)) << "still lost";
  EXPECT_FALSE(rules().Win());
  // Gives a delayed second report time to arrive before the counts are read.
  frames(30, 1.f / 60.f);
  ASSERT_EQ(causes_.size(), 1u);
  EXPECT_EQ(causes_[0].who, Who::Hostage);
  EXPECT_EQ(losses_, 1);
  EXPECT_EQ(won, 0);
  // He had already died of Despair when the fire came, and the later death must not overwrite the
  // reason.
  EXPECT_EQ(h.dieReason, EDieReason::Despair);
}

// A plain character of the hostage kind loses the level without killing the hero. It used to
// report the loss on every call, and a hazard could then kill the living hero of the lost level
// and report it again.
TEST_F(RulesTest, APlainHostageLosesOnceAndNothingKillsInTheLostLevel) {
  PlayerManager& h = hero({0, 0});
  // The character has only the base component with the hostage type, not the hostage manager, so
  // its death ends the level while the hero lives on.
  auto* plain = spawn(R"({"name": "Villager", "position": [4, 0], "components": [{"type": "CharsBase", "_charType": "HOSTAGE"}]})")
                    ->getComponent<CharsBase>();
  steps(1);
  plain->OnDie_(true);
  // The repeated call must not report the loss again.
  plain->OnDie_(true);
  EXPECT_EQ(gm().gameState, GS::LOSE);
  // The lava is placed right on the hero's body, as in the Lava row that kills him in a running
  // level. Only the lost state can save him here.
  for (int i = 0; i < kUnits; ++i) particle<Unit>("LavaUnit", around({0, 0.9f}, i));
  steps(1);
  frames(30, 1.f / 60.f);
  EXPECT_TRUE(h.alive()) << "a lost level kills nobody more";
  EXPECT_EQ(losses_, 1);
  // One cause after two deaths of the villager and six lava units shows that neither led to a
  // second report.
  ASSERT_EQ(causes_.size(), 1u);
  EXPECT_EQ(causes_[0].who, Who::Hostage);
}

}  // namespace
}  // namespace level_test
