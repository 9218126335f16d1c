// The rope builder: path smoothing and node placement along the path.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "level/ropes/rope.h"
#include "level/ropes/rope_maker.h"
#include "level/ropes/rope_node.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

using engine::Vec3;

void expectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << i;
  }
}

TEST(RopeSmoothing, PassesThresholdsAndSharedMidpoints) {
  const std::vector<Vec3> step{{0, 0}, {1, 0}, {1, 1}, {2, 1}};
  // No smoothing, or a smoothness that rounds to no pass (0.5 passes round to even 0).
  expectPoints(RopeMaker::Smooth(step, 0), step);
  expectPoints(RopeMaker::Smooth(step, 0.125f), step);
  // Straight paths and two-point paths stay as they are.
  const std::vector<Vec3> straight{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  expectPoints(RopeMaker::Smooth(straight, 1), straight);
  expectPoints(RopeMaker::Smooth({{0, 0}, {0, -3}}, 1), {{0, 0}, {0, -3}});
  // One pass at 65 degrees: both right angles are cut and share the midpoint of their edge.
  const float a = 1.f / 6;
  expectPoints(RopeMaker::Smooth(step, 0.25f),
               {{0, 0}, {0.5f, 0}, {1 - a, a}, {1, 0.5f}, {1 + a, 1 - a}, {1.5f, 1}, {2, 1}});
  // A gentle 45 degree bend survives the 120 degree threshold of little smoothing but not 10.
  const std::vector<Vec3> bend{{0, 0}, {1, 0}, {2, 1}};
  expectPoints(RopeMaker::Smooth(bend, 0.25f), bend);
  EXPECT_GT(RopeMaker::Smooth(bend, 1).size(), 5u) << "several passes at full smoothing";
  // 1.5 passes round to 2: the second pass cuts the corner the first one left at 72 degrees.
  const std::vector<Vec3> hairpin{{0, 0}, {1, 0}, {0, 1}};
  ASSERT_EQ(RopeMaker::Smooth(hairpin, 0.25f).size(), 5u);
  EXPECT_EQ(RopeMaker::Smooth(hairpin, 0.375f).size(), 7u);
}

class RopeBuildTest : public LevelTest {
 protected:
  Rope& build(const std::string& makerFields) {
    lvl_ = level(R"({"template": "Rope", "position": [0, 2], "components": [{"type": "RopeMaker", )" + makerFields + "}]}");
    return *lvl_->getComponentInChildren<Rope>();
  }
  engine::Ref<engine::GameObject> lvl_;
};

TEST_F(RopeBuildTest, NodesFollowThePathWithHingesAndEndJoints) {
  Rope& rope = build(R"("end1": [0, 0], "end2": [1, 0], "fixEnd1": "Fixed", "fixEnd2": "Pivotable",
                        "jointAngleLimits": [-20, 15])");
  const auto& nodes = rope.GetNodes();
  ASSERT_EQ(nodes.size(), 4u);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_NEAR(nodes[i]->transform().localPosition().x, 0.3f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(nodes[i]->transform().localRotation(), 0, 1e-4f);
  }
  EXPECT_EQ(nodes[0]->GetFixedType(), RopeMaker::FixEndType::Fixed);
  EXPECT_EQ(nodes[3]->GetFixedType(), RopeMaker::FixEndType::Pivotable);
  EXPECT_EQ(nodes[1]->GetFixedType(), RopeMaker::FixEndType::Free);
  auto* hinge = nodes[2]->gameObject().getComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), nodes[1]->rb.get());
  EXPECT_EQ(hinge->anchor(), (engine::Vec2{-0.15f, 0}));
  EXPECT_EQ(hinge->connectedAnchor(), (engine::Vec2{0.15f, 0}));
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_FLOAT_EQ(hinge->limits().min, -20);
  EXPECT_FLOAT_EQ(hinge->limits().max, 15);
}

