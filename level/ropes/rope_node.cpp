/*
 * Turns a hit on one node into a cut of its rope, and tells how the node is held to the world.
 * CutAt picks the side and leaves the split to the Rope above it, which asks GetFixedType about
 * both end nodes.
 */
#include "level/ropes/rope_node.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "level/ropes/rope.h"
#include "level/ropes/stretch_bridge.h"

VG_REGISTER_COMPONENT(RopeNode);

void RopeNode::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "rb", rb);
  field(v, "col", col);
  field(v, "rend", rend);
  field(v, "nodeLength", nodeLength);
  field(v, "stretchBridge", stretchBridge);
}

void RopeNode::awake() {
  if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
  if (!col) col = gameObject().getComponent<engine::Collider2D>();
  if (!rend) rend = gameObject().getComponent<engine::SpriteRenderer>();
}

void RopeNode::CutAt(engine::Vec3 worldPosition, bool isLastElement) {
  Rope* rope = gameObject().getComponentInParent<Rope>();
  if (!rope) {
    engine::log::error("No rope to manage the cut");
    return;
  }
  // Negative x is the left half. A point at exactly 0 cuts on the next side.
  engine::Vec3 local = transform().inverseTransformPoint(worldPosition);
  rope->SplitRopeAt(*this, local.x < 0, isLastElement);
}

RopeMaker::FixEndType RopeNode::GetFixedType() const {
  for (engine::Joint2D* j : gameObject().getComponents<engine::Joint2D>()) {
    // A joint with a connected body does not hold the node to the world; the first enabled fixed
    // or hinge joint without one decides.
    if (!j->enabled() || j->connectedBody()) continue;
    if (dynamic_cast<engine::FixedJoint2D*>(j)) return RopeMaker::FixEndType::Fixed;
    if (dynamic_cast<engine::HingeJoint2D*>(j)) return RopeMaker::FixEndType::Pivotable;
  }
  return RopeMaker::FixEndType::Free;
}

void RopeNode::SetUseLineRenderer(bool useLine) {
  if (rend) rend->setEnabled(!useLine);
}
