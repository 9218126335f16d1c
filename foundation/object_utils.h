#pragma once
// ObjectUtils: scene-object helpers (lookups, clean-up, bounds of points, placement of copies).
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "foundation/plimb_util_bounds.h"
#include "foundation/plimb_util_numbers.h"
#include "foundation/plimb_util_rects.h"
#include "foundation/plimb_util_scene.h"

// Where ObjectUtils::AutoGet looks.
enum class GetDir : int { Self = 0, Child = 1, Parent = 2 };

namespace ObjectUtils {

// Sum over count; the zero vector for an empty or missing list.
engine::Vec3 AverageVectors(const std::vector<engine::Vec3>* vs);

inline int Repeat(int value, int count) { return Plimb::Common::Util::Repeat(value, count); }

template <class T>
const T& GetRepeat(const std::vector<T>& l, int i) {
  if (l.empty()) throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
  return l[static_cast<std::size_t>(Repeat(i, static_cast<int>(l.size())))];
}

// A copy under parent keeping the template's local placement; connectPrefab has no run-time effect.
template <class P>
auto InstantiatePrefab(const P& prefab, engine::Transform* parent, bool connectPrefab = false) {
  return Plimb::Common::Util::Instantiate(prefab, parent, connectPrefab);
}

// Destroys the object of every T on t and its active descendants (t first, depth first), from the
// last found to the first: at once when immediate, else at the end of the frame. `asset` (leave to
// destroy stored assets) has no meaning here: templates are never reached through a scene object.
template <class T>
void ClearChildrenOfType(engine::Transform& t, bool immediate, bool asset = false) {
  (void)asset;
  std::vector<engine::Ref<T>> found;
  for (T* c : t.gameObject().getComponentsInChildren<T>(false)) found.emplace_back(c);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    T* c = it->get();
    if (!c) continue;
    if (immediate)
      engine::destroyImmediate(c->gameObject());
    else
      engine::destroy(c->gameObject());
  }
}

// Child: the first T on o's object or below (inactive ones when inactiveChild); Parent: on the
// object or above; Self and anything else: on the object itself. Empty when none.
template <class T>
void AutoGet(const engine::Component& o, engine::Ref<T>& target, GetDir dir, bool inactiveChild = false) {
  const engine::GameObject& go = o.gameObject();
  switch (dir) {
    case GetDir::Child:
      target = go.getComponentInChildren<T>(inactiveChild);
      break;
    case GetDir::Parent:
      target = go.getComponentInParent<T>();
      break;
    default:
      target = go.getComponent<T>();
      break;
  }
}

namespace detail {
template <class W>
engine::Routine waitThen(W wait, std::function<void()> onComplete) {
  co_await std::move(wait);
  if (onComplete) onComplete();
}
}  // namespace detail

// Starts on c a routine that waits once (a wait object such as engine::WaitUntil) and then calls
// onComplete; it ends early, without the call, when c's object is deactivated or destroyed.
template <class W>
engine::RoutineHandle TWLEWait(engine::Component& c, W yield, std::function<void()> onComplete = {}) {
  return c.startRoutine(detail::waitThen(std::move(yield), std::move(onComplete)));
}

// Every T on each root of the active scene and its descendants, inactive ones included, in scene
// order; objects kept across scene loads are not searched.
template <class T>
std::vector<T*> GetSceneObjectsOfType() {
  std::vector<T*> out;
  for (engine::GameObject* root : engine::Engine::current().scenes().activeScene().rootObjects())
    for (T* c : root->getComponentsInChildren<T>(true)) out.push_back(c);
  return out;
}

// The first T under the first root of the active scene that holds one, inactive ones included.
template <class T>
T* GetSceneObjectOfType() {
  for (engine::GameObject* root : engine::Engine::current().scenes().activeScene().rootObjects())
    if (T* c = root->getComponentInChildren<T>(true)) return c;
  return nullptr;
}

// One (object, "scene") pair per active T in the loaded scenes when `scene`; `assets` has no
// run-time effect.
template <class T>
std::vector<std::pair<T*, std::string>> GetObjectsOfType(bool scene, bool assets = false) {
  (void)assets;
  std::vector<std::pair<T*, std::string>> out;
  if (!scene) return out;
  for (T* c : engine::findObjectsOfType<T>()) out.emplace_back(c, "scene");
  return out;
}

// Boxes of the renderers or 2D colliders of go and its descendants (Plimb::Common::Util::GetBounds).
inline engine::Bounds GetRendererBounds(const engine::GameObject& go, bool includeInactive) {
  return Plimb::Common::Util::GetRendererBounds(go, includeInactive);
}
inline engine::Bounds GetCollider2DBounds(const engine::GameObject& go, bool includeInactive) {
  return Plimb::Common::Util::GetBounds<engine::Collider2D>(go, includeInactive);
}
// Over every component; the default takes a collider's box, else a renderer's, else the empty box.
inline engine::Bounds GetBounds(const engine::GameObject& go, bool includeInactive,
                                const std::function<engine::Bounds(const engine::Component&)>& getBounds = {}) {
  return Plimb::Common::Util::GetBounds<engine::Component>(go, includeInactive, getBounds);
}
// The boxes of the objects that exist, the first as the start, the others enclosed; empty for none.
engine::Bounds GetBounds(bool includeInactive, const std::function<engine::Bounds(const engine::Component&)>& getBounds,
                         const std::vector<engine::Ref<engine::GameObject>>& gos);

// Lays the items out in rows by their renderer boxes, each row at most max(minRowX, sqrt of the
// total width) wide, then centres the block on parent's renderer box.
void DistributeObjects(const std::vector<engine::Component*>& items, engine::GameObject& parent, engine::Vec2 spacing,
                       float minRowX);

// From the component-wise minimum to the maximum; the empty box for no points.
engine::Bounds GetBounds(std::span<const engine::Vec3> vs);

inline engine::Rect FromCenter(const engine::Rect& r, engine::Vec2 center, engine::Vec2 size) {
  return Plimb::Common::Util::FromCenter(r, center, size);
}

}  // namespace ObjectUtils
