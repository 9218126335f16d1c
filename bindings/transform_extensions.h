#pragma once
// Bindings of a transform's world position, world rotation and local scale, written through the
// transform's own setters so that children move with it. Rotation is the engine's one angle, in
// degrees about z. `DeleteAllChildren` destroys every child object, last first.
#include "bindings/member_binding.h"
#include "engine/core/game_object.h"

namespace ExtraFlowlet::Bindings {

struct TransformExtensions {
  VG_MEMBER_BINDING_DECL(BindPositionTo, engine::Transform, engine::Vec3);
  VG_MEMBER_BINDING_DECL(BindRotationTo, engine::Transform, float);
  VG_MEMBER_BINDING_DECL(BindScaleTo, engine::Transform, engine::Vec3);

  static void DeleteAllChildren(engine::Transform& transform);
};

}  // namespace ExtraFlowlet::Bindings
