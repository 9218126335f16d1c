// Casts and overlaps: first hits, starting inside, point queries, buffers, masks, the trigger rule
// and a creation-order result that does not change between runs.
#include <memory>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Box "Near" spans x 1..2, "Far" x 4..5 (layer Stone), "Zone" x 7..8 is a trigger, "Rail" an edge
// at y 3. All at y -0.5..0.5.
class QueryScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    spawn(node("Near", {1.5f, 0}, R"({"type": "BoxCollider2D"})"));
    spawn(node("Far", {4.5f, 0}, R"({"type": "BoxCollider2D"})", R"("layer": "Stone")"));
    spawn(node("Zone", {7.5f, 0}, R"({"type": "BoxCollider2D", "isTrigger": true})"));
    spawn(node("Rail", {0, 3}, R"({"type": "EdgeCollider2D", "points": [[-5, 0], [5, 0]]})"));
  }
  // A miss converts to false and becomes "-", so a table row can expect a miss by name and the
  // collider is not read when there is none.
  static std::string nameOf(const RaycastHit2D& h) { return h ? h.collider->gameObject().name() : "-"; }
  // A mask holds one bit per layer, so the layer's index becomes a shift.
  LayerMask stone() { return {1u << layer("Stone")}; }
  LayerMask allBut(const char* l) { return {~(1u << layer(l))}; }
};

struct LineCase {
  const char* what;
  Vec2 start, end;
  bool everything;  // else every layer but Stone
  const char* hit;
  // Share of the way from start to end at which the hit lies. From x = 3 to 10, Zone's face at x =
  // 7 gives (7 - 3) / 7 = 4/7.
  float fraction;
  Vec2 normal;
};

TEST_F(QueryScene, LineCasts) {
  const LineCase cases[] = {
      {"into the near box", {0, 0}, {10, 0}, true, "Near", 0.1f, {-1, 0}},
      {"from the right", {3, 0}, {0, 0}, true, "Near", 1 / 3.f, {1, 0}},
      {"starting inside: fraction 0", {1.5f, 0}, {10, 0}, true, "Near", 0, {-1, 0}},
      {"ending inside", {3, 0.25f}, {1.5f, 0.25f}, true, "Near", 2 / 3.f, {1, 0}},
      {"too short", {0, 0}, {0.9f, 0}, true, "-", 0, {}},
      {"mask skips Far", {3, 0}, {10, 0}, false, "Zone", 4 / 7.f, {-1, 0}},
      {"mask hits Far", {3, 0}, {10, 0}, true, "Far", 1 / 7.f, {-1, 0}},
      {"edge from below", {0, 2}, {0, 4}, true, "Rail", 0.5f, {0, -1}},
      {"zero length inside: point query", {4.2f, 0.1f}, {4.2f, 0.1f}, true, "Far", 0, {}},
      {"zero length outside", {3, 0}, {3, 0}, true, "-", 0, {}},
      {"zero length on an edge: no inside", {0, 3}, {0, 3}, true, "-", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit2D h = Physics2D::linecast(c.start, c.end, c.everything ? Physics2D::kAllLayers : allBut("Stone"));
    // A wrong name ends the whole test here, because the checks below read a hit that may not
    // exist.
    ASSERT_EQ(nameOf(h), c.hit);
    // Rows that expect a miss have nothing further to compare.
    if (!h) continue;
    EXPECT_NEAR(h.fraction, c.fraction, 2e-3f);
    EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f);
    // The point is derived from the fraction, so both must agree: 4/7 of the way from x = 3 to 10
    // is x = 7. When starting inside, fraction 0 puts it at the start itself.
    Vec2 expected = Vec2::lerpUnclamped(c.start, c.end, c.fraction);
    EXPECT_NEAR(h.point.x, expected.x, 2e-2f);
    EXPECT_NEAR(h.point.y, expected.y, 2e-2f);
    EXPECT_NEAR(h.distance, c.fraction * Vec2::distance(c.start, c.end), 2e-2f);
  }
}

