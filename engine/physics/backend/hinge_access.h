#pragma once
// The hinge joint's live limit and angle, read and set on its Box2D revolute joint. Angles are in
// degrees; with no joint in the world (not built yet, or broken) the reads give 0 and the sets do
// nothing, the component keeping its own values for the next build.
#include "engine/physics/backend/records.h"

namespace engine::physics_backend {

void hingeEnableLimit(const JointRecord* rec, bool on);
void hingeSetLimits(const JointRecord* rec, float lowerDegrees, float upperDegrees);
float hingeReferenceAngle(const JointRecord* rec);
float hingeJointAngle(const JointRecord* rec);
float hingeJointSpeed(const JointRecord* rec);

}  // namespace engine::physics_backend
