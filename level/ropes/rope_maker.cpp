/*
 * Builds a rope in three steps: it collects the path, rounds its corners, then walks along it
 * placing one node after another. CreateRope loads every template before making a node, spaces the
 * nodes by their lengths and hinges each to the one before. End joints without a connected body
 * hold the rope to the world, and RopeNode reads them back to tell how an end is fixed. Last, the
 * Rope on the same object is redrawn.
 */
#include "level/ropes/rope_maker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "foundation/object_utils.h"
#include "level/ropes/rope.h"
#include "level/ropes/rope_node.h"

VG_REGISTER_COMPONENT(RopeMaker);

namespace {
// The turn between two edges in degrees: 0 straight on, 90 for (1, 0) then (0, 1), 180 for a
// reversal. An edge of almost no length counts as straight. The clamp keeps rounding from pushing
// the cosine past 1, where acos gives NaN.
float angleBetween(engine::Vec3 u, engine::Vec3 v) {
  float lu = u.length(), lv = v.length();
  if (lu < 1e-6f || lv < 1e-6f) return 0;
  float c = std::clamp(engine::Vec3::dot(u, v) / (lu * lv), -1.f, 1.f);
  return std::acos(c) * engine::kRad2Deg;
}
}  // namespace

void RopeMaker::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "end1", end1);
  field(v, "end2", end2);
  field(v, "fixEnd1", fixEnd1);
  field(v, "fixEnd2", fixEnd2);
  field(v, "midPoints", midPoints);
  field(v, "smoothness", smoothness);
  field(v, "scale", scale);
  field(v, "spacing", spacing);
  field(v, "jointAngleLimits", jointAngleLimits);
  field(v, "nodeTemplates", nodeTemplates);
  field(v, "buildOnCreate", buildOnCreate);
}

void RopeMaker::awake() {
  smoothness = engine::clamp01(smoothness);
  scale = std::max(scale, 0.001f);
  spacing = std::max(spacing, -1.f);
  if (buildOnCreate && gameObject().getComponentsInChildren<RopeNode>(true).empty()) CreateRope();
}

std::vector<engine::Vec3> RopeMaker::AllLocalPoints() const {
  std::vector<engine::Vec3> p{end1};
  p.insert(p.end(), midPoints.begin(), midPoints.end());
  p.push_back(end2);
  return p;
}

std::vector<engine::Vec3> RopeMaker::AllWorldPoints() const {
  auto p = AllLocalPoints();
  for (auto& v : p) v = transform().transformPoint(v);
  return p;
}

::Rope* RopeMaker::Rope() const { return gameObject().getComponent<::Rope>(); }

std::vector<engine::Vec3> RopeMaker::CalculateSmoothedLocalPoints() const { return Smooth(AllLocalPoints(), smoothness); }

std::vector<engine::Vec3> RopeMaker::Smooth(std::vector<engine::Vec3> P, float smoothness) {
  const float s = engine::clamp01(smoothness);
  // Corners sharper than the threshold are cut: 120 degrees at no smoothing down to 10 at full.
  const float threshold = 120.f + (10.f - 120.f) * std::sqrt(s);
  // Passes: smoothness * 4 rounded half to even (0.5 gives 0, 1.5 gives 2).
  const int passes = static_cast<int>(std::nearbyint(s * 4.f));
  // Smoothness up to 0.125 rounds to no pass. At 0.25 there is one pass with a threshold of 120 -
  // 110 * 0.5 = 65 degrees.
  if (passes < 1) return P;
  for (int pass = 0; pass < passes; ++pass) {
    if (P.size() < 3) return P;
    std::map<std::size_t, engine::Vec3> inserts;                 // index -> midpoint
    std::map<std::size_t, std::vector<engine::Vec3>> offsets;    // point -> offsets
    // The two ends are never corners, so they stay put. Points move only after this loop, so each
    // angle is measured on the path as the pass found it.
    for (std::size_t i = 1; i + 1 < P.size(); ++i) {
      engine::Vec3 a = P[i - 1], b = P[i], c = P[i + 1];
      if (angleBetween(b - a, c - b) <= threshold) continue;
      // Neighbouring corners share the midpoint of their common edge.
      inserts.try_emplace(i, (a + b) * 0.5f);
      inserts.try_emplace(i + 1, (c + b) * 0.5f);
      engine::Vec3 m1 = inserts[i], m2 = inserts[i + 1];
      // Pulls the corner to the average of itself and both midpoints. For (0, 0), (2, 0), (2, 2)
      // the midpoints are (1, 0) and (2, 1), and the corner moves by (-1/3, 1/3); the three points
      // become five.
      offsets[i].push_back((m1 + m2 + b) / 3.f - b);
    }
    // The threshold is the same in every pass, so once no corner exceeds it the later passes would
    // find none either.
    if (inserts.empty()) break;
    for (auto& [i, list] : offsets) {
      engine::Vec3 sum;
      for (auto& o : list) sum += o;
      P[i] += sum / static_cast<float>(list.size());
    }
    // Highest index first, so every index still refers to the list before insertion.
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
      P.insert(P.begin() + static_cast<std::ptrdiff_t>(it->first), it->second);
  }
  return P;
}

