#pragma once
// The engine context: scenes, objects, time and the frame loop. One Engine exists at a time
// (tests make one per case); `Engine::current()` reaches it from anywhere on the main thread.
//
// Frame order of `step(dt)` (docs/frame-order.md):
//   pending starts -> fixed steps (0.02 s accumulator: fixedUpdate, FixedUpdate systems, physics,
//   contact dispatch, next-physics-step routines) -> input -> pending starts -> update ->
//   routines, async resumptions, main-thread dispatcher, timers, Update systems (per-frame
//   streams) -> late update -> end of frame -> visibility -> render -> destroys.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/routine.h"

namespace engine {

class SceneManager;
class AssetManager;
class Dispatcher;
class TimerService;
class AsyncScheduler;

enum class FramePhase {
  FixedUpdate,      // after every component's fixedUpdate, before the physics step
  PhysicsStep,      // the physics world steps and transforms follow bodies
  PhysicsContacts,  // buffered contacts are dispatched
  AfterFixedStep,   // per-step streams
  Input,
  Update,  // after update, routines, async resumptions and the dispatcher
  LateUpdate,
  EndOfFrame,
  Visibility,
  Render,
};

// A back-end or runner that the frame loop calls in its phases (physics world, renderer, input,
// reactive runners). Systems with a lower order run first within a phase.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void onPhase(FramePhase phase, Engine& engine) = 0;
  virtual int order() const { return 0; }
};

struct EngineOptions {
  std::filesystem::path assetRoot;  // empty: VELGARD_ASSETS, else the build's asset folder
  bool loadProjectSettings = true;  // read assetRoot/project.json
  ProjectSettings settings;         // used when loadProjectSettings is false
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();
  // The asset folder when none is given: $VELGARD_ASSETS, else the build's assets folder.
  static std::filesystem::path defaultAssetRoot();

  // One frame with an explicit unscaled frame time in seconds.
  void step(float dt);
  // Steps `frames` frames of `dt` each.
  void run(int frames, float dt = 1.f / 60.f);

  // Time (scaled by timeScale, which may be 0).
  float time() const { return time_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  float unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return settings_.fixedStep; }
  float fixedTime() const { return fixedTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::uint64_t frameCount() const { return frameCount_; }
  // Real seconds since the engine started (sum of unscaled frame times).
  float realtimeSinceStartup() const { return unscaledTime_; }
  bool inFixedStep() const { return inFixedStep_; }
  FramePhase phase() const { return phase_; }

  WallClock& clock() const { return *clock_; }
  void setClock(std::shared_ptr<WallClock> c) { clock_ = std::move(c); }

  const ProjectSettings& settings() const { return settings_; }
  ProjectSettings& settings() { return settings_; }
  const std::filesystem::path& assetRoot() const { return assetRoot_; }

  SceneManager& scenes() { return *scenes_; }
  AssetManager& assets() { return *assets_; }
  RoutineRunner& routines() { return *routines_; }
  Dispatcher& dispatcher() { return *dispatcher_; }
  // For other threads: empty once the engine is gone.
  std::weak_ptr<Dispatcher> dispatcherHandle() const { return dispatcher_; }
  TimerService& timers() { return *timers_; }
  AsyncScheduler& async() { return *async_; }

  void addSystem(std::shared_ptr<FrameSystem> system);
  void removeSystem(FrameSystem& system);
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T, class... A>
  T& ensureSystem(A&&... args) {
    if (auto* t = system<T>()) return *t;
    auto s = std::make_shared<T>(std::forward<A>(args)...);
    T& ref = *s;
    addSystem(std::move(s));
    return ref;
  }

  // Application events delivered to every live component.
  void sendPause(bool paused);
  void sendFocus(bool focused);
  void sendQuit();

  // Component bookkeeping used by GameObject; not for game code.
  void registerComponent(Component& c);
  void queueStart(Component& c);
  void queueDestroy(Object& o, float delay);
  void destroyNow(Object& o);

  // Components in creation order (live ones; may contain dead entries until the frame ends).
  template <class Fn>
  void forEachComponent(Fn&& fn) const {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
      Component* c = components_[i];
      if (c && c->alive()) fn(*c);
    }
  }

 private:
  void runPendingStarts();
  void runPhase(FramePhase p);
  template <class Fn>
  void callBehaviours(const std::vector<Component*>& list, Fn&& fn);
  void processDestroys();
  void compact();
  void markTreeDead(GameObject& root);
  void sendDestroyCallbacks(GameObject& root);

 public:
  void makePersistent(GameObject& o);

 private:

  EngineOptions options_;
  ProjectSettings settings_;
  std::filesystem::path assetRoot_;
  std::shared_ptr<WallClock> clock_;
  std::unique_ptr<RoutineRunner> routines_;
  std::shared_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<TimerService> timers_;
  std::unique_ptr<AsyncScheduler> async_;
  std::unique_ptr<AssetManager> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::shared_ptr<FrameSystem>> systems_;

  std::vector<Component*> components_;
  // The components whose class overrides each per-frame callback, in creation order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Ref<Component>> pendingStarts_;
  struct DelayedDestroy {
    std::shared_ptr<const Life> life;
    Object* object;
    float at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;

  float time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0, fixedTime_ = 0;
  float fixedAccumulator_ = 0, timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  FramePhase phase_ = FramePhase::Update;
  bool dirtyComponents_ = false;
};

// Static time accessors for game code.
struct Time {
  static float time() { return Engine::current().time(); }
  static float deltaTime() { return Engine::current().deltaTime(); }
  static float unscaledTime() { return Engine::current().unscaledTime(); }
  static float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
  static float fixedDeltaTime() { return Engine::current().fixedDeltaTime(); }
  static float timeScale() { return Engine::current().timeScale(); }
  static void setTimeScale(float s) { Engine::current().setTimeScale(s); }
  static std::uint64_t frameCount() { return Engine::current().frameCount(); }
  static float realtimeSinceStartup() { return Engine::current().realtimeSinceStartup(); }
};

// Destroys at the end of the frame (or after `delay` seconds of scaled time).
void destroy(Object& o, float delay = 0);
void destroy(const Ref<GameObject>& o, float delay = 0);
// Destroys at once: callbacks run now, handles empty now; memory is reclaimed at the frame's end.
void destroyImmediate(Object& o);
// Keeps a root object (or the root of the object) alive across single scene loads.
void dontDestroyOnLoad(GameObject& o);

// The first active, enabled component of type T over all loaded scenes (creation order).
template <class T>
T* findObjectOfType() {
  T* found = nullptr;
  Engine::current().forEachComponent([&](Component& c) {
    if (found) return;
    if (auto* t = dynamic_cast<T*>(&c))
      if (c.gameObject().activeInHierarchy() && !c.gameObject().isTemplate()) found = t;
  });
  return found;
}
template <class T>
std::vector<T*> findObjectsOfType() {
  std::vector<T*> out;
  Engine::current().forEachComponent([&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c))
      if (c.gameObject().activeInHierarchy() && !c.gameObject().isTemplate()) out.push_back(t);
  });
  return out;
}

}  // namespace engine
