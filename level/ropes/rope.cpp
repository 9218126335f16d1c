/*
 * Keeps a rope's node list, draws its line and cuts the rope by copying it. SplitRopeAt
 * instantiates the whole rope object, carries the nodes' motion over, then has TrimRope remove
 * opposite parts, so that this rope keeps the last end and the copy the first. A piece that loses
 * a world-fixed end goes to FadeOut, whose flag refuses further cuts. The methods share the list
 * from GetNodes, whose order from first end to last gives the cut index its meaning.
 */
#include "level/ropes/rope.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/timer_service.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/tweening/render_tweens.h"
#include "engine/tweening/value_tweens.h"
#include "level/ropes/rope_node.h"
#include "level/ropes/stretch_bridge.h"

VG_REGISTER_COMPONENT(Rope);

namespace {
bool usable(const engine::Ref<RopeNode>& r) { return r && !r->gameObject().destroyPending(); }
}  // namespace

engine::MaterialPropertyBlock& Rope::MPB() {
  static engine::MaterialPropertyBlock block;
  return block;
}

void Rope::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "lr", lr);
  field(v, "generateStrechBridgeColliders", generateStrechBridgeColliders);
  field(v, "useLineRenderer", useLineRenderer);
  field(v, "lineWidthMultiplier", lineWidthMultiplier);
  field(v, "shortestNodeCount", shortestNodeCount);
  field(v, "nodeLineLengthFactor", nodeLineLengthFactor);
  field(v, "isFadingOut", isFadingOut);
}

// First activation, of an authored rope and of every piece a split makes.
void Rope::start() {
  RefreshVisuals();
  if (generateStrechBridgeColliders) GenerateStrechBridgeColliders();
}

void Rope::lateUpdate() { UpdateLineRenderer(); }

const std::vector<engine::Ref<RopeNode>>& Rope::GetNodes() {
  // One lost node discards the whole list. A node added while the others are intact goes unnoticed
  // until then, and an empty list is looked up again on each call.
  if (!_cachedNodes.empty() && std::all_of(_cachedNodes.begin(), _cachedNodes.end(), usable)) return _cachedNodes;
  _cachedNodes.clear();
  for (RopeNode* n : gameObject().getComponentsInChildren<RopeNode>(false))
    if (!n->gameObject().destroyPending()) _cachedNodes.emplace_back(n);
  return _cachedNodes;
}

int Rope::IndexOf(const RopeNode& node) {
  const auto& nodes = GetNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].get() == &node) return static_cast<int>(i);
  return -1;
}

void Rope::RefreshVisuals() {
  const bool line = isLineRendering();
  for (auto& n : GetNodes())
    if (n) n->SetUseLineRenderer(line);
  if (lr) lr->setEnabled(useLineRenderer);
  UpdateLineRenderer();
}

void Rope::UpdateLineRenderer() {
  if (!isLineRendering()) {
    if (lr) lr->setPositionCount(0);
    return;
  }
  const auto& nodes = GetNodes();
  engine::Transform& self = transform();
  std::vector<engine::Vec3> points;
  points.reserve(std::max<std::size_t>(nodes.size(), 2));
  if (nodes.size() == 1) {
    // A single node still shows as a short segment along it, not a point.
    RopeNode& n = *nodes[0];
    // With nodeLength 1 and nodeLineLengthFactor 0.5, h is 0.25 long, so the segment runs 0.25 to
    // each side of the centre.
    engine::Vec2 h = n.transform().right() * (n.nodeLength * 0.5f * nodeLineLengthFactor);
    engine::Vec3 c = n.transform().position();
    points.push_back(self.inverseTransformPoint(c - engine::Vec3(h)));
    points.push_back(self.inverseTransformPoint(c + engine::Vec3(h)));
  } else {
    for (auto& n : nodes) points.push_back(self.inverseTransformPoint(n->transform().position()));
  }
  lr->useWorldSpace = false;
  lr->setPositions(std::move(points));
  auto& block = MPB();
  // The block is shared between ropes, so this line's own properties are read into it first;
  // otherwise values left by another rope would be written back here.
  lr->getPropertyBlock(block);
  block.setFloat("_RopeLength", std::max(1.f, static_cast<float>(nodes.size()) - 1.f));
  lr->setPropertyBlock(block);
}

void Rope::SetLineWidth(float factor) {
  if (lr) lr->widthMultiplier = lineWidthMultiplier * factor;
}

