// Bombs, levers, platforms, arrow traps, saws and one-shot traps on small scenes of the shipped
// templates: who a blast reaches, when a lever's mines go off, where a platform is when, which
// way a trap shoots and what shields from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/hostage/hostage_manager.h"
#include "level/traps/bomb_item.h"
#include "level/traps/i_explode_receiver.h"
#include "level/traps/mine_hand_control.h"
#include "level/traps/mine_item.h"
#include "level/traps/movement_platform.h"
#include "level/traps/saw.h"
#include "level/traps/trap4.h"
#include "level/traps/trap_arrow.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;

// Counts the blasts that reach it.
class CountingReceiver : public engine::Component, public IExplodeReceiver {
 public:
  int calls = 0;
  void OnExplodedAt(const engine::Ref<BombItem>&) override { ++calls; }
};

class TrapsTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    map_ = &levelManager("NONE");
    sounds();
    // The tests start in an undecided level; the saw test below shows that a won level changes
    // what a trap does.
    gm().rules.ForceStateForTest(GS::PLAYING);
  }
  // A template placed under the level (where the lever looks for its mines).
  engine::GameObject& inLevel(std::string_view key, engine::Vec2 at) {
    auto t = eng().assets().loadKeyNow<engine::Template>(key);
    EXPECT_TRUE(t) << key;
    auto o = engine::instantiate(*t, &map_->transform());
    // Set as a world position after parenting, so the coordinates in the tests hold wherever the
    // level's object stands.
    o->transform().setPosition({at.x, at.y, 0});
    return *o;
  }
  // Only a reference is returned. A test that lets steps pass and then asks whether the bomb still
  // exists has to wrap it in a Ref first.
  BombItem& bomb(engine::Vec2 at) { return *inLevel("Bomb", at).getComponent<BombItem>(); }
  // A still body whose blast calls are counted; `colliders` boxes side by side.
  CountingReceiver& receiver(engine::Vec2 at, int colliders = 1, const char* childName = "Part") {
    // Kinematic, so the receiver hangs where it is put. The body itself has no collider; those sit
    // on children, and a blast has to find its way from a child's collider up to the receiver.
    auto o = spawn(engine::format(R"({{"name": "Receiver", "position": [{}, {}],
      "components": [{{"type": "Rigidbody2D", "bodyType": "Kinematic"}}]}})", at.x, at.y));
    // Boxes 0.3 wide at a spacing of 0.35 leave gaps of 0.05. With three of them the centres are
    // at 0, 0.35 and 0.7 to the right of the body.
    for (int i = 0; i < colliders; ++i)
      spawn(engine::format(R"({{"name": "{}", "position": [{}, 0], "components": [{{"type": "BoxCollider2D", "size": [0.3, 0.3]}}]}})",
                           childName, 0.35 * i))
          ->transform()
          .setParent(&o->transform(), false);
    return o->addComponent<CountingReceiver>();
  }
  void block(const char* tag, engine::Vec2 at, engine::Vec2 size = {1, 0.3f}) {
    // No rigidbody in the JSON: the block is there to be hit, not to move.
    spawn(engine::format(R"({{"name": "Block", "tag": "{}", "layer": "Ground", "position": [{}, {}],
      "components": [{{"type": "BoxCollider2D", "size": [{}, {}]}}]}})", tag, at.x, at.y, size.x, size.y));
  }
  MapLevelManager* map_ = nullptr;
};

// --- Blasts --------------------------------------------------------------------------------------

struct BlastRow {
  const char* name;
  std::function<void(TrapsTest&, std::vector<CountingReceiver*>&)> place;
  // In the order in which place pushes the receivers, since the two lists are compared by index.
  std::vector<int> calls;  // per receiver placed
};
void PrintTo(const BlastRow& r, std::ostream* os) { *os << r.name; }

class BlastTest : public TrapsTest, public ::testing::WithParamInterface<BlastRow> {
 public:
  using TrapsTest::receiver;
};

TEST_P(BlastTest, EachReceiverInTheCircleIsCalledOnce) {
  std::vector<CountingReceiver*> rs;
  GetParam().place(*this, rs);
  BombItem& b = bomb({0, 0});
  b.DoExplode();
  // The second call must change nothing: a bomb that blew up twice would give 2 where the rows
  // expect 1.
  b.DoExplode();
  // A fatal check, because the loop below indexes both lists with the size of the first.
  ASSERT_EQ(rs.size(), GetParam().calls.size());
  for (std::size_t i = 0; i < rs.size(); ++i) EXPECT_EQ(rs[i]->calls, GetParam().calls[i]) << "receiver " << i;
}