TEST_F(RopeBuildTest, NodesTurnAlongTheirSegment) {
  Rope& rope = build(R"("end1": [0, 0], "end2": [0, -0.91])");
  ASSERT_EQ(rope.GetNodes().size(), 4u);
  EXPECT_NEAR(rope.GetNodes()[1]->transform().localRotation(), -90, 1e-3f);
  EXPECT_NEAR(rope.GetNodes()[3]->transform().localPosition().y, -0.9f, 1e-4f);
}

TEST_F(RopeBuildTest, AlternatingTemplatesSpacingAndScale) {
  // Centres half of one length plus half of the next apart: 0, 0.375, 0.75, 1.125.
  Rope& mixed = build(R"("end1": [0, 0], "end2": [1.2, 0], "nodeTemplates": ["RopeNode", "ChainLink"], "fixEnd2": "Free")");
  ASSERT_EQ(mixed.GetNodes().size(), 4u);
  const float want[] = {0, 0.375f, 0.75f, 1.125f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(mixed.GetNodes()[static_cast<std::size_t>(i)]->transform().localPosition().x, want[i], 1e-4f);
  EXPECT_FLOAT_EQ(mixed.GetNodes()[1]->nodeLength, 0.45f);

  // Spacing at or below -0.9 overlaps nodes 0.03 apart but still advances.
  Rope& tight = build(R"("end1": [0, 0], "end2": [0.1, 0], "spacing": -0.95)");
  ASSERT_EQ(tight.GetNodes().size(), 4u);
  EXPECT_NEAR(tight.GetNodes()[1]->transform().localPosition().x, 0.03f, 1e-4f);

  // Scale 2: nodes twice as large and twice as far apart; the line follows.
  Rope& big = build(R"("end1": [0, 0], "end2": [1.3, 0], "scale": 2)");
  ASSERT_EQ(big.GetNodes().size(), 3u);
  EXPECT_NEAR(big.GetNodes()[2]->transform().localPosition().x, 1.2f, 1e-4f);
  EXPECT_EQ(big.GetNodes()[0]->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(big.nodeLineLengthFactor, 2);
  EXPECT_FLOAT_EQ(big.lr->widthMultiplier, big.lineWidthMultiplier * 2);
}

TEST_F(RopeBuildTest, APathShorterThanAStepGivesOneNodeWithOnlyTheFirstEndJoint) {
  Rope& rope = build(R"("end1": [0, 0], "end2": [0.1, 0], "fixEnd1": "Pivotable", "fixEnd2": "Fixed")");
  ASSERT_EQ(rope.GetNodes().size(), 1u);
  RopeNode& only = *rope.GetNodes()[0];
  EXPECT_EQ(only.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(only.gameObject().getComponents<engine::Joint2D>().size(), 1u);
  EXPECT_EQ(only.GetFixedType(), RopeMaker::FixEndType::Pivotable);
}

TEST_F(RopeBuildTest, ATinyStepIsCutShortAtTheNodeBound) {
  // Scale 0 (read as 0.001) and spacing -1 stepped 0.00003 apart: 50,000 bodies for 1.5 units.
  Rope& rope = build(R"("end1": [0, 0], "end2": [1.5, 0], "scale": 0, "spacing": -1)");
  EXPECT_EQ(rope.GetNodes().size(), static_cast<std::size_t>(RopeMaker::kMaxNodes));
}

TEST_F(RopeBuildTest, ABuildReplacesTheNodesOfTheLastOne) {
  Rope& rope = build(R"("end1": [0, 0], "end2": [1, 0])");
  auto* maker = rope.gameObject().getComponent<RopeMaker>();
  maker->end2 = {0.4f, 0, 0};
  maker->CreateRope();
  EXPECT_EQ(rope.gameObject().getComponentsInChildren<RopeNode>().size(), 2u);
}

}  // namespace
}  // namespace level_test
