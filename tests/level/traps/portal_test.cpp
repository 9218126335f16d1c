// Portals: what comes out of the exit and how (scale, turn, flight, facing), once per level, and
// the collider switched off at the entry switched back on at the exit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/template.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/items/portal_item.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using Dir = PortalItem::PortalDirection;
// The two ends differ by 4 in x and 3 in y, far more than the tolerances used below, so a position
// near one of them can't be mistaken for the other.
constexpr engine::Vec2 kEntry{0, 0}, kExit{4, 3};

class PortalTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    map_ = &levelManager("NONE");
    gm().rules.ForceStateForTest(GameManager::GAMESTATE::PLAYING);
    entry_ = &placed<PortalItem>("Portal", kEntry);
    exit_ = &placed<PortalItem>("Portal", kExit);
    // Linked both ways, so a piece that arrives at the exit stands in a working portal that could
    // send it back. The checks on targetCollects depend on that.
    entry_->linkedPortal = exit_;
    exit_->linkedPortal = entry_;
  }
  // A floating body with a tag and a collider.
  engine::GameObject& thing(const char* tag, const char* collider, engine::Vec2 at) {
    // Doubled braces come out of format as single ones. The collider goes in as an argument, so
    // kBox and kCircle are complete JSON objects with plain braces.
    return *spawn(engine::format(R"({{"name": "Thing", "tag": "{}", "position": [{}, {}],
      "components": [{{"type": "Rigidbody2D", "gravityScale": 0}}, {}]}})", tag, at.x, at.y, collider));
  }

 public:
  // Public because the row lambdas further down are not members of the fixture and still name
  // these constants.
  static constexpr const char* kBox = R"({"type": "BoxCollider2D", "size": [0.3, 0.3]})";
  static constexpr const char* kCircle = R"({"type": "CircleCollider2D", "radius": 0.15})";
 protected:
  // Seconds of fixed steps.
  void wait(float s) { steps(static_cast<int>(std::lround(s / eng().fixedDeltaTime()))); }
  MapLevelManager* map_ = nullptr;
  PortalItem* entry_ = nullptr;
  PortalItem* exit_ = nullptr;
};

struct ArrivalRow {
  const char* name;
  // Takes the base fixture because PortalArrivalTest is declared only after this struct. The rows
  // cast down to it, which holds because the test passes itself.
  std::function<engine::GameObject&(PortalTest&)> make;
  Dir exit;
  engine::Vec3 scale;     // grown back
  float rotation;         // about z, NaN: untouched
  engine::Vec2 velocity;  // once launched
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ArrivalRow& r, std::ostream* os) { *os << r.name; }

// The using-declarations make the protected helpers public here, so that the row lambdas can call
// them.
class PortalArrivalTest : public PortalTest, public ::testing::WithParamInterface<ArrivalRow> {
 public:
  using PortalTest::place;
  using PortalTest::thing;
  MapLevelManager& map() { return *map_; }
  // A template at the entry, out of gravity's reach.
  engine::GameObject& floating(const char* key) {
    auto& o = place(key, kEntry);
    // Without gravity the piece neither drops out of the entry before it is taken nor sinks at the
    // exit, where its position is checked to a thousandth.
    o.getComponent<engine::Rigidbody2D>()->setGravityScale(0);
    return o;
  }
};

TEST_P(PortalArrivalTest, ComesOutAsItsKindSays) {
  const ArrivalRow& r = GetParam();
  exit_->direction = r.exit;
  engine::GameObject& o = r.make(*this);
  // A Ref turns false once its object is destroyed, which the plain reference can't show. It is
  // asserted before anything is read through the reference.
  engine::Ref<engine::GameObject> moved(o);
  // Drawn in, arrived after 0.5 s, grown and launched 0.3 s later.
  wait(0.5f + 0.3f + 0.06f);
  ASSERT_TRUE(moved);
  const engine::Vec3 s = o.transform().localScale();
  EXPECT_NEAR(s.x, r.scale.x, 1e-3f);
  EXPECT_NEAR(s.y, r.scale.y, 1e-3f);
  // NaN is not equal even to itself, so a row that leaves the turn open has to be recognised with
  // isnan.
  if (!std::isnan(r.rotation)) {
    EXPECT_NEAR(o.transform().localRotation(), r.rotation, 1e-3f);
  }
  if (auto* rb = o.getComponent<engine::Rigidbody2D>()) {
    EXPECT_NEAR(rb->velocity().x, r.velocity.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, r.velocity.y, 1e-3f);
  }
  // A zero velocity in the row also means that the piece rests where it arrived. A launched one
  // has already left the exit: 0.06 s at 6 units per second is about 0.36.
  if (r.velocity.x == 0 && r.velocity.y == 0) {
    const engine::Vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, kExit.x, 1e-3f);
    EXPECT_NEAR(p.y, kExit.y, 1e-3f);
  }
  // One entry means one passage: the piece was marked, and arriving in the linked exit did not
  // start a second trip.
  EXPECT_EQ(gm().targetCollects.size(), 1u);
}

