/*
 * Stretches a capsule each frame from the joined node's right end to this node's left end, and
 * removes itself once a node or the joint is gone.
 */
#include "level/ropes/stretch_bridge.h"

#include <cmath>

#include "engine/core/engine.h"
#include "level/ropes/rope_node.h"

VG_REGISTER_COMPONENT(StretchBridge);

void StretchBridge::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "joint", joint);
  field(v, "capCol", capCol);
  field(v, "thisNode", thisNode);
  field(v, "thatNode", thatNode);
}

void StretchBridge::lateUpdate() {
  if (!thisNode || !thatNode || !joint) {
    // The capsule stays as it is; only the bridge goes.
    engine::destroy(*this);
    return;
  }
  if (!capCol) return;
  engine::Transform& self = thisNode->transform();
  engine::Vec3 p = self.inverseTransformPoint(thatNode->transform().transformPoint(thatNode->RightEnd()));
  engine::Vec3 q = thisNode->LeftEnd();
  capCol->setOffset({(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f});
  // Ends at x -0.8 and -0.5 give a width of 0.3 centred on -0.65; the height stays.
  capCol->setSize({std::fabs(p.x - q.x), capCol->size().y});
}
