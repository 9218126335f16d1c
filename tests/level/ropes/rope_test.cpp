// Ropes: cuts split by the table, pieces keep their velocities, cut-off pieces fade by their ends,
// stretch bridges, drawing, and the attacher.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "app/boot/dummy_behaviour.h"
#include "level/ropes/attacher.h"
#include "level/ropes/rope.h"
#include "level/ropes/rope_maker.h"
#include "level/ropes/rope_node.h"
#include "level/ropes/stretch_bridge.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

// Ropes are built from JSON through the same template and maker the level uses, cut at a point on
// a chosen node, and then inspected as live objects. A cut leaves the original rope with the far
// part and makes a second rope for the part at the first end, so the tests tell the two apart by
// comparing pointers with the original. The split and fade rules are tables run by one
// parameterised test each. The attacher tests stand apart: they load bodies that refer to each
// other by id and look at which body ends up with the joint.
constexpr float kNode = 0.3f;  // RopeNode length

// Shared by the plain rope tests and both tables. The level root is kept in lvl_, and the ropes
// are looked up under it again after each cut, so call rope() before the other helpers.
class RopeTest : public LevelTest {
 protected:
  // A straight rope of n RopeNode nodes from (x, y) along +x (or down), with end types and fields.
  engine::Ref<engine::GameObject> rope(int n, const char* end1, const char* end2, const std::string& ropeFields = "",
                                       bool vertical = false) {
    // The path is 0.01 longer than the last node's position, so rounding cannot lose that node,
    // yet too short for one more. For n = 6 it is 1.51 long and the nodes sit at 0, 0.3, ... 1.5.
    const float len = static_cast<float>(n - 1) * kNode + 0.01f;
    std::string end = vertical ? "[0, " + std::to_string(-len) + "]" : "[" + std::to_string(len) + ", 0]";
    // The comma before the extra rope fields is added only when there are some, because an empty
    // string would otherwise leave invalid JSON.
    lvl_ = level(R"({"template": "Rope", "position": [-1, 3], "components": [
        {"type": "Rope")" + (ropeFields.empty() ? "" : ", " + ropeFields) + R"(},
        {"type": "RopeMaker", "end1": [0, 0], "end2": )" + end + R"(, "fixEnd1": ")" + end1 + R"(", "fixEnd2": ")" +
                 end2 + R"("}]})");
    // The rope goes through one frame before a test touches it, so the cuts act on a rope that is
    // already running.
    frames(1, kFrame);
    return lvl_;
  }
  // Searches the level anew on each call, so a rope made by a cut is included and a removed one is
  // not. The tests do not rely on the order of the result.
  std::vector<Rope*> ropes() { return lvl_->getComponentsInChildren<Rope>(); }
  static std::vector<int> counts(const std::vector<Rope*>& rs) {
    std::vector<int> c;
    for (Rope* r : rs) c.push_back(static_cast<int>(r->GetNodes().size()));
    return c;
  }
  // Cuts node i on its left (x < 0 locally) or right half.
  static void cut(Rope& r, int i, bool rightHalf) {
    // The point is 0.1 from the node's centre, inside its half length of 0.15. Going through the
    // node's transform keeps the halves right for hanging ropes too: turned by -90 degrees, the
    // right half is the lower one.
    RopeNode& node = *r.GetNodes()[static_cast<std::size_t>(i)];
    node.CutAt(node.transform().transformPoint({rightHalf ? 0.1f : -0.1f, 0, 0}), false);
  }
  engine::Ref<engine::GameObject> lvl_;
};

// One cut and its outcome: a rope of n nodes with a shortest allowed piece of k nodes, cut on one
// half of the given node.
struct SplitRow {
  int n, k, node;
  bool rightHalf;
  int first, copy;  // nodes kept by the cut rope (its far part) and by the new one; 0: refused
};
// Also supplies the test names, so it may write only letters, digits and underscores: the row {8,
// 3, 0, true, 5, 3} becomes n8_k3_node0_right.
void PrintTo(const SplitRow& r, std::ostream* os) {
  *os << "n" << r.n << "_k" << r.k << "_node" << r.node << (r.rightHalf ? "_right" : "_left");
}

