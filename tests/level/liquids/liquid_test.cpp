// Liquids as particle units: which pairs harden into which stone, the hazards of lava, icy water
// and gas (and holy water against them), burnt gems, the stone pulse guard and gas drift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody_2d.h"
#include "level/liquids/gas_controller.h"
#include "level/liquids/ice_water_controller.h"
#include "level/liquids/lava_controller.h"
#include "level/pins/stick_barrier.h"
#include "level/liquids/unit.h"
#include "level/liquids/water_collison.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using S = Unit::EStoneState;

// Adds to PieceTest the bodies these tests place: liquids, finished stones and loose gems. A test
// puts bodies close enough to touch, runs some fixed steps so that the contacts are handled, then
// reads the particles' states or the recorded pulses and sounds.
class LiquidTest : public PieceTest {
 protected:
  // Looking the component up as Unit lets one helper serve the four liquids; a test that needs
  // members of a derived class calls particle() with that class. The gravity scale of 0 set there
  // keeps the unit beside its neighbour.
  Unit& unit(const std::string& key, engine::Vec2 at) { return particle<Unit>(key, at); }
  // A finished stone of the given kind, left to settle before anything meets it. Made from lava
  // or icy water, whose rules end once hardened (hardened water keeps hardening what it meets).
  Unit& stone(engine::Vec2 at, bool ice) { return stoneFrom(ice ? "IceWaterUnit" : "LavaUnit", at, ice); }
  // ChangeStone sets the kind directly, with no contact needed. The eight steps matter because the
  // Tag_Stone tag comes later than the state: a neighbour placed too early would meet a particle
  // that is hardened but not yet tagged as a stone.
  Unit& stoneFrom(const std::string& key, engine::Vec2 at, bool ice) {
    Unit& u = unit(key, at);
    u.ChangeStone(ice);
    steps(8);
    return u;
  }
  // A loose gem: the tag lava looks for on a trigger.
  engine::GameObject& gem(engine::Vec2 at) {
    // Doubled braces come out of format as single ones, and the two bare pairs take the position.
    // The collider is a trigger, so the gem does not push the lava away when they overlap.
    return *spawn(engine::format(R"({{"name": "Gem", "tag": "Tag_Win", "layer": "Item", "position": [{}, {}],
      "components": [{{"type": "CircleCollider2D", "radius": 0.15, "isTrigger": true}}]}})",
                                 at.x, at.y));
  }
};

// One meeting of two liquids. Each side has its own expected state because the result need not be
// the same for both: icy water meeting lava ends as Stone while the lava stays None.
struct PairRow {
  const char* a;
  const char* b;
  S expectA, expectB;
};

TEST_F(LiquidTest, EachPairOfLiquidsHardensAsTheTableSays) {
  const std::vector<PairRow> rows = {
      {"WaterUnit", "LavaUnit", S::Stone, S::Stone},
      {"WaterUnit", "IceWaterUnit", S::IceStone, S::IceStone},
      // Icy water hardens on lava; lava hardens only on a finished stone, which the icy particle
      // is not yet when they meet.
      {"IceWaterUnit", "LavaUnit", S::Stone, S::None},
      {"WaterUnit", "WaterUnit", S::None, S::None},
      {"LavaUnit", "LavaUnit", S::None, S::None},
      {"IceWaterUnit", "IceWaterUnit", S::None, S::None},
      {"WaterUnit", "GasUnit", S::None, S::None},
      {"LavaUnit", "GasUnit", S::None, S::None},
      {"IceWaterUnit", "GasUnit", S::None, S::None},
  };
  // All pairs share one scene, so they are spread out to keep them from meeting each other.
  // Partners sit 0.18 apart and rows 1.5 apart: the first pair is at -3 and -2.82, the next at
  // -1.5 and -1.32, and the ninth starts at 9.
  float x = -3;
  for (const auto& r : rows) {
    Unit& a = unit(r.a, {x, 0});
    Unit& b = unit(r.b, {x + 0.18f, 0});
    steps(10);
    EXPECT_EQ(a.StoneState, r.expectA) << r.a << " meeting " << r.b;
    EXPECT_EQ(b.StoneState, r.expectB) << r.b << " meeting " << r.a;
    x += 1.5f;
  }
}