// The rows bracket the radius: a receiver 1 away is reached, others at 2.5 and 3 are not.
// OnlyItsWatchZoneInReach stands exactly where OneInReach does and differs only in the child's
// name, so it is the name SearchCollider that keeps the blast off. In TwoCollidersOfOneReceiver
// both boxes, at 0.5 and 0.85, are closer than a distance already shown to be in reach, and still
// count as one call.
INSTANTIATE_TEST_SUITE_P(
    Receivers, BlastTest,
    ::testing::Values(
        BlastRow{"OneInReach", [](TrapsTest& t, auto& rs) { rs.push_back(&static_cast<BlastTest&>(t).receiver({1, 0})); }, {1}},
        BlastRow{"TwoCollidersOfOneReceiver",
                 [](TrapsTest& t, auto& rs) { rs.push_back(&static_cast<BlastTest&>(t).receiver({0.5f, 0}, 2)); }, {1}},
        BlastRow{"OutOfReach", [](TrapsTest& t, auto& rs) { rs.push_back(&static_cast<BlastTest&>(t).receiver({3, 0})); }, {0}},
        BlastRow{"OnlyItsWatchZoneInReach",
                 [](TrapsTest& t, auto& rs) { rs.push_back(&static_cast<BlastTest&>(t).receiver({1, 0}, 1, "SearchCollider")); },
                 {0}},
        BlastRow{"SeveralReceivers",
                 [](TrapsTest& t, auto& rs) {
                   auto& s = static_cast<BlastTest&>(t);
                   rs.push_back(&s.receiver({-1, 0}));
                   rs.push_back(&s.receiver({1, 0.5f}, 3));
                   rs.push_back(&s.receiver({0, 2.5f}));
                 },
                 {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct VictimRow {
  const char* name;
  // hero and hostage say who stands within reach, not who exists: both are placed in each row.
  bool hero, holyWater, hostage;
  bool heroDies, hostageDies;
};
void PrintTo(const VictimRow& r, std::ostream* os) { *os << r.name; }
class BlastVictimTest : public TrapsTest, public ::testing::WithParamInterface<VictimRow> {};

TEST_P(BlastVictimTest, TheHeroDiesUnlessHolyAndTheHostageAlways) {
  const VictimRow& r = GetParam();
  // Whoever is not meant to be in reach stands far off.
  PlayerManager& h = hero({r.hero ? -1.f : -6.f, 0});
  HostageManager& her = placed<HostageManager>("Hostage", {r.hostage ? 1.f : 6.f, 0});
  steps(1);
  h.IsTakeHolyWater = r.holyWater;
  // No step follows, so the deaths have to happen inside DoExplode itself.
  bomb({0, 0.5f}).DoExplode();
  EXPECT_EQ(h.state == EUnitState::Die, r.heroDies);
  EXPECT_EQ(her._charStage == CharsBase::CHAR_STATE::DIE, r.hostageDies);
}

// In the last row the hero stands 6 away, out of the blast, and dies all the same, because the
// hostage's death takes him with it. The two hero rows differ only in the holy water.
INSTANTIATE_TEST_SUITE_P(Characters, BlastVictimTest,
                         ::testing::Values(VictimRow{"Hero", true, false, false, true, false},
                                           VictimRow{"HeroWithHolyWater", true, true, false, false, false},
                                           VictimRow{"HostageAndTheHeroOfDespair", false, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContactRow {
  const char* name;
  const char* tag;
  bool explodes;
};
void PrintTo(const ContactRow& r, std::ostream* os) { *os << r.name; }
class BombContactTest : public TrapsTest, public ::testing::WithParamInterface<ContactRow> {};

TEST_P(BombContactTest, ExplodesOnItsFirstSolidContactExceptARope) {
  block(GetParam().tag, {0, 0});
  // Stands beside the block, which ends at x = 0.5, so the falling bomb can't touch it, but the
  // blast can reach it. It counts explosions that the vanished bomb can no longer report.
  auto& r = receiver({1, 0.5f});
  // The bomb removes itself when it explodes, so its fate is read from a Ref. It falls from 1 to a
  // block whose top is at 0.15, and 60 steps of 0.02 s give it 1.2 s for that.
  engine::Ref<BombItem> b(bomb({0, 1}));
  steps(60);
  EXPECT_EQ(!b, GetParam().explodes);
  EXPECT_EQ(r.calls, GetParam().explodes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, BombContactTest,
                         ::testing::Values(ContactRow{"Floor", "Untagged", true}, ContactRow{"Pin", "StickBarrie", true},
                                           ContactRow{"Rope", "Rope", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapsTest, ABombTouchedByTwoBodiesInOneStepExplodesOnce) {
  // The two blocks cover -0.5 to -0.1 and 0.1 to 0.5. The bomb comes down over the 0.2 gap between
  // them and meets both edges at once, which gives two contacts in the same step.
  block("Untagged", {-0.3f, 0}, {0.4f, 0.3f});
  block("Untagged", {0.3f, 0}, {0.4f, 0.3f});
  auto& r = receiver({1, 0.5f});
  bomb({0, 1});
  steps(60);
  EXPECT_EQ(r.calls, 1);
  // The sound is counted as well, since an explosion run twice could still call the receiver only
  // once.
  EXPECT_EQ(played("mine_explode"), 1);
}

// --- Levers --------------------------------------------------------------------------------------

TEST_F(TrapsTest, ALeverSetsOffItsGroupTogetherATenthOfASecondLater) {
  floorAt(0, 20);
  auto mine = [&](float x, int id, bool bound) {
    MineItem& m = *inLevel("Mine", {x, 0.15f}).getComponent<MineItem>();
    m.controlID = id;
    m.isLeverActivated = bound;
    return engine::Ref<MineItem>(m);
  };
  // Each bystander differs from the pair in one thing: other has a different controlID, free is
  // not bound. The pair stands 12 apart, so neither can set off the other by its blast.
  auto a = mine(-6, 1, true), b = mine(6, 1, true), other = mine(-3, 2, true), free = mine(3, 1, false);
  // The free one floats: it would go off on the floor.
  free->gameObject().getComponent<engine::Rigidbody2D>()->setGravityScale(0);
  // Lifted clear of the floor, because an unbound mine goes off on contact.
  free->transform().setPosition({3, 2, 0});
  MineHandControl& lever = *inLevel("Lever", {0, 0}).getComponent<MineHandControl>();
  steps(10);
  // A stone on a bound mine is no trigger.
  inLevel("Stone", {-6, 1.2f});
  // 0.8 s for the stone to come down on the mine at x = -6. The assertion that follows makes sure
  // that nothing has gone off before the lever is pulled.
  steps(40);
  ASSERT_TRUE(a && b && other && free);
  lever.Activate();
  steps(4);  // 0.08 s
  EXPECT_TRUE(a && b) << "not before 0.1 s";
  // Six steps in all, 0.12 s, just past the delay. Both mines have to be gone by then, which shows
  // that they go together and not one after the other.
  steps(2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(other) << "another lever's";
  EXPECT_TRUE(free) << "not lever-bound";
  EXPECT_TRUE(lever.IsActivated());
}

TEST_F(TrapsTest, WhatFiresALever) {
  struct Row {
    const char* name;
    std::string json;
    bool fires;
  };
  // Triggers judges a collider by what it belongs to. The two cannon rows have the same component
  // on the body; in the second the collider is on a child named SearchCollider, and that alone
  // turns the answer to false.
  const std::vector<Row> rows = {
      {"Item", R"({"name": "Item", "components": [{"type": "BaseItem"}, {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})", true},
      {"EnemyBody", R"({"name": "Enemy", "components": [{"type": "EnemyBase"}, {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})", true},
      {"CannonBody", R"({"name": "Cannon", "components": [{"type": "BaseCannon"}, {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})", true},
      {"CannonWatchZone", R"({"name": "Cannon", "components": [{"type": "BaseCannon"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}],
         "children": [{"name": "SearchCollider", "components": [{"type": "BoxCollider2D"}]}]})", false},
      {"Plain", R"({"name": "Box", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})", false},
  };
  for (const Row& r : rows) {
    auto o = spawn(r.json);
    steps(1);
    // Searches the children too, because the watch zone's collider is not on the cannon itself.
    engine::Collider2D* c = o->getComponentInChildren<engine::Collider2D>();
    ASSERT_TRUE(c) << r.name;
    EXPECT_EQ(MineHandControl::Triggers(*c), r.fires) << r.name;
    engine::destroy(*o);
  }
}

TEST_F(TrapsTest, ALeverLeftWithItsLevelSetsNothingOff) {
  floorAt(0, 20);
  // The mine keeps the template's controlID and binding. With the same defaults the mine in
  // AStoneFallingIntoALeverFiresIt does go off, so surviving here can only come from the lever
  // being gone.
  MineItem& m = *inLevel("Mine", {-6, 0.15f}).getComponent<MineItem>();
  engine::Ref<MineItem> mine(m);
  auto& leverObject = inLevel("Lever", {0, 0});
  steps(2);
  leverObject.getComponent<MineHandControl>()->Activate();
  // Destroyed in the same step as the activation, while the 0.1 s delay is still running. The 20
  // steps after it are 0.4 s, well past the moment the mine would have gone off.
  engine::destroy(leverObject);
  steps(20);
  EXPECT_TRUE(mine);
}

TEST_F(TrapsTest, AStoneFallingIntoALeverFiresIt) {
  floorAt(0, 20);
  // Four units from the lever and the stone's path, so that the mine can only be set off through
  // the lever.
  engine::Ref<MineItem> m(*inLevel("Mine", {5, 0.15f}).getComponent<MineItem>());
  MineHandControl& lever = *inLevel("Lever", {1, 0}).getComponent<MineHandControl>();
  inLevel("BigStone", {1, 2});
  // Two seconds cover the stone's fall and the lever's delay after it.
  steps(100);
  EXPECT_TRUE(lever.IsActivated());
  EXPECT_FALSE(m);
}

// --- Platforms -----------------------------------------------------------------------------------

TEST_F(TrapsTest, APlatformTravelsRestsAndReturnsInItsParentsSpace) {
  // The group sits away from the origin: the platform's points are its own, wherever its parent is.
  auto group = spawn(R"({"name": "Group", "position": [2, 1]})");
  auto t = eng().assets().loadKeyNow<engine::Template>("Platform");
  auto& p = *engine::instantiate(*t, &group->transform())->getComponent<MovementPlatform>();
  p.transform().setLocalPosition({0, 0, 0});
  // Points in the group's space: with the group at (2, 1) the platform really runs from x = 2 to x
  // = 4 at height 1.
  p.vPosStart = {0, 0, 0};
  p.vPosEnd = {2, 0, 0};
  p.moveSpeed = 1;
  // At speed 1 seconds equal units. It comes within 0.1 of the end at 1.9 s and leaves at 1.9 +
  // 2.5 = 4.4 s, so at 4.6 s it is back at 1.8 and at 5.5 s at 0.9. It nears the start at 4.4 +
  // 1.9 = 6.3 s and leaves at 8.8 s, which puts it at 1.2 at 10 s.
  struct Sample {
    float at;      // seconds since the start
    float localX;  // where it is, within a step's travel
  };
  // 2 s out, back 2.5 s after it came within 0.1 of the end (1.9 s), 2 s back, out again 2.5 s
  // after it came within 0.1 of the start.
  const std::vector<Sample> timeline = {{1, 1}, {2.5f, 2}, {4, 2}, {4.6f, 1.8f}, {5.5f, 0.9f}, {7, 0}, {8.5f, 0}, {10, 1.2f}};
  float now = 0;
  for (const Sample& s : timeline) {
    // Only the time since the previous sample is stepped. The quotient of two floats can fall just
    // short of a whole number, and cutting it off would lose a step, so it is rounded.
    steps(static_cast<int>(std::lround((s.at - now) / eng().fixedDeltaTime())));
    now = s.at;
    EXPECT_NEAR(p.transform().localPosition().x, s.localX, 0.12f) << "at " << s.at << " s";
    // Stays at the group's height. A platform that took its points as world positions would end up
    // at 0.
    EXPECT_NEAR(p.transform().position().y, 1, 1e-4f) << "at " << s.at << " s";
  }
}

TEST_F(TrapsTest, APlatformStillOrAtItsTargetStaysFinite) {
  auto t = eng().assets().loadKeyNow<engine::Template>("Platform");
  auto& still = *engine::instantiate(*t)->getComponent<MovementPlatform>();
  still.moveSpeed = 0;
  still.vPosEnd = {3, 0, 0};
  auto& home = *engine::instantiate(*t)->getComponent<MovementPlatform>();
  home.transform().setPosition({0, 2, 0});
  home.vPosStart = {0, 2, 0};
  home.vPosEnd = {2, 2, 0};
  // In spite of its name, true sends the platform to vPosStart. It is already there, so the
  // distance to its target is zero from the first step.
  home.isMoveToEndPos = true;  // heading for the start it already stands on
  steps(50);
  EXPECT_EQ(still.transform().position().x, 0);
  const engine::Vec3 q = home.transform().position();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  // One second is shorter than the 2.5 s rest, so it must not have left for the end yet.
  EXPECT_NEAR(q.x, 0, 1e-4f);
  // Normalising a vector of length zero can give NaN, and a NaN direction would spread into the
  // position on the next move.
  EXPECT_TRUE(std::isfinite(home.dir.x) && std::isfinite(home.dir.y));
}

// --- Arrow traps ---------------------------------------------------------------------------------

struct AimRow {
  const char* name;
  float rotation;
  engine::Vec2 scale;
  // Read straight after the shot, before gravity or a contact could alter it.
  engine::Vec2 velocity;  // of its arrow once fired, at moveSpeed 6
};
void PrintTo(const AimRow& r, std::ostream* os) { *os << r.name; }
class ArrowTrapAimTest : public TrapsTest, public ::testing::WithParamInterface<AimRow> {};

TEST_P(ArrowTrapAimTest, ShootsAlongItsTurnAndScale) {
  const AimRow& r = GetParam();
  auto& o = place("ArrowTrap", {0, 3});
  o.transform().setRotation(r.rotation);
  o.transform().setLocalScale({r.scale.x, r.scale.y, 1});
  TrapArrow& trap = *o.getComponent<TrapArrow>();
  steps(1);
  // Called directly with no hero in the scene, so the aim is tested apart from the search for a
  // target.
  trap.TryShoot();
  const engine::Vec2 v = trap.arrows[0]->velocity();
  EXPECT_NEAR(v.x, r.velocity.x, 1e-4f);
  EXPECT_NEAR(v.y, r.velocity.y, 1e-4f);
  EXPECT_TRUE(trap._isDeath);
  // A trap that has fired is spent: marked dead, with its own collider off.
  EXPECT_FALSE(trap.mainCollider->enabled());
}

// Unturned, the trap shoots to -x, and a negative x scale flips that. At 90 the shot runs along y
// instead, while 45 is treated like no turn at all. Scale also sets the speed: TurnedUpLong has a
// y scale of 2 and gets 6 x 2 = 12. ZeroScale must give a plain zero velocity, not NaN.
INSTANTIATE_TEST_SUITE_P(Turns, ArrowTrapAimTest,
                         ::testing::Values(AimRow{"Horizontal", 0, {1, 1}, {-6, 0}},
                                           AimRow{"Mirrored", 0, {-1, 1}, {6, 0}},
                                           AimRow{"TurnedDown", 90, {1, 1}, {0, -6}},
                                           AimRow{"TurnedUp", 90, {-1, 1}, {0, 6}},
                                           AimRow{"TurnedUpLong", 90, {-1, 2}, {0, 12}},
                                           AimRow{"TurnedOtherwise", 45, {1, 1}, {-6, 0}},
                                           AimRow{"ZeroScale", 0, {0, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapsTest, APinNearerThanTheHeroShieldsHimUntilItGoes) {
  floorAt(0, 16);
  // The trap at x = 3.3 looks left at the height of the hero's body.
  TrapArrow& trap = placed<TrapArrow>("ArrowTrap", {3.3f, 0.9f});
  PlayerManager& h = hero({-1.5f, 0});
  // Turned by 90 the pin stands upright: 0.3 wide around x = 1, and from -0.5 to 2.5 in height. It
  // crosses the line of sight at 0.9 between the trap and the hero.
  auto pin = spawn(R"({"name": "Pin", "tag": "StickBarrie", "layer": "Stick", "position": [1, 1], "rotation": 90,
    "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [3, 0.3]}]})");
  frames(20);
  EXPECT_FALSE(trap._isDeath) << "shielded";
  engine::destroy(*pin);
  frames(12);
  EXPECT_TRUE(trap._isDeath);
  // The arrow has 4.8 units to cover from 3.3 to -1.5, about 0.8 s at its speed of 6, so his death
  // is checked much later than the shot.
  frames(60);
  EXPECT_EQ(h.state, EUnitState::Die) << "the arrow reached him";
}

TEST_F(TrapsTest, AnArrowTrapFiresOnlyAtTheLiving) {
  floorAt(0, 16);
  PlayerManager& h = hero({-1.5f, 0});
  steps(1);
  // Set before the trap exists, so the trap never sees him alive.
  h.state = EUnitState::Die;
  TrapArrow& trap = placed<TrapArrow>("ArrowTrap", {3.3f, 0.9f});
  frames(20);
  EXPECT_FALSE(trap._isDeath) << "a dead hero";
  // Only the state changes: same trap, same distance, same hero. That rules out a trap that held
  // its fire because he was out of reach.
  h.state = EUnitState::Running;
  frames(10);
  EXPECT_TRUE(trap._isDeath) << "a running hero";
}

TEST_F(TrapsTest, AnArrowStopTakesArrowsOutOfFlightAndOutOfPortalTransit) {
  struct Row {
    const char* tag;
    bool stopped;
  };
  const std::vector<Row> rows = {{"arrow", true}, {"Trap_Other", true}, {"Tag_Stone", false}};
  place("ArrowStop", {0, 0});
  for (const Row& r : rows) {
    auto shot = spawn(engine::format(R"({{"name": "Shot", "tag": "{}", "position": [-2, 0],
      "components": [{{"type": "Rigidbody2D", "gravityScale": 0}}, {{"type": "BoxCollider2D", "size": [0.5, 0.08], "isTrigger": true}}]}})", r.tag));
    // Entered by hand, as if a portal had marked the shot, so that the test can see which shots
    // the stop takes off the list.
    gm().targetCollects.emplace_back(shot.get());
    shot->getComponent<engine::Rigidbody2D>()->setVelocity({6, 0});
    // 0.6 s at 6 is 3.6 units: from -2 an unhindered shot flies right through the stop at the
    // origin.
    steps(30);
    // A stopped shot is switched off, not destroyed, so it can still be asked for its state.
    EXPECT_EQ(!shot->activeSelf(), r.stopped) << r.tag;
    const bool inTransit = std::any_of(gm().targetCollects.begin(), gm().targetCollects.end(),
                                       [&](const auto& t) { return t.get() == shot.get(); });
    // Only the arrows a ranged enemy shoots leave transit; a trap's arrow is never reused.
    EXPECT_EQ(inTransit, std::string_view(r.tag) != "arrow") << r.tag;
    engine::destroy(*shot);
    steps(1);
  }
}

// --- Saws and one-shot traps ---------------------------------------------------------------------

TEST_F(TrapsTest, ASawKillsOnlyALivingHeroWithoutHolyWaterInAnUndecidedLevel) {
  struct Row {
    const char* name;
    // Runs once the hero exists and before the saw is placed, so the saw meets him with the row's
    // conditions already in force.
    std::function<void(PlayerManager&, GameManager&)> arrange;
    bool dies;
  };
  const std::vector<Row> rows = {
      {"Plain", [](PlayerManager&, GameManager&) {}, true},
      {"HolyWater", [](PlayerManager& h, GameManager&) { h.IsTakeHolyWater = true; }, false},
      {"LevelWon", [](PlayerManager&, GameManager& g) { g.rules.ForceStateForTest(GS::WIN); }, false},
  };
  for (const Row& r : rows) {
    // Set again for each row, because a row may leave the level won and the hero of the next one
    // has to start undecided.
    gm().rules.ForceStateForTest(GS::PLAYING);
    PlayerManager& h = hero({0, 0});
    r.arrange(h, gm());
    steps(1);
    auto& saw = place("Saw", {0, 0.9f});
    steps(3);
    EXPECT_EQ(h.state == EUnitState::Die, r.dies) << r.name;
    engine::destroy(h.gameObject());
    engine::destroy(saw);
    // One step for the destroyed hero and saw to leave the scene before the next row builds its
    // own.
    steps(1);
  }
}

TEST_F(TrapsTest, ASnapTrapTakesOneVictim) {
  floorAt(0, 16);
  auto& trap = placed<Trap4>("SnapTrap", {0, 0});
  auto enemy = spawn(R"({"name": "Enemy", "tag": "Enemy", "layer": "Enemy", "position": [0, 0.5],
    "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.8]}, {"type": "EnemyBase"}]})");
  steps(5);
  // The enemy comes first and uses the trap up. Its death also proves that the trap works, without
  // which the hero's survival below would mean nothing.
  EXPECT_EQ(enemy->getComponent<EnemyBase>()->_charStage, EnemyBase::CHAR_STATE::DIE);
  EXPECT_FALSE(trap._canUse);
  // He stands at the trap's own position for as many steps as were enough to kill the enemy.
  PlayerManager& h = hero({0, 0});
  steps(5);
  EXPECT_TRUE(h.alive()) << "spent";
}

}  // namespace
}  // namespace level_test