class SplitTableTest : public RopeTest, public ::testing::WithParamInterface<SplitRow> {};

// Both ends are free, so no piece fades and the node counts depend on the cut alone.
TEST_P(SplitTableTest, NodeCounts) {
  const SplitRow& row = GetParam();
  rope(row.n, "Free", "Free", R"("shortestNodeCount": )" + std::to_string(row.k));
  ASSERT_EQ(ropes().size(), 1u);
  Rope& original = *ropes()[0];
  ASSERT_EQ(original.GetNodes().size(), static_cast<std::size_t>(row.n));
  cut(original, row.node, row.rightHalf);
  frames(1, kFrame);
  auto rs = ropes();
  // A refused cut must leave the one rope with all its nodes. The frame before this check means
  // that a split which came late would be noticed as well.
  if (row.first == 0) {
    ASSERT_EQ(rs.size(), 1u) << "refused";
    EXPECT_EQ(counts(rs), std::vector<int>{row.n});
    return;
  }
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(static_cast<int>(original.GetNodes().size()), row.first);
  // The original is recognised by its address, and the other entry is the new rope.
  Rope* copy = rs[0] == &original ? rs[1] : rs[0];
  EXPECT_EQ(static_cast<int>(copy->GetNodes().size()), row.copy);
  // The copy holds the first end: its first node is where the rope's first node was.
  EXPECT_LT(copy->GetNodes().front()->transform().position().x, original.GetNodes().front()->transform().position().x);
}

// A cut on the right half of node 2 and one on the left half of node 3 open the same joint, so
// both give 3 and 3. The outer halves of the end nodes have no joint and are refused. A piece that
// would be too short is lengthened: with k = 3, a cut after node 0 of 8 gives the copy 3 nodes
// instead of 1. Five nodes cannot make two pieces of 3, so that cut is refused.
INSTANTIATE_TEST_SUITE_P(Table, SplitTableTest,
                         ::testing::Values(SplitRow{2, 1, 0, true, 1, 1}, SplitRow{2, 1, 1, false, 1, 1},
                                           SplitRow{2, 1, 0, false, 0, 0}, SplitRow{2, 1, 1, true, 0, 0},
                                           SplitRow{8, 3, 0, true, 5, 3}, SplitRow{5, 3, 2, true, 0, 0},
                                           SplitRow{6, 1, 2, true, 3, 3}, SplitRow{6, 1, 3, false, 3, 3},
                                           SplitRow{6, 2, 5, false, 2, 4}),
                         [](const auto& info) {
                           std::ostringstream os;
                           PrintTo(info.param, &os);
                           return os.str();
                         });

// firstFades is about the rope that was cut, which keeps the far part with end2; copyFades is
// about the new rope, which holds end1.
struct FadeRow {
  const char* end1;
  const char* end2;
  bool firstFades, copyFades;
};
void PrintTo(const FadeRow& r, std::ostream* os) { *os << r.end1 << "_" << r.end2; }

class FadeTableTest : public RopeTest, public ::testing::WithParamInterface<FadeRow> {};

