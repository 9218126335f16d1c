#pragma once
// Scene objects: a name, tag, layer, active flag, ordered children, a transform and components.
// Objects are owned by their parent (or their scene, or a template) and reached through Ref<T>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject : public Object {
 public:
  // A new active root object in the engine's active scene.
  static Ref<GameObject> create(std::string name = "GameObject");
  // A new object under `parent` (keeps local placement zero).
  static Ref<GameObject> create(std::string name, Transform& parent);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Passed to destroy() and waiting for the end of the frame.
  bool destroyPending() const { return destroyQueued_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;
  // True for objects inside a loaded template: they exist but never receive callbacks.
  bool isTemplate() const;

  template <class T, class... A>
  T& addComponent(A&&... args);
  Component& addComponent(std::unique_ptr<Component> c);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInParent() const;
  // Depth first, self first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t i) const { return *children_[i]; }
  GameObject* parent() const { return parent_; }

  // Depth-first walk over this object and its descendants (self first); fn returns false to skip
  // the object's descendants.
  void walk(const std::function<bool(GameObject&)>& fn);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class TemplateBuilder;
  friend class SceneManager;
  friend class Instantiator;
  explicit GameObject(std::string name);
  static std::unique_ptr<GameObject> makeDetached(std::string name);

  const std::vector<std::unique_ptr<GameObject>>& childrenList() const { return children_; }
  void reparent(GameObject* newParent, bool worldPositionStays);
  // Takes this object out of its parent's or scene's list.
  std::unique_ptr<GameObject> detachSelf();
  void attachChild(std::unique_ptr<GameObject> child, int index = -1);
  void setSceneRecursive(Scene* s, bool isTemplate);
  // Lifecycle: registers components and delivers awake / onEnable to the active part of the tree.
  static void bringToLife(GameObject& root);
  void activateSubtree();
  void deactivateSubtree();

 public:
  // In a scene and receiving callbacks (not a template, not detached).
  bool live() const { return scene_ != nullptr && !templateObject_; }

 private:

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool templateObject_ = false;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T, class... A>
T& GameObject::addComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  addComponent(std::unique_ptr<Component>(std::move(c)));
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& ch : children_) {
    if (!ch->alive() || (!includeInactive && !ch->activeSelf_)) continue;
    if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->walk(
      [&](GameObject& o) {
        if (!includeInactive && !o.activeSelf_) return false;
        for (auto* t : o.getComponents<T>()) out.push_back(t);
        return true;
      });
  return out;
}

namespace detail {
template <class T>
bool RefSlotOf<T>::set(Object* target) {
  if (!target) {
    r_.reset();
    return true;
  }
  if (auto* t = dynamic_cast<T*>(target)) {
    r_ = Ref<T>(t);
    return true;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      if (auto* t = go->getComponent<T>()) {
        r_ = Ref<T>(t);
        return true;
      }
    }
  } else if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(target)) {
      r_ = Ref<T>(&c->gameObject());
      return true;
    }
  }
  r_.reset();
  return false;
}
}  // namespace detail

}  // namespace engine