// One liquid placed against a stone that is already finished; stoneIsIce picks the stone's kind.
struct StoneRow {
  const char* liquid;
  bool stoneIsIce;
  S expect;
};

TEST_F(LiquidTest, ALiquidMeetingAFinishedStoneTakesItsKindOrStone) {
  const std::vector<StoneRow> rows = {
      {"WaterUnit", true, S::IceStone},      // water takes the stone's kind
      {"WaterUnit", false, S::Stone},
      {"LavaUnit", true, S::Stone},          // lava always hardens into plain stone
      {"LavaUnit", false, S::Stone},
      {"IceWaterUnit", true, S::IceStone},   // icy water takes the stone's kind
      {"IceWaterUnit", false, S::Stone},
      {"GasUnit", false, S::None},           // gas never hardens
  };
  float x = -3;
  for (const auto& r : rows) {
    // The stone comes first and settles inside stone(), so the liquid placed afterwards meets a
    // finished stone. Placing both together would test the pair table above instead.
    stone({x, 0}, r.stoneIsIce);
    Unit& u = unit(r.liquid, {x + 0.18f, 0});
    steps(10);
    EXPECT_EQ(u.StoneState, r.expect) << r.liquid << (r.stoneIsIce ? " on ice stone" : " on stone");
    x += 1.5f;
  }
}

TEST_F(LiquidTest, AHardenedParticleShowsItsStoneOnTheStoneLayerAndKeepsItsFirstKind) {
  Unit& water = unit("WaterUnit", {0, 0});
  unit("IceWaterUnit", {0.18f, 0});
  // Two steps are enough for the state and the layer to change but not the tag. The six further
  // steps below make eight in total, the same wait that stoneFrom uses.
  steps(2);
  ASSERT_EQ(water.StoneState, S::IceStone);
  EXPECT_EQ(water.gameObject().layer(), Unit::kStoneLayer);
  EXPECT_EQ(water.gameObject().tag(), "Untagged") << "not a stone for its neighbours until it looks like one";
  steps(6);
  EXPECT_EQ(water.gameObject().tag(), "Tag_Stone");
  EXPECT_TRUE(water.stoneRenderer->gameObject().activeSelf());
  EXPECT_EQ(water.stoneRenderer->spriteKey().key, "IceChunk");
  EXPECT_FALSE(water.sp->gameObject().activeSelf());
  EXPECT_FALSE(water.check->activeSelf());
  // The material is optional, so its presence is asserted before the next line dereferences it.
  ASSERT_TRUE(water.rid->sharedMaterial());
  EXPECT_EQ(*water.rid->sharedMaterial(), gm().matStone);

  // Placed on the free side of the water, opposite the icy particle, so that the lava touches the
  // hardened water itself.
  unit("LavaUnit", {-0.18f, 0});
  steps(10);
  EXPECT_EQ(water.StoneState, S::IceStone) << "lava does not change a finished ice stone";
}

TEST_F(LiquidTest, BigStonesAndMinesDoNotHardenWaterAndFallingStonesDoNotHardenIcyWater) {
  // These objects share tag, layer and collider and differ in name and place, so a different
  // outcome for the same liquid must come from the name. The box reaches 0.2 from its centre and
  // the particles sit at 0.25, close enough to touch its side.
  auto stoneNamed = [&](const char* name, engine::Vec2 at) {
    spawn(engine::format(R"({{"name": "{}", "tag": "Tag_Stone", "layer": "Stone", "position": [{}, {}],
      "components": [{{"type": "BoxCollider2D", "size": [0.4, 0.4]}}]}})",
                         name, at.x, at.y));
  };
  stoneNamed("BigStone", {-2, 0});
  Unit& nextToBig = unit("WaterUnit", {-2.25f, 0});
  stoneNamed("BigStoneBomb", {0, 0});
  Unit& nextToBomb = unit("WaterUnit", {-0.25f, 0});
  stoneNamed("FallingStone", {2, 0});
  Unit& icyNextToFalling = unit("IceWaterUnit", {1.75f, 0});
  // The lava shows that the falling stone does act as a stone at this distance, so the icy
  // particle on the other side stays liquid because of its own rule and not for lack of contact.
  Unit& lavaNextToFalling = unit("LavaUnit", {2.25f, 0});
  steps(10);
  EXPECT_EQ(nextToBig.StoneState, S::None);
  EXPECT_EQ(nextToBomb.StoneState, S::None);
  EXPECT_EQ(icyNextToFalling.StoneState, S::None);
  EXPECT_EQ(lavaNextToFalling.StoneState, S::Stone);
}