// Cutting the right half of node 2 of 6 leaves three nodes on each side. The checks then fall just
// before and just after the end of the fade.
TEST_P(FadeTableTest, PiecesCutOffFromAFixedEndFadeAndGo) {
  const FadeRow& row = GetParam();
  rope(6, row.end1, row.end2, "", true);
  Rope& original = *ropes()[0];
  cut(original, 2, true);
  frames(1, kFrame);
  auto rs = ropes();
  ASSERT_EQ(rs.size(), 2u);
  // A faded piece destroys itself during the test. These references turn false when that happens,
  // where raw pointers would dangle.
  engine::Ref<Rope> first(&original), copy(rs[0] == &original ? rs[1] : rs[0]);
  EXPECT_EQ(first->isFadingOut, row.firstFades);
  EXPECT_EQ(copy->isFadingOut, row.copyFades);
  for (auto& r : {first, copy})
    if (r->isFadingOut) {
      // The nodes of a fading piece have their mass cut to 0.01 as soon as the fade begins.
      for (auto& n : r->GetNodes()) EXPECT_FLOAT_EQ(n->rb->mass(), 0.01f);
      // A fading piece takes no further cut.
      cut(*r, 0, true);
    }
  // Stops 0.2 s before the fade is due to end; the further 0.4 s below goes about 0.2 s past it,
  // which leaves room for frame timing on both sides.
  seconds(Rope::kFadeDelay + Rope::kFadeDuration - 0.2f);
  EXPECT_TRUE(first && copy) << "still fading";
  if (first && first->isFadingOut) {
    EXPECT_LT(first->lr->colorGradient.alphaKeys[0].alpha, 0.5f);
  }
  seconds(0.4f);
  EXPECT_EQ(static_cast<bool>(first), !row.firstFades);
  EXPECT_EQ(static_cast<bool>(copy), !row.copyFades);
  // Each flag counts as 0 or 1, so the total runs from 2 with no fade down to 0 when both pieces
  // go.
  EXPECT_EQ(ropes().size(), 2u - row.firstFades - row.copyFades) << "no second cut went through";
}

// A piece fades when the end it lost was held, whatever its own end is. A held end1 makes the far
// part fade and a held end2 makes the copy fade, so with both ends held both pieces go, and with
// both free neither does.
INSTANTIATE_TEST_SUITE_P(Ends, FadeTableTest,
                         ::testing::Values(FadeRow{"Pivotable", "Free", true, false}, FadeRow{"Free", "Fixed", false, true},
                                           FadeRow{"Fixed", "Pivotable", true, true}, FadeRow{"Free", "Free", false, false}),
                         [](const auto& info) {
                           std::ostringstream os;
                           PrintTo(info.param, &os);
                           return os.str();
                         });

// Each node gets its own speed and spin, so a value that landed on the wrong node would show.
TEST_F(RopeTest, BothPiecesKeepTheRopesVelocities) {
  rope(6, "Free", "Free");
  Rope& original = *ropes()[0];
  int i = 0;
  for (auto& n : original.GetNodes()) {
    n->rb->setVelocity({1.f + static_cast<float>(i), -2.f});
    // The index goes up only here, after both values of the node have used it.
    n->rb->setAngularVelocity(10.f * static_cast<float>(i++));
  }
  cut(original, 2, true);
  // No frame runs between the cut and the checks, since a physics step would change the
  // velocities. This also requires the split to be done when the cut returns.
  auto rs = ropes();
  ASSERT_EQ(rs.size(), 2u);
  Rope* copy = rs[0] == &original ? rs[1] : rs[0];
  const auto& a = original.GetNodes();
  const auto& b = copy->GetNodes();
  ASSERT_EQ(a.size() + b.size(), 6u);
  for (std::size_t j = 0; j < b.size(); ++j) {
    EXPECT_EQ(b[j]->rb->velocity(), (engine::Vec2{1.f + static_cast<float>(j), -2.f})) << j;
    EXPECT_FLOAT_EQ(b[j]->rb->angularVelocity(), 10.f * static_cast<float>(j));
  }
  // The original keeps the far nodes, so its indices are shifted by the size of the copy: with 3
  // nodes in the copy, its node 0 was node 3 and has x speed 4.
  for (std::size_t j = 0; j < a.size(); ++j) EXPECT_EQ(a[j]->rb->velocity().x, 1.f + static_cast<float>(j + b.size()));
}