void RopeMaker::CreateRope() {
  ObjectUtils::ClearChildrenOfType<RopeNode>(transform(), true);
  if (nodeTemplates.empty()) return;
  auto& assets = engine::Engine::current().assets();
  std::vector<std::shared_ptr<engine::Template>> templates;
  for (auto& key : nodeTemplates) {
    std::string error;
    auto t = assets.loadKeyNow<engine::Template>(key.key, &error);
    const RopeNode* node = t ? t->root().getComponent<RopeNode>() : nullptr;
    if (!node) {
      engine::log::error("RopeMaker on \"{}\": node template \"{}\" {}", gameObject().name(), key.key,
                         t ? "has no RopeNode" : error);
      return;
    }
    templates.push_back(std::move(t));
  }
  auto lengthOf = [&](int j) { return ObjectUtils::GetRepeat(templates, j)->root().getComponent<RopeNode>()->nodeLength; };

  const std::vector<engine::Vec3> P = CalculateSmoothedLocalPoints();
  // Spacing 0 gives 1 and 0.5 gives 1.5; at -1 the floor of 0.1 still moves each node along the
  // path.
  const float k = std::max(0.1f, spacing + 1);
  std::vector<RopeNode*> made;
  std::size_t segment = 0;
  float segmentStart = 0;  // path distance at P[segment]
  float distance = 0;      // path distance of the node being placed
  for (int j = 0;; ++j) {
    // Each node is a body and a joint: a tiny scale or spacing (or a zero node length) would
    // otherwise make thousands of them, or never reach the end of the path.
    if (j >= kMaxNodes) {
      engine::log::error("RopeMaker on \"{}\": path needs more than {} nodes (scale {}, spacing {}); rope cut short",
                         gameObject().name(), kMaxNodes, scale, spacing);
      break;
    }
    float half = 0.5f * k * scale * lengthOf(j);
    // Neighbouring centres are half of each node's scaled length apart. With length 1, scale 1 and
    // spacing 0 they fall at 0, 1 and 2 on a path of length 2; the fourth, at 3, ends the loop.
    if (j > 0) distance += 0.5f * k * scale * lengthOf(j - 1) + half;
    // Find the segment holding this distance.
    while (segment + 1 < P.size() && distance > segmentStart + engine::Vec3::distance(P[segment], P[segment + 1])) {
      segmentStart += engine::Vec3::distance(P[segment], P[segment + 1]);
      ++segment;
    }
    if (segment + 1 >= P.size()) break;  // ran past the last point
    engine::Vec3 a = P[segment], b = P[segment + 1];
    float len = engine::Vec3::distance(a, b);
    float t = len > 0 ? (distance - segmentStart) / len : 0;
    engine::Vec3 dir = b - a;

    auto obj = engine::instantiate(*ObjectUtils::GetRepeat(templates, j), &transform());
    RopeNode* node = obj ? obj->getComponent<RopeNode>() : nullptr;
    if (!node) break;
    engine::Transform& tr = obj->transform();
    tr.setLocalPosition(engine::Vec3::lerpUnclamped(a, b, t));
    tr.setLocalRotation(std::atan2(dir.y, dir.x) * engine::kRad2Deg);
    tr.setLocalScale({scale, scale, scale});
    if (!made.empty()) {
      RopeNode* prev = made.back();
      auto& hinge = obj->addComponent<engine::HingeJoint2D>();
      hinge.setAutoConfigureConnectedAnchor(false);
      hinge.setUseLimits(true);
      hinge.setLimits({jointAngleLimits.x, jointAngleLimits.y});
      // Anchors are in each node's own space, so scale is left out here. With k = 1.5 and length 1
      // they sit 0.75 from either centre, meeting halfway between the nodes.
      hinge.setAnchor({-k * node->nodeLength * 0.5f, 0});
      hinge.setConnectedAnchor({k * prev->nodeLength * 0.5f, 0});
      hinge.setConnectedBody(prev->gameObject().getComponent<engine::Rigidbody2D>());
    }
    made.push_back(node);
  }
  auto endJoint = [](RopeNode& node, FixEndType type, float anchorX) {
    engine::Joint2D* j = nullptr;
    if (type == FixEndType::Pivotable)
      j = &node.gameObject().addComponent<engine::HingeJoint2D>();
    else if (type == FixEndType::Fixed)
      j = &node.gameObject().addComponent<engine::FixedJoint2D>();
    if (!j) return;
    j->setConnectedBody(nullptr);
    j->setAutoConfigureConnectedAnchor(true);
    j->setAnchor({anchorX, 0});
  };
  if (!made.empty()) endJoint(*made.front(), fixEnd1, -made.front()->nodeLength * 0.5f);
  // A lone node takes only the first end's joint. If the loop stopped early, this joint goes on
  // the last node made, wherever that lies.
  if (made.size() >= 2) endJoint(*made.back(), fixEnd2, made.back()->nodeLength * 0.5f);

  if (::Rope* rope = Rope()) {
    // Set before RefreshVisuals, which uses it to draw the line of a single-node rope.
    rope->nodeLineLengthFactor = k * scale;
    rope->RefreshVisuals();
    rope->SetLineWidth(scale);
  }
}
