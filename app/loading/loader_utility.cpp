/*
 * Passes scene loads and unloads to the current engine's scene service and ties handlers to its
 * sceneLoaded event. Calls by list position are first turned into a scene name by sceneAt and then
 * take the same path as calls by name. The token RegisterOnLoaded returns is what
 * UnRegisterOnLoaded needs to drop that handler.
 */
#include "app/loading/loader_utility.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/errors.h"

namespace Forgeline::Loading {
namespace {
const std::string& sceneAt(int index) {
  const auto& list = engine::Engine::current().settings().scenes;
  // With three scenes, 0 to 2 pass while -1 and 3 throw.
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw engine::ArgumentOutOfRangeError("Scene index is outside the project's scene list.", "scene",
                                          std::to_string(index));
  return list[static_cast<std::size_t>(index)];
}
}  // namespace

std::shared_ptr<engine::SceneLoadOperation> LoaderUtility::LoadAsync(std::string_view scene,
                                                                     engine::LoadSceneMode mode) {
  return engine::Engine::current().scenes().loadSceneAsync(scene, mode);
}

std::shared_ptr<engine::SceneLoadOperation> LoaderUtility::LoadAsync(int scene, engine::LoadSceneMode mode) {
  return LoadAsync(sceneAt(scene), mode);
}

std::shared_ptr<engine::SceneLoadOperation> LoaderUtility::UnloadAsync(std::string_view scene) {
  return engine::Engine::current().scenes().unloadSceneAsync(scene);
}

std::shared_ptr<engine::SceneLoadOperation> LoaderUtility::UnloadAsync(int scene) { return UnloadAsync(sceneAt(scene)); }

engine::EventToken LoaderUtility::RegisterOnLoaded(const SceneLoadedHandler& handler) {
  if (!handler) return 0;
  auto& event = engine::Engine::current().scenes().sceneLoaded;
  // A handler bound to an owner that has died must stop here; otherwise it would reach the
  // ownerless subscription below.
  if (handler.owner.lifeToken()) {
    engine::Object* owner = handler.owner.get();
    if (!owner) return 0;
    return event.subscribe(*owner, handler.fn);
  }
  return event.subscribe(handler.fn);
}

void LoaderUtility::UnRegisterOnLoaded(engine::EventToken token) {
  engine::Engine::current().scenes().sceneLoaded.unsubscribe(token);
}

}  // namespace Forgeline::Loading