Rope* Rope::SplitRopeAt(RopeNode& node, bool before, bool isLastElement) {
  const int n = static_cast<int>(GetNodes().size());
  const int k = shortestNodeCount;
  if (isFadingOut || n < 2 * k) return nullptr;
  int index = IndexOf(node);
  if (index < 0) return nullptr;
  // The cut falls between nodes a and a + 1. For node 4, a cut before it gives 3 and a cut after
  // it gives 4.
  int a = index - (before ? 1 : 0);
  // Only 0 to n - 2 have a node on both sides. With n = 10 and k = 1, a cut after node 9 is
  // refused unless isLastElement is set, which moves it to 10 - 1 - 1 = 8.
  if (a < 0 || a >= n - 1) {
    if (!isLastElement) return nullptr;
    a = n - k - 1;
  }
  // Each piece keeps at least k nodes.
  const int b = std::clamp(a, k - 1, n - k - 1);

  auto copyObject = engine::instantiate(gameObject(), transform().parent());
  Rope* copy = copyObject ? copyObject->getComponent<Rope>() : nullptr;
  if (!copy) return nullptr;
  const auto mine = GetNodes();
  const auto theirs = copy->GetNodes();
  for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
    engine::Rigidbody2D* from = mine[i]->rb.get();
    engine::Rigidbody2D* to = theirs[i]->rb.get();
    if (from && to) {
      to->setVelocity(from->velocity());
      to->setAngularVelocity(from->angularVelocity());
    }
    if (from) from->setConstraints(engine::kConstraintsNone);
  }
  // Read before trimming, which removes the first node from this rope and the last from the copy.
  const RopeMaker::FixEndType first = mine.front()->GetFixedType();
  const RopeMaker::FixEndType last = mine.back()->GetFixedType();
  TrimRope(b, true);
  copy->TrimRope(b, false);
  // A piece that lost its world-fixed end falls and fades; a rope between two bodies keeps both.
  if (first != RopeMaker::FixEndType::Free) FadeOut(kFadeDuration, kFadeDelay);
  // With both ends fixed to the world both pieces fade; drawn as a line, each is removed after 4 +
  // 1.5 = 5.5 seconds.
  if (last != RopeMaker::FixEndType::Free) copy->FadeOut(kFadeDuration, kFadeDelay);
  return copy;
}

void Rope::TrimRope(int index, bool leftside) {
  auto nodes = GetNodes();
  const int n = static_cast<int>(nodes.size());
  index = std::min(index, n - 1);
  std::vector<engine::Ref<RopeNode>> keep, remove;
  // With leftside and index 3 of 10 nodes, 0 to 3 go and 4 to 9 stay; without it, the reverse.
  for (int i = 0; i < n; ++i) ((leftside ? i <= index : i > index) ? remove : keep).push_back(nodes[static_cast<std::size_t>(i)]);
  auto removed = [&](const engine::Rigidbody2D* body) {
    return body && std::any_of(remove.begin(), remove.end(), [&](const auto& r) { return r && r->rb.get() == body; });
  };
  for (auto& kept : keep) {
    if (!kept) continue;
    // RopeMaker puts each hinge on the later node, so after a leftside trim it is the first kept
    // node that still points at a removed body.
    for (engine::Joint2D* j : kept->gameObject().getComponents<engine::Joint2D>())
      if (removed(j->connectedBody())) engine::destroy(*j);
  }
  for (auto& r : remove)
    if (r) engine::destroy(r->gameObject());
  // Set at once, so that GetNodes gives the remaining nodes without searching the children again.
  _cachedNodes = keep;
  if (keep.empty()) engine::destroy(gameObject());
}

void Rope::FadeOut(float duration, float delay) {
  if (isFadingOut) return;
  isFadingOut = true;
  for (auto& n : GetNodes())
    if (n && n->rb) n->rb->setMass(0.01f);
  engine::Ref<engine::GameObject> self(gameObject());
  auto removeRope = [self] {
    if (self) engine::destroy(*self);
  };
  if (useLineRenderer && lr) {
    // Each step scales the starting alphas, not the last result: a key of 0.8 is 0.4 at f = 0.5.
    engine::Gradient g0 = lr->colorGradient;
    engine::Ref<engine::LineRenderer> line = lr;
    engine::valueTo(*this, 1, 0, duration,
                              [line, g0](float f) {
                                if (!line) return;
                                engine::Gradient g = g0;
                                for (auto& key : g.alphaKeys) key.alpha *= f;
                                line->colorGradient = g;
                              })
        .setDelay(delay)
        .onComplete(removeRope);
    return;
  }
  for (auto& n : GetNodes())
    if (n && n->rend) engine::fadeTo(*n->rend, 0, duration);
  engine::Engine::current().timers().after(*this, duration, removeRope);
}

void Rope::GenerateStrechBridgeColliders() {
  const auto nodes = GetNodes();
  auto nodeOfBody = [&](const engine::Rigidbody2D* body) -> RopeNode* {
    for (auto& n : nodes)
      if (n && body && n->rb.get() == body) return n.get();
    return nullptr;
  };
  for (auto& ref : nodes) {
    RopeNode* node = ref.get();
    if (!node) continue;
    engine::GameObject& go = node->gameObject();
    for (engine::Joint2D* j : go.getComponents<engine::Joint2D>()) {
      // Null for a joint to the world or to a body outside the rope; those get no bridge.
      RopeNode* other = nodeOfBody(j->connectedBody());
      if (!other || other == node) continue;
      // A split copies the bridges with the rope: a joint that has one keeps it (the ignored
      // pairs are world state, not copied, so they are set again).
      StretchBridge* bridge = nullptr;
      for (StretchBridge* s : go.getComponents<StretchBridge>())
        if (s->joint.get() == j) bridge = s;
      if (!bridge) {
        bridge = &go.addComponent<StretchBridge>();
        auto& cap = go.addComponent<engine::CapsuleCollider2D>();
        cap.setSize({StretchBridge::kSize, StretchBridge::kSize});
        cap.setDirection(engine::CapsuleDirection2D::Horizontal);
        cap.setTrigger(false);
        bridge->joint = j;
        bridge->capCol = &cap;
        bridge->thisNode = node;
        bridge->thatNode = other;
        node->stretchBridge = bridge;
      }
      // The capsule spans from one node to the other, so without this it could push against the
      // very nodes it joins.
      if (engine::CapsuleCollider2D* cap = bridge->capCol.get()) {
        if (node->col) engine::Physics2D::ignoreCollision(*cap, *node->col);
        if (other->col) engine::Physics2D::ignoreCollision(*cap, *other->col);
      }
    }
  }
}
