#pragma once
// Plimb.Common.Util, scene objects: placement setters that replace only the given components,
// and destroy / instantiate shorthands. Transforms here rotate about z only, so the Euler setters
// carry the z angle and ignore x and y.
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace Plimb::Common::Util {

using OptFloat = std::optional<float>;

engine::Transform& SetPosition(engine::Transform& t, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
engine::Transform& SetLocalPosition(engine::Transform& t, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
engine::Transform& SetLocalScale(engine::Transform& t, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
engine::Transform& SetEulerAngles(engine::Transform& t, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
engine::Transform& SetLocalEulerAngles(engine::Transform& t, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
// World scale with the given components replaced, reached by dividing by the parents' scale.
engine::Transform& SetLossyScale(engine::Transform& t, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});

// Destroys at the end of the frame when the object exists; always returns empty, so a caller can
// clear its reference in the same statement.
template <class T>
engine::Ref<T> Destroy(const engine::Ref<T>& o) {
  if (T* p = o.get()) engine::destroy(*p);
  return {};
}
template <class T>
T* Destroy(T* o) {
  if (o && o->alive()) engine::destroy(*o);
  return nullptr;
}

// A copy under parent keeping the template's local placement; the flag has no effect at run time.
inline engine::Ref<engine::GameObject> Instantiate(const engine::GameObject& prefab, engine::Transform* parent,
                                                   bool /*connectPrefab*/ = false) {
  return engine::instantiate(prefab, parent);
}
inline engine::Ref<engine::GameObject> Instantiate(const engine::Template& prefab, engine::Transform* parent,
                                                   bool /*connectPrefab*/ = false) {
  return engine::instantiate(prefab, parent);
}
template <class T>
  requires std::is_base_of_v<engine::Component, T>
T* Instantiate(const T& prefab, engine::Transform* parent, bool /*connectPrefab*/ = false) {
  return engine::instantiate(prefab, parent);
}

}  // namespace Plimb::Common::Util
