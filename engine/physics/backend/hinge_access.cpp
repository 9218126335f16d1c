/*
 * Reaches a hinge's Box2D joint through one lookup that tolerates null, turning degrees into
 * Box2D's radians on the way in and back on the way out.
 */
#include "engine/physics/backend/hinge_access.h"

#include "engine/physics/backend/box2d_math.h"

namespace engine::physics_backend {
namespace {
// The cast is unchecked, so the record must belong to a revolute joint; a null record and a null
// handle both give null.
b2RevoluteJoint* revolute(const JointRecord* rec) {
  return rec && rec->handle ? static_cast<b2RevoluteJoint*>(rec->handle) : nullptr;
}
}  // namespace

void hingeEnableLimit(const JointRecord* rec, bool on) {
  if (auto* r = revolute(rec)) r->EnableLimit(on);
}

void hingeSetLimits(const JointRecord* rec, float lowerDegrees, float upperDegrees) {
  if (auto* r = revolute(rec)) r->SetLimits(toRadians(lowerDegrees), toRadians(upperDegrees));
}

float hingeReferenceAngle(const JointRecord* rec) {
  auto* r = revolute(rec);
  return r ? toDegrees(r->GetReferenceAngle()) : 0;
}

float hingeJointAngle(const JointRecord* rec) {
  auto* r = revolute(rec);
  return r ? toDegrees(r->GetJointAngle()) : 0;
}

// Box2D reports radians per second, so this is degrees per second.
float hingeJointSpeed(const JointRecord* rec) {
  auto* r = revolute(rec);
  return r ? toDegrees(r->GetJointSpeed()) : 0;
}

}  // namespace engine::physics_backend