TEST_F(QueryScene, RaycastDistanceAndDirection) {
  EXPECT_EQ(nameOf(Physics2D::raycast({0, 0}, {2, 0})), "Near") << "direction need not be normalised";
  // The length is given here so the fraction has a base: Near's face at x = 1 is 1 unit along a
  // ray of 10, which makes 0.1.
  RaycastHit2D h = Physics2D::raycast({0, 0}, {1, 0}, 10);
  EXPECT_NEAR(h.distance, 1, 1e-3f);
  EXPECT_NEAR(h.fraction, 0.1f, 1e-3f);
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {-1, 0}));
  // Infinity fills the distance argument so that the mask can be passed after it.
  EXPECT_EQ(nameOf(Physics2D::raycast({3, 0}, {1, 0}, Physics2D::kInfinity, stone())), "Far");
  EXPECT_EQ(nameOf(Physics2D::raycast({1.5f, 0}, {0, 0}, 5)), "Near") << "no direction: a point query";
  EXPECT_EQ(Physics2D::overlapPoint({1.2f, 0.4f})->gameObject().name(), "Near");
  // x = 3 lies in the gap between Near, which ends at 2, and Far, which starts at 4.
  EXPECT_EQ(Physics2D::overlapPoint({3, 0}), nullptr);
}

// One rule for triggers: reported while queriesHitTriggers is on, skipped while it is off.
TEST_F(QueryScene, TriggerRule) {
  EXPECT_TRUE(Physics2D::queriesHitTriggers());
  EXPECT_EQ(nameOf(Physics2D::linecast({6, 0}, {9, 0})), "Zone");
  EXPECT_EQ(nameOf(Physics2D::pointCast({7.5f, 0})), "Zone");
  Physics2D::setQueriesHitTriggers(false);
  EXPECT_FALSE(Physics2D::linecast({6, 0}, {9, 0}));
  EXPECT_FALSE(Physics2D::pointCast({7.5f, 0}));
  EXPECT_EQ(Physics2D::overlapCircle({7.5f, 0}, 0.2f), nullptr);
  RaycastHit2D buf[4];
  // The sweep runs from x = 6 to 9, right through Zone, and the buffer has room for four. A count
  // of 0 therefore comes from the trigger rule, not from lack of space.
  EXPECT_EQ(Physics2D::circleCast({6, 0}, 0.1f, {1, 0}, 3, buf), 0);
}

TEST_F(QueryScene, CircleCastFillsTheBufferNearestFirst) {
  RaycastHit2D two[2];
  // Near, Far and Zone all lie on this path, but two slots cap the count at 2 and must keep the
  // nearest two.
  ASSERT_EQ(Physics2D::circleCast({-1, 0}, 0.25f, {1, 0}, 10, two), 2);
  EXPECT_EQ(nameOf(two[0]), "Near");
  EXPECT_EQ(nameOf(two[1]), "Far");
  EXPECT_NEAR(two[0].fraction, 0.175f, 5e-3f) << "touches x = 1 after travelling 1.75";
  EXPECT_NEAR(two[0].normal.x, -1, 1e-3f);

  RaycastHit2D all[8];
  ASSERT_EQ(Physics2D::circleCast({-1, 0}, 0.25f, {1, 0}, 10, all), 3);
  EXPECT_EQ(nameOf(all[2]), "Zone");

  // Overlapping the start circle: first, at fraction 0.
  ASSERT_EQ(Physics2D::circleCast({0.9f, 0}, 0.25f, {1, 0}, 4, all), 2);
  // The start circle reaches x = 0.9 + 0.25 = 1.15, past Near's face at 1. At the end of the sweep
  // it reaches 5.15, enough for Far but not for Zone at 7.
  EXPECT_EQ(nameOf(all[0]), "Near");
  EXPECT_EQ(all[0].fraction, 0);
  EXPECT_EQ(nameOf(all[1]), "Far");
  // Near is in the way, yet an empty buffer gives 0, since the count is of hits written.
  EXPECT_EQ(Physics2D::circleCast({0, 0}, 0.25f, {1, 0}, 10, std::span<RaycastHit2D>()), 0);
}