TEST_F(LiquidTest, LavaBurningTheLastNeededGemCostsTheLevelByDespair) {
  // The sound manager has to exist before the gem burns, and the first call clears the recording,
  // so the count at the end covers this test's sounds alone.
  auto& sound = sounds();
  (void)sound;
  gm().rules.ForceStateForTest(GameManager::GAMESTATE::PLAYING);
  PlayerManager& h = hero({3, 0});
  gm().TotalGems = 2;
  engine::GameObject& first = gem({0, 0});
  // Two particles reach the first gem in the same step: it burns once.
  unit("LavaUnit", {-0.2f, 0});
  unit("LavaUnit", {0.2f, 0});
  steps(2);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(first.layer(), 0);
  // Two particles touched the gem but the count went from 2 to 1. Counting it twice would give 0
  // and kill the hero here, before the second gem is placed.
  EXPECT_EQ(gm().TotalGems, 1);
  EXPECT_TRUE(h.alive());
  EXPECT_TRUE(gm().FlagGemMeetLava);

  // Placed well away from the lava already in the scene, so this gem is burnt by its own particle.
  // The count goes from 1 to 0, and that is what turns a burnt gem into a loss.
  gem({-1.5f, 0});
  unit("LavaUnit", {-1.3f, 0});
  steps(2);
  EXPECT_EQ(gm().TotalGems, 0);
  EXPECT_EQ(h.state, EUnitState::Die);
  EXPECT_EQ(h.dieReason, EDieReason::Despair);
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::LOSE);
  EXPECT_EQ(pulses(engine::HapticPulse::Warning), 1) << "only the first burnt gem warns";
  EXPECT_EQ(played("lava_on_water"), 1);
}

TEST_F(LiquidTest, ABurntGemAfterTheWinKillsNobody) {
  gm().rules.ForceStateForTest(GameManager::GAMESTATE::WIN);
  PlayerManager& h = hero({3, 0});
  gm().TotalGems = 1;
  gem({0, 0});
  unit("LavaUnit", {0.2f, 0});
  steps(2);
  // The count still falls from 1 to 0, which shows that the gem did burn and that the hero lives
  // because of the state, not because the lava missed.
  EXPECT_EQ(gm().TotalGems, 0);
  EXPECT_TRUE(h.alive());
}

struct HazardRow {
  const char* key;
  EDieReason cause;
};

TEST_F(LiquidTest, EachHazardKillsTheHeroByItsCauseUnlessHeHasHolyWater) {
  const std::vector<HazardRow> rows = {
      {"LavaUnit", EDieReason::Fire}, {"IceWaterUnit", EDieReason::Ice}, {"GasUnit", EDieReason::Normal}};
  for (bool holy : {false, true}) {
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(r.key) + (holy ? " with holy water" : ""));
      // Six rounds run inside one test, and each needs a fresh scene: a dead hero or a particle
      // left from the round before would spoil the next result. The calls stay balanced, since the
      // framework's own SetUp precedes the first TearDown here and its TearDown follows the last
      // SetUp.
      TearDown();
      SetUp();
      gm().rules.ForceStateForTest(GameManager::GAMESTATE::PLAYING);
      PlayerManager& h = hero({0, 0});
      // Set before the particle is placed, so the protection is there at the first contact.
      h.IsTakeHolyWater = holy;
      unit(r.key, {0.1f, 0.9f});
      steps(3);
      if (holy) {
        EXPECT_TRUE(h.alive());
        EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
      } else {
        EXPECT_EQ(h.state, EUnitState::Die);
        EXPECT_EQ(h.dieReason, r.cause);
      }
    }
  }
}

