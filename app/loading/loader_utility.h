#pragma once
// Thin wrappers of the engine's scene calls for the loader.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace Forgeline::Loading {

// A scene-loaded handler. Bound to an owner, it is called only while that owner lives and is
// dropped once the owner is destroyed; without one it stays for the run.
struct SceneLoadedHandler {
  engine::Ref<engine::Object> owner;
  std::function<void(engine::Scene&, engine::LoadSceneMode)> fn;

  SceneLoadedHandler() = default;
  SceneLoadedHandler(std::nullptr_t) {}
  explicit SceneLoadedHandler(std::function<void(engine::Scene&, engine::LoadSceneMode)> f) : fn(std::move(f)) {}
  SceneLoadedHandler(engine::Object& o, std::function<void(engine::Scene&, engine::LoadSceneMode)> f)
      : owner(&o), fn(std::move(f)) {}
  explicit operator bool() const { return static_cast<bool>(fn); }
};

class LoaderUtility {
 public:
  static std::shared_ptr<engine::SceneLoadOperation> LoadAsync(std::string_view scene, engine::LoadSceneMode mode);
  // By position in the project's scene list; throws ArgumentOutOfRangeError outside it.
  static std::shared_ptr<engine::SceneLoadOperation> LoadAsync(int scene, engine::LoadSceneMode mode);
  static std::shared_ptr<engine::SceneLoadOperation> UnloadAsync(std::string_view scene);
  static std::shared_ptr<engine::SceneLoadOperation> UnloadAsync(int scene);
  // 0 (nothing registered) for an empty handler or one whose owner is already gone.
  static engine::EventToken RegisterOnLoaded(const SceneLoadedHandler& handler);
  static void UnRegisterOnLoaded(engine::EventToken token);
};

}  // namespace Forgeline::Loading