// A bridge belongs to the joint between a node and the one before it, so the first node has none
// and the other five have one each.
TEST_F(RopeTest, SplittingKeepsOneStretchBridgePerJoint) {
  rope(6, "Pivotable", "Free", R"("generateStrechBridgeColliders": true)", true);
  frames(1, kFrame);
  auto bridgesOf = [](RopeNode& n) { return n.gameObject().getComponents<StretchBridge>().size(); };
  auto capsulesOf = [](RopeNode& n) { return n.gameObject().getComponents<engine::CapsuleCollider2D>().size(); };
  Rope& original = *ropes()[0];
  for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(bridgesOf(*original.GetNodes()[j]), j == 0 ? 0u : 1u) << j;
  cut(original, 2, true);
  // The counts are taken three frames later, once the pieces have settled. They are upper limits
  // because the first node of a piece has no earlier node to bridge to.
  frames(3, kFrame);
  for (Rope* r : ropes())
    for (auto& n : r->GetNodes()) {
      EXPECT_LE(bridgesOf(*n), 1u) << n->gameObject().name();
      EXPECT_LE(capsulesOf(*n), 2u) << "its own collider and at most one bridge";
    }
}

// Covers the two smallest ropes: two nodes, then the two single nodes left after the cut.
TEST_F(RopeTest, LineDrawingAndRopeLength) {
  rope(2, "Free", "Free");
  Rope& original = *ropes()[0];
  frames(1, kFrame);
  EXPECT_EQ(original.lr->positionCount(), 2);
  engine::MaterialPropertyBlock block;
  original.lr->getPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.getFloat("_RopeLength"), 1.f);
  for (auto& n : original.GetNodes()) EXPECT_FALSE(n->rend->enabled()) << "drawn as a line, not as sprites";

  // The right half of node 0 faces the only joint, so this leaves two ropes of one node each.
  cut(original, 0, true);
  frames(1, kFrame);
  for (Rope* r : ropes()) {
    // A single node shows as a short segment centred on it.
    ASSERT_EQ(r->lr->positionCount(), 2);
    // One position cannot make a line, so the single node is drawn with two points one node length
    // apart, times the rope's own length factor.
    float len = engine::Vec3::distance(r->lr->getPosition(0), r->lr->getPosition(1));
    EXPECT_NEAR(len, kNode * r->nodeLineLengthFactor, 1e-4f);
    r->lr->getPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.getFloat("_RopeLength"), 1.f);
  }
}

// Asks for 10 nodes to be trimmed from a rope of 3. The reference turns false once the rope is
// gone, within one frame.
TEST_F(RopeTest, ATrimThatLeavesNoNodeRemovesTheRope) {
  rope(3, "Free", "Free");
  engine::Ref<Rope> r(ropes()[0]);
  r->TrimRope(10, true);
  frames(1, kFrame);
  EXPECT_FALSE(r);
}

// The capture has to exist before the cut, because it is what counts the message. The cut on the
// lone node must end in exactly one error.
TEST_F(RopeTest, ACutOnANodeWithoutARopeIsReported) {
  testing_support::LogCapture log;
  auto stray = spawn(R"({"template": "RopeNode"})");
  stray->getComponent<RopeNode>()->CutAt({0, 0, 0}, false);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "No rope to manage the cut"), 1);
}

class AttacherTest : public LevelTest {};