TEST_F(LiquidTest, ManyParticlesReachingTheHeroInOneStepLoseTheLevelOnce) {
  sounds();
  gm().rules.ForceStateForTest(GameManager::GAMESTATE::PLAYING);
  // Created before any contact so that its outcome report is subscribed in time; losses_ counts
  // the reports, not the hero's state.
  levelManager();
  PlayerManager& h = hero({0, 0});
  // The six particles run from (-0.2, 0.5) to (0.2, 1.0), spread over the hero's body so that
  // several can touch him together.
  for (int i = 0; i < 6; ++i) unit("IceWaterUnit", {-0.2f + 0.08f * static_cast<float>(i), 0.5f + 0.1f * static_cast<float>(i)});
  steps(20);
  EXPECT_EQ(h.state, EUnitState::Die);
  EXPECT_EQ(h.dieReason, EDieReason::Ice);
  EXPECT_EQ(losses_, 1);
  EXPECT_EQ(pulses(engine::HapticPulse::Failure), 1);
  EXPECT_EQ(played("lava_on_water"), 1);
}

// Both particles do harden in this meeting, as the pair table shows, so the missing pulse is a
// rule of its own and not a sign that nothing happened.
TEST_F(LiquidTest, WaterMeetingLavaGivesNoPulse) {
  unit("WaterUnit", {0, 0});
  unit("LavaUnit", {0.18f, 0});
  steps(10);
  EXPECT_EQ(pulses(engine::HapticPulse::Rigid), 0);
}

TEST_F(LiquidTest, ManyHardeningsWithinAFifthOfASecondGiveOnePulse) {
  // Lava particles settling on a row of finished stones all harden in the same step.
  for (int i = 0; i < 5; ++i) stone({static_cast<float>(i), 0}, false);
  for (int i = 0; i < 5; ++i) unit("LavaUnit", {static_cast<float>(i) + 0.18f, 0});
  steps(2);
  EXPECT_EQ(pulses(engine::HapticPulse::Rigid), 1);
  ASSERT_TRUE(gm().stoneEffects.TimerChangeStone);
  EXPECT_TRUE(gm().stoneEffects.TimerChangeStone->IsPlaying());

  // Calls the guard directly, without new particles, so the result depends on the running timer
  // alone.
  for (int i = 0; i < 5; ++i) gm().VibrateStone();
  EXPECT_EQ(pulses(engine::HapticPulse::Rigid), 1) << "still inside the guard";
  frames(15, 1.f / 60.f);  // past 0.2 s
  EXPECT_FALSE(gm().stoneEffects.TimerChangeStone) << "a finished guard is cleared";
  // The first call finds no guard, pulses and starts a new one; the second falls inside it. The
  // total therefore rises from 1 to 2, not 3.
  gm().VibrateStone();
  gm().VibrateStone();
  EXPECT_EQ(pulses(engine::HapticPulse::Rigid), 2);
}

TEST_F(LiquidTest, EachWaterParticleAsksForAVibrationOnlyOnce) {
  stone({0.18f, 0}, false);
  // Fetched as WaterCollison because _flagVibrate is read below.
  auto& w = particle<WaterCollison>("WaterUnit", {0, 0});
  steps(2);
  EXPECT_TRUE(w._flagVibrate);
  EXPECT_EQ(pulses(engine::HapticPulse::Rigid), 1);
  // Time has to pass between the two meetings: inside the 0.2 s guard a second request would give
  // no pulse anyway, and the last count would say nothing about the particle.
  frames(20);
  // Hardened, it still meets new stones; it does not ask again.
  stone({-0.18f, 0}, true);
  steps(2);
  EXPECT_EQ(pulses(engine::HapticPulse::Rigid), 1);
  EXPECT_EQ(w.StoneState, S::Stone);
}

