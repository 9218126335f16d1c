#pragma once
// Bindings of a scene object's own active flag (not whether its parents are active), layer (as a
// number, or as a layer mask whose raw value is the layer number), name and tag; and
// `BindChildPrefabsTo`, which keeps one child per element of a collection.
#include <functional>
#include <string>

#include "bindings/member_binding.h"
#include "bindings/transform_extensions.h"
#include "engine/core/fields.h"
#include "engine/core/template.h"
#include "engine/rx/reactive_collection.h"

namespace ExtraFlowlet::Bindings {

struct GameObjectExtensions {
  VG_MEMBER_BINDING_DECL(BindActiveTo, engine::GameObject, bool);
  VG_MEMBER_BINDING_DECL(BindLayerTo, engine::GameObject, std::int32_t);
  VG_MEMBER_BINDING_DECL(BindLayerTo, engine::GameObject, engine::LayerMask);
  VG_MEMBER_BINDING_DECL(BindNameTo, engine::GameObject, std::string);
  VG_MEMBER_BINDING_DECL(BindTagTo, engine::GameObject, std::string);

  using Instantiator = std::function<engine::Ref<engine::GameObject>(engine::GameObject& prefab, engine::Transform& parent)>;
  template <class T>
  using ChildCallback = std::function<void(const T& element, engine::GameObject& child)>;

  // Deletes `input`'s children, then makes one copy of `prefab` per element, in order. Later adds,
  // replaces and removes are followed by position: a replace hands the existing child to
  // `onChildCreated` again, a remove calls `onChildRemoving` and destroys the child. Either callback
  // may be empty. The binding owns the child list while it lives; disposing it leaves the children.
  template <class T>
  static Flowlet::Disposable BindChildPrefabsTo(engine::GameObject& input, const Flowlet::ReactiveCollection<T>& list,
                                                engine::GameObject& prefab, ChildCallback<T> onChildCreated,
                                                ChildCallback<T> onChildRemoving) {
    return BindChildPrefabsTo<T>(input, list, prefab, defaultInstantiator(), std::move(onChildCreated),
                                 std::move(onChildRemoving));
  }
  template <class T>
  static Flowlet::Disposable BindChildPrefabsTo(engine::GameObject& input, const Flowlet::ReactiveCollection<T>& list,
                                                engine::GameObject& prefab, Instantiator instantiator,
                                                ChildCallback<T> onChildCreated, ChildCallback<T> onChildRemoving);

  // A copy of the template as the last child of `parent`.
  static Instantiator defaultInstantiator();
  // Takes a child out of the list at once, so that later positions match the collection in the
  // same frame, and destroys it at the end of the frame.
  static void removeChild(engine::GameObject& child);
};

template <class T>
Flowlet::Disposable GameObjectExtensions::BindChildPrefabsTo(engine::GameObject& input,
                                                             const Flowlet::ReactiveCollection<T>& list,
                                                             engine::GameObject& prefab, Instantiator instantiator,
                                                             ChildCallback<T> onChildCreated,
                                                             ChildCallback<T> onChildRemoving) {
  engine::Ref<engine::GameObject> parent(&input), source(&prefab);
  Flowlet::CompositeDisposable group;
  group.add(list.observeAdd().subscribe([=](const Flowlet::CollectionAddEvent<T>& e) {
    engine::GameObject& child = *instantiator(*source, parent->transform());
    child.transform().setSiblingIndex(e.index);
    if (onChildCreated) onChildCreated(e.value, child);
  }));
  group.add(list.observeReplace().subscribe([=](const Flowlet::CollectionReplaceEvent<T>& e) {
    if (onChildCreated) onChildCreated(e.newValue, parent->transform().child(std::size_t(e.index)).gameObject());
  }));
  group.add(list.observeRemove().subscribe([=](const Flowlet::CollectionRemoveEvent<T>& e) {
    engine::GameObject& child = parent->transform().child(std::size_t(e.index)).gameObject();
    if (onChildRemoving) onChildRemoving(e.value, child);
    removeChild(child);
  }));
  while (input.transform().childCount() > 0) removeChild(input.transform().child(input.transform().childCount() - 1).gameObject());
  for (const auto& element : list) {
    engine::GameObject& child = *instantiator(prefab, input.transform());
    if (onChildCreated) onChildCreated(element, child);
  }
  return Flowlet::disposeWith(group, input);
}

struct MonoBehaviourExtensions {
  VG_MEMBER_BINDING_DECL(BindEnabledTo, engine::Component, bool);
};

}  // namespace ExtraFlowlet::Bindings
