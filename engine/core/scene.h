#pragma once
// Scenes: named sets of root objects, described as data under assets/scenes/, loaded
// asynchronously by name (single or additive) with activation that can be held back.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> rootObjects() const;
  std::size_t rootCount() const { return roots_.size(); }
  int handle() const { return handle_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class Instantiator;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress runs 0 -> 0.9 while the scene's data loads; with activation held it stays at 0.9 until
// released, then the scene activates and progress reaches 1.
class SceneLoadOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& sceneName() const { return name_; }
  // Non-empty when the scene could not be loaded (unknown name, bad data).
  const std::string& error() const { return error_; }
  Event<SceneLoadOperation&> completed;

 private:
  friend class SceneManager;
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  bool unload_ = false;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  bool dataReady_ = false;
  std::string error_;
  std::shared_ptr<void> data_;  // parsed scene description
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  Scene& activeScene();
  void setActiveScene(Scene& s);
  Scene* sceneByName(std::string_view name);
  std::vector<Scene*> loadedScenes();
  // The hidden scene that holds objects marked to survive scene loads.
  Scene& persistentScene() { return *persistent_; }
  bool hasScene(std::string_view name) const;

  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> unloadSceneAsync(std::string_view name);
  // Creates an empty loaded scene (tests, tools).
  Scene& createScene(std::string name);

  // Fires after a loaded scene has been activated (its objects awoken and enabled).
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // Frame hook: advances pending operations.
  void step();

 private:
  void activate(SceneLoadOperation& op);
  void unload(Scene& s);
  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<SceneLoadOperation>> ops_;
  int nextHandle_ = 1;
};

}  // namespace engine