TEST_F(QueryScene, OverlapOfAGivenCollider) {
  // Spans x 0..8 and y -0.1..0.1, so it crosses all three boxes and stays clear of Rail. The probe
  // itself must not appear in the results.
  auto probe = spawn(node("Probe", {4, 0}, R"({"type": "BoxCollider2D", "size": [8, 0.2], "isTrigger": true})"));
  auto& c = *probe->getComponent<Collider2D>();
  // Reused for each call on purpose: the expected lists hold just the latest results, so a query
  // must replace the contents and not append.
  std::vector<Ref<Collider2D>> found;
  auto names = [&] {
    std::vector<std::string> n;
    for (auto& r : found) n.push_back(r->gameObject().name());
    return n;
  };
  EXPECT_EQ(Physics2D::overlapCollider(c, {}, found), 2) << "no triggers by default, every layer";
  EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Far"}));
  c.overlapCollider(ContactFilter2D{.useTriggers = true}, found);
  EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Far", "Zone"}));
  c.overlapCollider(ContactFilter2D::layers(stone()), found);
  EXPECT_EQ(names(), (std::vector<std::string>{"Far"}));
  probe->getComponent<Collider2D>()->setEnabled(false);
  // The probe still covers the boxes, but a disabled collider finds nothing.
  EXPECT_EQ(c.overlapCollider({}, found), 0);
}

// Game code moved a collider this frame: the query sees it where it is now.
TEST_F(QueryScene, QueriesSeeMovedTransformsWithoutAStep) {
  // Near now spans x -3.5..-2.5. No step runs before the queries, so they must pick up the
  // transform change themselves.
  find("Near").transform().setPosition({-3, 0, 0});
  EXPECT_EQ(nameOf(Physics2D::linecast({0, 0}, {10, 0})), "Far");
  EXPECT_EQ(nameOf(Physics2D::pointCast({-3, 0})), "Near");
}

// The same layout built in different orders: results follow creation order, the same on every
// run, wherever the colliders lie.
std::vector<std::string> overlapOrderOfFreshScene(const std::vector<int>& order) {
  std::vector<std::string> names;
  // Owned by this function, so each call starts from an empty scene. The names are copied out as
  // strings and outlive the engine.
  auto eng = std::make_unique<Engine>();
  for (int i : order) {
    auto o = GameObject::create("C" + std::to_string(i));
    // The place depends on the number alone, not on the creation order. Centres lie 1.5 from the
    // origin and a box's corner adds at most 0.29, so every box is inside the query circle of
    // radius 2.
    o->transform().setPosition({std::cos(i * 1.3f) * 1.5f, std::sin(i * 1.3f) * 1.5f, 0});
    o->addComponent<BoxCollider2D>().setSize({0.4f, 0.4f});
  }
  eng->run(1, 0.02f);
  for (auto& r : Physics2D::overlapCircleAll({0, 0}, 2)) names.push_back(r->gameObject().name());
  // The single-result query goes last in the list; it has to agree with the first entry of the
  // full one.
  names.push_back(Physics2D::overlapCircle({0, 0}, 2)->gameObject().name());
  return names;
}

TEST(PhysicsQueryOrder, OverlapOrderIsCreationOrderOnEveryRun) {
  // Deliberately unsorted, so results sorted by name would not match.
  std::vector<int> order{5, 2, 7, 0, 3, 6, 1, 4};
  auto first = overlapOrderOfFreshScene(order);
  std::vector<std::string> expected;
  for (int i : order) expected.push_back("C" + std::to_string(i));
  expected.push_back("C5");
  EXPECT_EQ(first, expected);
  for (int run = 0; run < 3; ++run) EXPECT_EQ(overlapOrderOfFreshScene(order), first);
}

TEST_F(QueryScene, BoundsFollowPlacementAndScale) {
  auto o = spawn(node("Plank", {2, 1}, R"({"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0.5, 0]})",
                      R"("scale": [2, 1], "rotation": 90)"));
  Bounds b = o->getComponent<Collider2D>()->bounds();
  // Scaled to 4 x 0.5 with its centre 1 unit along local x, then turned up.
  EXPECT_NEAR(b.center.x, 2, 1e-4f);
  // The offset of 0.5 scales to 1, and the turn of 90 degrees points it up: 1 + 1 = 2.
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  // Extents are half sizes and the turn swaps the axes: 0.5 / 2 across and 4 / 2 up.
  EXPECT_NEAR(b.extents.x, 0.25f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 2, 1e-4f);
}

}  // namespace
