#pragma once
// Templates: loaded object trees that are never live. Instantiate copies a template or a live
// object, keeps local placement and remaps every reference that points inside the copied tree;
// references to objects outside it are kept.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

class Template {
 public:
  explicit Template(std::unique_ptr<GameObject> root, std::string key = {});
  ~Template();
  GameObject& root() const { return *root_; }
  const std::string& key() const { return key_; }

 private:
  std::unique_ptr<GameObject> root_;
  std::string key_;
};

// Copies into the active scene (or under `parent`).
Ref<GameObject> instantiate(const GameObject& source, Transform* parent = nullptr);
Ref<GameObject> instantiate(const GameObject& source, Vec3 position, float rotation, Transform* parent = nullptr);
Ref<GameObject> instantiate(const Template& t, Transform* parent = nullptr);
Ref<GameObject> instantiate(const Template& t, Vec3 position, float rotation, Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
T* instantiate(const T& component, Transform* parent = nullptr) {
  const GameObject& src = component.gameObject();
  auto copy = instantiate(src, parent);
  // Same position in the copied object's component list.
  const auto& comps = src.components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &component) return dynamic_cast<T*>(copy->components()[i].get());
  return nullptr;
}

}  // namespace engine