TEST_F(LiquidTest, HardenedWaterStillHardensTheLavaItMeets) {
  // Uses stoneFrom because stone() would build the stone from lava or icy water, and the subject
  // here is a stone that was water.
  Unit& water = stoneFrom("WaterUnit", {0, 0}, false);
  Unit& lava = unit("LavaUnit", {0.18f, 0});
  steps(10);
  EXPECT_EQ(water.StoneState, S::Stone);
  EXPECT_EQ(lava.StoneState, S::Stone);
}

TEST_F(LiquidTest, GasTurnsOnlyOnceASecondWhateverTheFrameLength) {
  auto& gas = particle<GasController>("GasUnit", {0, 0});
  gas.timeFly = 1;
  gas.speedMove = 1;
  gas.transform().setRotation(0);
  // OnUpdate is called by hand and no frames run, so the timer sees exactly these lengths: nine
  // times 0.1 takes timeFly from 1 to about 0.1. The tenth call uses up the rest, sets the drift
  // and puts the timer back to 1.
  for (int i = 0; i < 9; ++i) gas.OnUpdate(0.1f);
  EXPECT_NEAR(gas.timeFly, 0.1f, 1e-4f);
  EXPECT_EQ(gas.rid->velocity(), engine::Vec2(0, 0)) << "no new drift before the second is up";
  gas.OnUpdate(0.1f);
  EXPECT_FLOAT_EQ(gas.timeFly, 1);
  // The drift takes the heading the particle had (up); the new heading waits for the next turn.
  EXPECT_NEAR(gas.rid->velocity().x, 0, 1e-5f);
  EXPECT_NEAR(gas.rid->velocity().y, 1, 1e-5f);
}

TEST_F(LiquidTest, BeginCreateGasSetsGravityByItsFlag) {
  for (bool flag : {true, false}) {
    // The two particles stand at -1 and 1, so the first does not disturb the second.
    auto& gas = particle<GasController>("GasUnit", {flag ? -1.f : 1.f, 0});
    gas.isGravity = flag;
    gas.BeginCreateGas();
    EXPECT_FLOAT_EQ(gas.rid->gravityScale(), flag ? 0.f : 0.1f);
    // Size and speed are checked as ranges, but the scale must equal the very ranGas that was
    // picked.
    EXPECT_GE(gas.ranGas, 0.5f);
    EXPECT_LE(gas.ranGas, 1.f);
    EXPECT_FLOAT_EQ(gas.transform().localScale().x, gas.ranGas);
    EXPECT_GE(gas.speedMove, 1.f);
    EXPECT_LE(gas.speedMove, 1.5f);
  }
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

TEST_F(LiquidTest, AMovingPinLeavingLiquidSoundsOncePerFlag) {
  sounds();
  auto pinAt = [&](engine::Vec2 at) -> StickBarrier& {
    auto& pin = placed<StickBarrier>("Pin", at);
    return pin;
  };
  // The pins lie 2 apart in height and each particle is placed 0.24 above its own pin, so each pin
  // has one liquid to leave.
  StickBarrier& lavaPin = pinAt({0, 0});
  StickBarrier& icePin = pinAt({0, -2});
  StickBarrier& waterPin = pinAt({0, 2});
  unit("LavaUnit", {0, 0.24f});
  unit("IceWaterUnit", {0, -1.76f});
  unit("WaterUnit", {0, 2.24f});
  // The contacts must exist before the pins move, or there would be no liquid to leave.
  steps(3);
  // Sets the flag directly, so no touch input or playing state is needed.
  for (StickBarrier* p : {&lavaPin, &icePin, &waterPin}) p->beginMove = true;
  steps(20);
  frames(20, 1.f / 60.f);  // the sounds play 0.2 s after the pins leave
  EXPECT_TRUE(gm().FlagSoundLavaStickbarrie);
  EXPECT_TRUE(gm().FlagSoundWaterStickbarrie);
  EXPECT_EQ(played("lava_appear"), 2) << "lava and icy water share one flag, water has its own";
}

}  // namespace
}  // namespace level_test
