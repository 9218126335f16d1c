/*
 * Owns the loaded scenes and a queue of load and unload requests. The async calls just queue an
 * operation; step() carries it out, reading a load's data in one step and activating it in a later
 * one. Scenes are held by pointer, so references to them survive growth of the list. Whatever
 * removes the active scene must also choose a new one, because activeScene() dereferences active_
 * unchecked.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_asset.h"
#include "engine/core/template.h"
#include "engine/core/template_io.h"

namespace engine {

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (r->alive()) out.push_back(r.get());
  return out;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // The persistent scene stays out of scenes_, so name lookups and single loads pass it by. Its
  // handle of -1 cannot clash with the others, which count up from 1.
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->handle_ = -1;
  persistent_->loaded_ = true;
  active_ = &createScene("Untitled");
}

SceneManager::~SceneManager() {
  for (auto& s : scenes_) unload(*s);
  auto roots = persistent_->rootObjects();
  for (auto* r : roots) engine_.destroyNow(*r);
  engine_.processDestroys();
}

Scene& SceneManager::createScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->handle_ = nextHandle_++;
  s->loaded_ = true;
  scenes_.push_back(std::move(s));
  return *scenes_.back();
}

Scene& SceneManager::activeScene() { return *active_; }
void SceneManager::setActiveScene(Scene& s) { active_ = &s; }

// Scenes may share a name after additive loads; the one created first is returned.
Scene* SceneManager::sceneByName(std::string_view name) {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

bool SceneManager::hasScene(std::string_view name) const {
  auto& list = engine_.settings().scenes;
  return std::find(list.begin(), list.end(), name) != list.end() ||
         std::filesystem::exists(engine_.assetRoot() / "scenes" / (std::string(name) + ".json"));
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = std::string(name);
  op->mode_ = mode;
  ops_.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::unloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = std::string(name);
  op->unload_ = true;
  ops_.push_back(op);
  return op;
}

void SceneManager::unload(Scene& s) {
  // The roots are listed first, so the loop does not depend on what destroyNow() does to roots_.
  auto roots = s.rootObjects();
  for (auto* r : roots) engine_.destroyNow(*r);
  s.loaded_ = false;
}

void SceneManager::step() {
  // Operations advance in request order; only the first unfinished one may activate this frame.
  auto ops = ops_;
  bool activatedOne = false;
  // The loop runs over a copy because event handlers may queue further operations; those are first
  // looked at in the next step.
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->unload_) {
      Scene* s = sceneByName(op->name_);
      if (s) {
        unload(*s);
        // Handlers run before the scene is erased, so the reference they receive is still valid.
        sceneUnloaded.invoke(*s);
        if (active_ == s) active_ = nullptr;
        std::erase_if(scenes_, [&](auto& p) { return p.get() == s; });
        // With A active and B also loaded, unloading A makes B active; unloading the last scene
        // creates an empty one.
        if (!active_) active_ = scenes_.empty() ? &createScene("Untitled") : scenes_.front().get();
      } else {
        op->error_ = "no loaded scene named \"" + op->name_ + "\"";
        log::error("unload: {}", op->error_);
      }
      op->progress_ = 1;
      op->done_ = true;
      op->completed.invoke(*op);
      continue;
    }
    if (!op->dataReady_) {
      std::string err;
      auto data = engine_.assets().loadPath<SceneAsset>("scenes/" + op->name_ + ".json", &err);
      if (!data) {
        op->error_ = "scene \"" + op->name_ + "\": " + err;
        log::error("{}", op->error_);
        // A failed load is done with its progress still at 0, so callers need error() to tell it
        // from success. Later operations still advance.
        op->done_ = true;
        op->completed.invoke(*op);
        continue;
      }
      op->data_ = data;
      op->dataReady_ = true;
      op->progress_ = 0.9f;
      continue;  // activation comes at the earliest on the next frame
    }
    // Two unheld loads requested together are both read in step 1; the first is activated in step
    // 2 and the second in step 3.
    if (op->allowActivation_ && !activatedOne) {
      activatedOne = true;
      activate(*op);
    }
    if (!op->allowActivation_) break;  // a held load holds the ones after it too
  }
  std::erase_if(ops_, [](auto& op) { return op->done_; });
}

void SceneManager::activate(SceneLoadOperation& op) {
  // The cast holds because step() fills data_ from loadPath<SceneAsset> before it calls
  // activate().
  auto asset = std::static_pointer_cast<SceneAsset>(op.data_);
  if (op.mode_ == LoadSceneMode::Single) {
    // Moving the list out first means a scene created by a sceneUnloaded handler lands in the new
    // scenes_ and is not unloaded by this loop.
    auto old = std::move(scenes_);
    scenes_.clear();
    active_ = nullptr;
    for (auto& s : old) {
      unload(*s);
      sceneUnloaded.invoke(*s);
    }
    // Runs while `old` still owns the unloaded scenes, which are freed at the end of this block.
    engine_.processDestroys();
  }
  Scene& scene = createScene(op.name_);
  // An additive load leaves the active scene as it is, unless there is none.
  if (op.mode_ == LoadSceneMode::Single || !active_) active_ = &scene;
  // Every root exists before any of them wakes, so awake can find its neighbours.
  std::vector<const GameObject*> srcs;
  for (auto& t : asset->roots) srcs.push_back(&t->root());
  std::vector<GameObject*> roots;
  for (auto& copy : Instantiator::copyMany(srcs)) {
    // These pointers are kept apart from scene.roots_, so the waking loop below does not iterate a
    // vector that woken objects could change.
    roots.push_back(copy.get());
    copy->setSceneRecursive(&scene, false);
    scene.roots_.push_back(std::move(copy));
  }
  for (auto* r : roots) GameObject::bringToLife(*r);
  op.progress_ = 1;
  // Set before the events fire, so handlers see the operation as finished; `completed` comes
  // before sceneLoaded.
  op.done_ = true;
  op.completed.invoke(op);
  sceneLoaded.invoke(scene, op.mode_);
}

}  // namespace engine
