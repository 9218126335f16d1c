/*
 * Each setter reads the current value, lets Change replace the components the caller passed,
 * writes the result back and returns the same transform so that calls can be chained.
 */
#include "foundation/plimb_util_scene.h"

#include "foundation/plimb_util_vectors.h"

namespace Plimb::Common::Util {

using engine::Transform;
using engine::Vec3;

Transform& SetPosition(Transform& t, OptFloat x, OptFloat y, OptFloat z) {
  t.setPosition(Change(t.position(), x, y, z));
  return t;
}

Transform& SetLocalPosition(Transform& t, OptFloat x, OptFloat y, OptFloat z) {
  t.setLocalPosition(Change(t.localPosition(), x, y, z));
  return t;
}

Transform& SetLocalScale(Transform& t, OptFloat x, OptFloat y, OptFloat z) {
  t.setLocalScale(Change(t.localScale(), x, y, z));
  return t;
}

Transform& SetEulerAngles(Transform& t, OptFloat x, OptFloat y, OptFloat z) {
  t.setRotation(Change(Vec3{0, 0, t.rotation()}, x, y, z).z);
  return t;
}

Transform& SetLocalEulerAngles(Transform& t, OptFloat x, OptFloat y, OptFloat z) {
  t.setLocalRotation(Change(Vec3{0, 0, t.localRotation()}, x, y, z).z);
  return t;
}

Transform& SetLossyScale(Transform& t, OptFloat x, OptFloat y, OptFloat z) {
  // Read before the local scale is reset below, or omitted components would lose their current
  // world value.
  Vec3 target = Change(t.lossyScale(), x, y, z);
  t.setLocalScale({1, 1, 1});
  // With a local scale of one, the world scale is the parents' share alone. A target of 6 under
  // parents of 2 gives a local 3; a parent component of 0 has no finite answer.
  Vec3 parents = t.lossyScale();
  t.setLocalScale({target.x / parents.x, target.y / parents.y, target.z / parents.z});
  return t;
}

}  // namespace Plimb::Common::Util
