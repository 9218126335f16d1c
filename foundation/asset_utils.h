#pragma once
// AssetUtils: every object of a type the engine holds in its scenes, inactive ones and those kept
// across scene loads included. Templates in the asset cache are not reached (the cache is not
// enumerable), so at run time the answer is the scene objects.
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace AssetUtils {

template <class T>
std::vector<T*> FindAllAssets() {
  static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>,
                "scene objects or components");
  std::vector<T*> out;
  auto collect = [&](engine::GameObject& o) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      out.push_back(&o);
    else
      for (T* c : o.getComponents<T>()) out.push_back(c);
    return true;
  };
  auto& scenes = engine::Engine::current().scenes();
  std::vector<engine::Scene*> all = scenes.loadedScenes();
  all.push_back(&scenes.persistentScene());
  for (engine::Scene* s : all)
    for (engine::GameObject* root : s->rootObjects()) root->walk(collect);
  return out;
}

// The T components on each object FindAllAssets finds, object by object (on the object itself).
template <class T>
std::vector<T*> FindAllAssetComponents() {
  std::vector<T*> out;
  for (engine::GameObject* o : FindAllAssets<engine::GameObject>())
    for (T* c : o->getComponents<T>()) out.push_back(c);
  return out;
}

// Editor bookkeeping; nothing to do at run time.
template <class O>
void SetDirty(const O&) {}

}  // namespace AssetUtils
