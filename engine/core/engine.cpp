/*
 * Runs the frame loop and the life cycle of components, from start to deferred destruction. `step`
 * advances the clocks, then passes control in a fixed order to component callbacks, systems,
 * routines and services, and ends with `processDestroys`. The callback lists hold raw pointers, so
 * destruction has two stages: `destroyNow` runs callbacks, marks objects dead and moves their
 * ownership to `graveyard_`, and memory goes only after `compact` has dropped those pointers.
 * `g_current` gives the free functions at the bottom their engine.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/assets.h"
#include "engine/core/dispatcher.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/core/timer_service.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Caps one frame's advance before time scaling: a 2 s hitch at scale 1 moves `time_` by 1/3 s,
// which is at most 17 fixed steps of 0.02 s. Unscaled time still gets the full 2 s.
constexpr float kMaximumDeltaTime = 1.f / 3.f;

}  // namespace

std::filesystem::path Engine::defaultAssetRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("VELGARD_ASSETS"); env && *env) return env;
#ifdef VELGARD_ASSET_DIR
  return VELGARD_ASSET_DIR;
#else
  return "assets";
#endif
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Must come before the assignment: a throw here leaves the running engine registered, since the
  // destructor does not run for a failed constructor.
  if (g_current) throw InvalidOperationError("Only one engine may exist at a time.");
  g_current = this;
  assetRoot_ = options_.assetRoot.empty() ? defaultAssetRoot() : options_.assetRoot;
  settings_ = options_.settings;
  if (options_.loadProjectSettings) {
    auto file = assetRoot_ / "project.json";
    if (std::filesystem::exists(file)) {
      // A failed load is logged and leaves the settings from the options in place, as a missing
      // file does.
      try {
        settings_ = ProjectSettings::load(file);
      } catch (const std::exception& e) {
        log::error("{}", e.what());
      }
    } else {
      log::warn("no project settings at {}; using defaults", file.string());
    }
  }
  clock_ = std::make_shared<SystemClock>();
  routines_ = std::make_unique<RoutineRunner>();
  dispatcher_ = std::make_shared<Dispatcher>();
  timers_ = std::make_unique<TimerService>();
  async_ = std::make_unique<AsyncScheduler>();
  assets_ = std::make_unique<AssetManager>(*this, assetRoot_);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  // Scene objects first (their callbacks may still reach systems), then everything else.
  scenes_.reset();
  // Handles destroys still queued after the scenes are gone, while routines and systems exist for
  // the callbacks to use.
  processDestroys();
  routines_->stopAll();
  async_.reset();
  systems_.clear();
  assets_.reset();
  graveyard_.clear();
  g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw InvalidOperationError("No engine is running.");
  return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

void Engine::addSystem(std::shared_ptr<FrameSystem> system) {
  systems_.push_back(std::move(system));
  // The stable sort keeps systems of equal order in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

void Engine::removeSystem(FrameSystem& system) {
  std::erase_if(systems_, [&](auto& s) { return s.get() == &system; });
}

void Engine::registerComponent(Component& c) {
  if (c.registered_) return;
  c.registered_ = true;
  components_.push_back(&c);
  unsigned callbacks = c.frameCallbacks();
  if (callbacks & Component::kFixedUpdate) fixedUpdaters_.push_back(&c);
  if (callbacks & Component::kUpdate) updaters_.push_back(&c);
  if (callbacks & Component::kLateUpdate) lateUpdaters_.push_back(&c);
}

void Engine::queueStart(Component& c) {
  // `startQueued_` is cleared when the entry is taken out, so a component skipped as inactive can
  // be queued again later.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

void Engine::runPendingStarts() {
  // Starts may create objects whose starts join this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a `queueStart` made from inside `start` is ignored.
    c->started_ = true;
    c->start();
  }
  pendingStarts_.clear();
}

template <class Fn>
void Engine::callBehaviours(const std::vector<Component*>& list, Fn&& fn) {
  // Components added during the pass wait for the next one (they have not started yet).
  std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Dead entries can be tested here because the graveyard holds their memory until the lists are
    // compacted.
    if (!c || !c->alive() || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    try {
      fn(*c);
    } catch (const std::exception& e) {
      log::error("{} on {}: {}", c->typeName(), c->owner_->name(), e.what());
    }
  }
}

void Engine::runPhase(FramePhase p) {
  phase_ = p;
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    // The copied pointer keeps a system alive while it removes itself in `onPhase`.
    auto keep = systems_[i];
    keep->onPhase(p, *this);
  }
}

void Engine::step(float dt) {
  if (dt < 0) dt = 0;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  unscaledTime_ += dt;
  deltaTime_ = std::min(dt, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;

  runPendingStarts();

  fixedAccumulator_ += deltaTime_;
  // A small epsilon keeps 0.02 s steps aligned with frame times that add up to exact multiples.
  while (fixedAccumulator_ + 1e-6f >= settings_.fixedStep && settings_.fixedStep > 0) {
    fixedAccumulator_ -= settings_.fixedStep;
    fixedTime_ += settings_.fixedStep;
    // While this is set, `deltaTime()` returns the fixed step, also for the starts run next.
    inFixedStep_ = true;
    runPendingStarts();
    // Set by hand because the component callbacks run before `runPhase` records the phase.
    phase_ = FramePhase::FixedUpdate;
    callBehaviours(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
    runPhase(FramePhase::FixedUpdate);
    runPhase(FramePhase::PhysicsStep);
    runPhase(FramePhase::PhysicsContacts);
    routines_->step(RoutineStage::FixedStep, time_, unscaledTime_, frameCount_);
    runPhase(FramePhase::AfterFixedStep);
    inFixedStep_ = false;
  }
  // The epsilon can let a step run slightly early: 0.0199995 minus 0.02 leaves a tiny negative
  // remainder, dropped here.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  runPhase(FramePhase::Input);

  // Components created in the fixed steps or by input must start now, or the update pass would
  // skip them.
  runPendingStarts();
  phase_ = FramePhase::Update;
  callBehaviours(updaters_, [](Component& c) { c.update(); });
  routines_->step(RoutineStage::Update, time_, unscaledTime_, frameCount_);
  scenes_->step();
  assets_->step();
  async_->step();
  dispatcher_->drain();
  timers_->step(time_, unscaledTime_);
  // `life` is shared and outlives the object, so it is checked before the pointer is used.
  // `destroy` only queues here; the object goes at the end of this same frame.
  for (auto& d : delayedDestroys_)
    if (d.life->alive && time_ >= d.at) {
      destroy(*d.object);
      d.object = nullptr;
    }
  std::erase_if(delayedDestroys_, [](auto& d) { return !d.object || !d.life->alive; });
  runPhase(FramePhase::Update);

  phase_ = FramePhase::LateUpdate;
  callBehaviours(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
  runPhase(FramePhase::LateUpdate);

  routines_->step(RoutineStage::EndOfFrame, time_, unscaledTime_, frameCount_);
  runPhase(FramePhase::EndOfFrame);
  runPhase(FramePhase::Visibility);
  runPhase(FramePhase::Render);

  // Objects queued for destruction stay alive through late update and render until this point.
  processDestroys();
}

void Engine::run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

void Engine::sendPause(bool paused) {
  forEachComponent([&](Component& c) {
    if (c.awoken_) c.onApplicationPause(paused);
  });
}
void Engine::sendFocus(bool focused) {
  forEachComponent([&](Component& c) {
    if (c.awoken_) c.onApplicationFocus(focused);
  });
}
void Engine::sendQuit() {
  forEachComponent([&](Component& c) {
    if (c.awoken_) c.onApplicationQuit();
  });
}

void Engine::queueDestroy(Object& o, float delay) {
  if (!o.alive()) return;
  if (delay > 0) {
    // Stores an absolute scaled time: a delay of 2.5 at time 10 falls due in the first frame that
    // reaches 12.5. At time scale 0 it does not come due.
    delayedDestroys_.push_back({o.life(), &o, time_ + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&o)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  }
  destroyQueue_.emplace_back(&o);
}

// Delivers onDisable to every enabled component, then onDestroy to every awoken one.
void Engine::sendDestroyCallbacks(GameObject& root) {
  // Weak handles, because a callback may destroy other components of the tree before their turn.
  std::vector<Ref<Component>> comps;
  root.walk([&](GameObject& o) {
    for (auto& c : o.components_)
      if (c->alive()) comps.emplace_back(c.get());
    return true;
  });
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    routines_->stopAllOf(*c);
    if (c->enabledCalled_) {
      // Cleared before the call, so a nested destroy cannot deliver `onDisable` twice.
      c->enabledCalled_ = false;
      c->onDisable();
    }
  }
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->awoken_) c->onDestroy();
}

void Engine::markTreeDead(GameObject& root) {
  root.walk([&](GameObject& obj) {
    for (auto& c : obj.components()) {
      // Stops routines again, since the destroy callbacks may have started new ones.
      routines_->stopAllOf(*c);
      c->enabledCalled_ = false;
      c->markDead();
    }
    obj.markDead();
    return true;
  });
}

void Engine::destroyNow(Object& o) {
  if (!o.alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(&o)) {
    if (go->live()) sendDestroyCallbacks(*go);
    // A callback may have destroyed this same object, in which case the nested call has already
    // finished the work.
    if (!go->alive()) return;
    markTreeDead(*go);
    if (auto self = go->detachSelf()) graveyard_.push_back(std::move(self));
    dirtyComponents_ = true;
    return;
  }
  if (auto* c = dynamic_cast<Component*>(&o)) {
    GameObject& owner = c->gameObject();
    if (owner.live() && c->awoken_) {
      routines_->stopAllOf(*c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      if (c->alive()) c->onDestroy();
    }
    if (!c->alive()) return;
    routines_->stopAllOf(*c);
    c->markDead();
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == c) {
        // Ownership moves out first, so erasing the slot does not free a component the callback
        // lists still point to.
        graveyard_.push_back(std::move(*it));
        list.erase(it);
        break;
      }
    }
    dirtyComponents_ = true;
  }
}

void Engine::processDestroys() {
  // Callbacks may queue further destroys; these form a new batch, repeated until none is left.
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : batch)
      if (Object* o = r.get()) destroyNow(*o);
  }
  // Must precede clearing the graveyard, because it reads `alive()` from objects the graveyard
  // owns.
  compact();
  graveyard_.clear();
}

void Engine::compact() {
  if (!dirtyComponents_) return;
  auto dead = [](Component* c) { return !c->alive(); };
  std::erase_if(components_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  dirtyComponents_ = false;
}

void destroy(Object& o, float delay) { Engine::current().queueDestroy(o, delay); }
void destroy(const Ref<GameObject>& o, float delay) {
  if (auto* g = o.get()) destroy(*g, delay);
}
void destroyImmediate(Object& o) { Engine::current().destroyNow(o); }

void dontDestroyOnLoad(GameObject& o) { Engine::current().makePersistent(o); }

void Engine::makePersistent(GameObject& o) {
  GameObject& root = o.transform().root().gameObject();
  if (!root.live()) return;
  Scene& persistent = scenes_->persistentScene();
  if (root.scene_ == &persistent) return;
  // Ownership leaves the old parent list here and passes to the persistent scene's roots below; an
  // object that yields no ownership is left where it is.
  auto self = root.detachSelf();
  if (!self) return;
  root.setSceneRecursive(&persistent, false);
  persistent.roots_.push_back(std::move(self));
}

}  // namespace engine