// Both targets are of the same type, so neither outranks the other and the joint goes on the body
// of attach1, with that target's offset as its anchor. Gravity is off so that the bodies stay
// where they were put.
TEST_F(AttacherTest, EqualScoresJoinOnTheFirstBodyUntilTheOtherIsGone) {
  auto lvl = level(R"({"name": "A", "id": "a", "position": [-1, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
      {"name": "B", "id": "b", "position": [1, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
      {"name": "Attacher", "components": [{"type": "Attacher", "attachType": "Fixed",
        "attach1": {"baseTarget": {"ref": "a"}, "targetType": "Common", "localOffset": [0.5, 0]},
        "attach2": {"baseTarget": {"ref": "b"}, "targetType": "Common", "localOffset": [-0.5, 0]}}]})");
  frames(2, kFrame);
  auto* a = lvl->transform().find("A");
  auto* b = lvl->transform().find("B");
  EXPECT_EQ(lvl->transform().find("Attacher"), nullptr) << "the attacher removes itself";
  auto joints = a->gameObject().getComponents<engine::Joint2D>();
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0]->connectedBody(), b->gameObject().getComponent<engine::Rigidbody2D>());
  EXPECT_EQ(joints[0]->anchor(), (engine::Vec2{0.5f, 0}));
  EXPECT_TRUE(b->gameObject().getComponents<engine::Joint2D>().empty());

  // Destroying the connected body must also clear the other one: the joint on A and the behaviour
  // that waited there both go within two frames.
  engine::destroy(b->gameObject());
  frames(2, kFrame);
  EXPECT_TRUE(a->gameObject().getComponents<engine::Joint2D>().empty());
  EXPECT_EQ(a->gameObject().getComponent<DummyBehaviour>(), nullptr) << "the waiter goes too";
}

// The box is listed first, yet the joint must land on the rope's last node, so rank comes before
// order here. The second attacher has only one target.
TEST_F(AttacherTest, ARopeEndOutranksABodyAndAloneHoldsToTheWorld) {
  auto lvl = level(R"({"template": "Rope", "id": "rope", "position": [0, 3], "components": [
        {"type": "RopeMaker", "end1": [0, 0], "end2": [0, -0.91], "fixEnd1": "Pivotable", "fixEnd2": "Free"}]},
      {"name": "Box", "id": "box", "position": [0, 1.6], "components": [{"type": "Rigidbody2D"}]},
      {"name": "Hang", "components": [{"type": "Attacher", "attachType": "Pivotable",
        "attach1": {"baseTarget": {"ref": "box"}, "targetType": "Common", "localOffset": [0, 0.2]},
        "attach2": {"baseTarget": {"ref": "rope"}, "targetType": "RopeEnd2", "localOffset": [0.15, 0]}}]},
      {"name": "Peg", "id": "peg", "position": [3, 0], "components": [{"type": "Rigidbody2D"}]},
      {"name": "Pin", "components": [{"type": "Attacher", "attachType": "Fixed",
        "attach1": {"baseTarget": {"ref": "peg"}, "targetType": "Common", "localOffset": [0, 0]}}]})");
  frames(2, kFrame);
  Rope& r = *lvl->getComponentInChildren<Rope>();
  RopeNode& last = *r.GetNodes().back();
  engine::HingeJoint2D* hinge = nullptr;
  // The last node also has a hinge to the node before it. The loop therefore does not stop at the
  // first connected hinge but keeps the last, and the name check below confirms that it is the one
  // to the box.
  for (auto* j : last.gameObject().getComponents<engine::HingeJoint2D>())
    if (j->connectedBody()) hinge = j;
  ASSERT_NE(hinge, nullptr) << "the rope's last node carries the joint";
  EXPECT_EQ(hinge->connectedBody()->gameObject().name(), "Box");
  EXPECT_EQ(hinge->connectedAnchor(), (engine::Vec2{0, 0.2f}));

  auto* peg = lvl->transform().find("Peg");
  auto joints = peg->gameObject().getComponents<engine::Joint2D>();
  ASSERT_EQ(joints.size(), 1u);
  // A joint without a connected body holds its body to a fixed point in the world.
  EXPECT_EQ(joints[0]->connectedBody(), nullptr);
  // The peg has normal gravity, unlike the bodies of the test above, so a second of falling would
  // show if the joint did not hold.
  seconds(1.f);
  EXPECT_NEAR(peg->position().y, 0, 0.01f) << "held to the world";
}

}  // namespace
}  // namespace level_test