const float kAny = NAN;

// Scale and turn work together. In ArrowDown the x scale of -1 takes the local +x axis to -x, and
// the quarter turn takes that to -y, the way it flies; ArrowLeft needs only a half turn. Stone has
// an exit facing right and still expects no velocity, so a direction alone launches nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PortalArrivalTest,
    ::testing::Values(
        ArrivalRow{"ArrowDown", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).thing("arrow", PortalTest::kBox, kEntry); },
                   Dir::Down, {-1, 1, 1}, 90, {0, -6}},
        ArrivalRow{"ArrowLeft", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).thing("arrow", PortalTest::kBox, kEntry); },
                   Dir::Left, {1, 1, 1}, 180, {-6, 0}},
        ArrivalRow{"FireballRight", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).thing("Bullet", PortalTest::kCircle, kEntry); },
                   Dir::Right, {0.4f, 0.4f, 0.4f}, kAny, {5, 0}},
        ArrivalRow{"Meat", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).thing("Meat", PortalTest::kBox, kEntry); },
                   Dir::Up, {0.5f, 0.5f, 0.5f}, kAny, {0, 0}},
        ArrivalRow{"Sword", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).thing("Sword", PortalTest::kBox, kEntry); },
                   Dir::Up, {0.5f, 0.5f, 0.5f}, kAny, {0, 0}},
        ArrivalRow{"Bomb", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).floating("Bomb"); },
                   Dir::Up, {0.4f, 0.4f, 0.4f}, kAny, {0, 0}},
        ArrivalRow{"Mine", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).floating("Mine"); },
                   Dir::Up, {1, 1, 1}, kAny, {0, 0}},
        ArrivalRow{"TrapArrowUp",
                   [](PortalTest& t) -> engine::GameObject& {
                     auto& s = static_cast<PortalArrivalTest&>(t);
                     // The trap's own arrow, flying into the portal from the right.
                     auto& trap = s.place("ArrowTrap", {0.6f, 4});
                     auto* arrow = trap.transform().find("TrapShot");
                     // A world position, although the arrow is still a child of the trap at (0.6,
                     // 4); a local one would be offset by the trap.
                     arrow->gameObject().transform().setPosition({0.5f, 0, 0});
                     // It enters at 2 to the left and the row expects 6 upwards, so the speed on
                     // entry must not carry over.
                     arrow->gameObject().getComponent<engine::Rigidbody2D>()->setVelocity({-2, 0});
                     return arrow->gameObject();
                   },
                   Dir::Up, {-1, 1, 1}, 90, {0, 6}},
        ArrivalRow{"Stone", [](PortalTest& t) -> engine::GameObject& { return static_cast<PortalArrivalTest&>(t).thing("Tag_Stone", PortalTest::kCircle, kEntry); },
                   Dir::Right, {1, 1, 1}, kAny, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalTest, TheTrapArrowLeavesItsTrapForTheLevel) {
  exit_->direction = Dir::Up;
  auto& trap = place("ArrowTrap", {0.6f, 4});
  engine::GameObject& arrow = trap.transform().find("TrapShot")->gameObject();
  arrow.transform().setPosition({0.5f, 0, 0});
  wait(0.9f);
  // The arrow starts as the trap's child. After the passage it must hang under the level's object,
  // no longer bound to the trap's transform.
  EXPECT_EQ(arrow.parent(), &map_->gameObject());
}

struct FacingRow {
  const char* name;
  Dir exit;
  float facing;
};
void PrintTo(const FacingRow& r, std::ostream* os) { *os << r.name; }
class PortalFacingTest : public PortalTest, public ::testing::WithParamInterface<FacingRow> {};

TEST_P(PortalFacingTest, TheHeroFacesTheExitAndPassesOnce) {
  exit_->direction = GetParam().exit;
  // The hero's origin is 0.9 below the portal's centre, which brings his body, not his feet, to
  // the height of the entry.
  PlayerManager& h = hero({0, -0.9f});
  wait(0.9f);
  EXPECT_NEAR(h.transform().position().x, kExit.x, 0.3f);
  EXPECT_FLOAT_EQ(h.Facing(), GetParam().facing);
  // Holds for the Left row too: he is turned by his facing value, not by a negative x scale on his
  // root.
  EXPECT_NEAR(h.transform().localScale().x, 1, 1e-3f);
  // Standing in the exit, and later in the entry again: marked, so never taken again.
  wait(1);
  EXPECT_NEAR(h.transform().position().x, kExit.x, 0.3f);
  // Put back by hand at the height he first entered from. The second that follows is longer than a
  // whole passage of 0.8 s, so a second trip would show in x.
  h.transform().setPosition({kEntry.x, kEntry.y - 0.9f, 0});
  wait(1);
  EXPECT_NEAR(h.transform().position().x, kEntry.x, 0.3f);
  EXPECT_EQ(gm().targetCollects.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Exits, PortalFacingTest,
                         ::testing::Values(FacingRow{"Right", Dir::Right, 1}, FacingRow{"Left", Dir::Left, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalTest, TheColliderSwitchedOffAtTheEntryIsOnAgainAtTheExit) {
  // A piece of meat whose circle sits on a child: the portal moves the owner and switches off the
  // owner's first collider, which must be the one that comes back.
  auto& owner = thing("Untagged", kBox, {0.6f, 0});
  auto child = spawn(engine::format(R"({{"name": "Bite", "tag": "Meat", "components": [{}]}})", kCircle));
  // False keeps the local values instead of the world ones. With the offset of -0.6 on the next
  // line the circle lands at x = 0, in the entry, while the owner stays at 0.6.
  child->transform().setParent(&owner.transform(), false);
  child->transform().setLocalPosition({-0.6f, 0, 0});
  // Finds the box, since the circle is on the child. The pointer is taken before the passage, so
  // both checks look at the same collider.
  auto* box = owner.getComponent<engine::Collider2D>();
  wait(0.2f);
  EXPECT_FALSE(box->enabled()) << "in transit";
  wait(0.7f);
  EXPECT_TRUE(box->enabled());
  // Had the child's Meat tag decided, the scale would be 0.5, as in the Meat row above.
  EXPECT_NEAR(owner.transform().localScale().x, 1, 1e-3f) << "grown back by its own (untagged) kind";
}

TEST_F(PortalTest, AnEnemyComingOutForgetsWhatItWalkedTo) {
  auto enemy = spawn(R"({"name": "Enemy", "tag": "Enemy", "layer": "Enemy",
    "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.8]}, {"type": "EnemyBase"}]})");
  auto* e = enemy->getComponent<EnemyBase>();
  auto goal = spawn(R"({"name": "Goal", "position": [-3, 0]})");
  e->target = goal.get();
  wait(0.9f);
  // The goal object is never destroyed here, so an empty target means that the passage cleared it.
  EXPECT_FALSE(e->target);
  // The tight tolerance also shows that the enemy did not set off towards the goal at x = -3 after
  // arriving.
  EXPECT_NEAR(enemy->transform().position().x, kExit.x, 1e-3f);
}

TEST_F(PortalTest, APortalWithoutItsTwinTakesNothing) {
  // Only the entry loses its link; the exit still points back. An unchanged scale and an empty
  // targetCollects show that the stone was neither drawn in nor marked.
  entry_->linkedPortal.reset();
  auto& stone = thing("Tag_Stone", kCircle, kEntry);
  wait(0.9f);
  EXPECT_NEAR(stone.transform().localScale().x, 1, 1e-3f);
  EXPECT_TRUE(gm().targetCollects.empty());
}

TEST_F(PortalTest, AnObjectAtZeroScaleLeavesThePhysicsAndStaysFinite) {
  auto& stone = thing("Tag_Stone", kCircle, kEntry);
  auto* c = stone.getComponent<engine::Collider2D>();
  wait(0.4f);  // hidden between the shrink and the arrival
  // At zero scale the shape has no extent, so the collider must be out of the physics world, and
  // the position must not turn into NaN or infinity. Both are read in mid-passage, before the
  // arrival could hide a bad value.
  EXPECT_FALSE(c->inWorld());
  const engine::Vec3 p = stone.transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  wait(0.5f);
  EXPECT_TRUE(c->inWorld());
  EXPECT_NEAR(stone.transform().position().x, kExit.x, 0.3f);
}

}  // namespace
}  // namespace level_test
