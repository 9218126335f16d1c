/*
 * Builds and rearranges the object tree and runs the component callbacks that follow from it. An
 * object is owned by a single list, its parent's children or a scene's roots, while parent_ and
 * scene_ are plain back pointers that have to be updated with every move. Creation, reparenting
 * and setActive change the tree or flag first, then look at live and active state to choose
 * between bringToLife, activateSubtree and deactivateSubtree. Flags on each component record which
 * callbacks it has had, so the walks can be repeated.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() {
  // Children and components go with their owner; nothing is called back here.
  children_.clear();
  components_.clear();
}

std::unique_ptr<GameObject> GameObject::makeDetached(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

Ref<GameObject> GameObject::create(std::string name) {
  auto obj = makeDetached(std::move(name));
  GameObject& ref = *obj;
  Scene& s = Engine::current().scenes().activeScene();
  ref.setSceneRecursive(&s, false);
  s.roots_.push_back(std::move(obj));
  bringToLife(ref);
  return Ref<GameObject>(&ref);
}

Ref<GameObject> GameObject::create(std::string name, Transform& parent) {
  auto obj = makeDetached(std::move(name));
  GameObject& ref = *obj;
  GameObject& p = parent.gameObject();
  // Template status comes from the parent. Under a template live() is then false, and bringToLife
  // is skipped below.
  ref.setSceneRecursive(p.scene_, p.templateObject_);
  p.children_.push_back(std::move(obj));
  ref.parent_ = &p;
  if (ref.live()) bringToLife(ref);
  return Ref<GameObject>(&ref);
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer must be between 0 and 31.", "layer", std::to_string(layer));
  layer_ = layer;
  transform_.changed();  // back-ends refilter on the next sync
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

Scene* GameObject::scene() const { return templateObject_ ? nullptr : scene_; }
bool GameObject::isTemplate() const { return templateObject_; }

void GameObject::setSceneRecursive(Scene* s, bool isTemplate) {
  scene_ = s;
  templateObject_ = isTemplate;
  for (auto& c : children_) c->setSceneRecursive(s, isTemplate);
}

// Takes ownership. On a template or detached object the component is just stored, and bringToLife
// picks it up once the object is live.
Component& GameObject::addComponent(std::unique_ptr<Component> c) {
  if (!c) throw ArgumentNullError("Value cannot be null.", "component");
  Component& ref = *c;
  ref.owner_ = this;
  components_.push_back(std::move(c));
  if (live()) {
    Engine& e = Engine::current();
    e.registerComponent(ref);
    if (activeInHierarchy()) {
      // Set before the call, so an activation walk started from inside awake does not wake the
      // component twice.
      ref.awoken_ = true;
      ref.awake();
      // awake may have destroyed or disabled the component or switched the object off. It may also
      // have toggled setActive off and on, in which case the nested walk has already called
      // onEnable.
      if (ref.alive() && ref.enabled_ && activeInHierarchy() && !ref.enabledCalled_) {
        ref.enabledCalled_ = true;
        ref.onEnable();
        e.queueStart(ref);
      }
    }
  }
  return ref;
}

void GameObject::walk(const std::function<bool(GameObject&)>& fn) {
  if (!fn(*this)) return;
  // Index loop: callbacks may add children while walking.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->walk(fn);
}

// Components of inactive objects are registered too, but their awake waits until setActive reaches
// them. Registration covers the whole subtree before the first awake.
void GameObject::bringToLife(GameObject& root) {
  Engine& e = Engine::current();
  root.walk([&](GameObject& o) {
    for (auto& c : o.components_)
      if (!c->registered_) e.registerComponent(*c);
    return true;
  });
  if (root.activeInHierarchy()) root.activateSubtree();
}

void GameObject::activateSubtree() {
  Engine& e = Engine::current();
  // Awake and enable each object's components, parent before children, in component order.
  walk([&](GameObject& o) {
    if (!o.activeSelf_ || !o.alive()) return false;
    // Indexed because awake and onEnable may add components and reallocate the vector. The
    // reference c survives that, as each component has its own heap allocation.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (!c.alive()) continue;
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
      if (c.alive() && c.enabled_ && !c.enabledCalled_ && o.activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
        e.queueStart(c);
      }
    }
    // A callback may have switched off this object or an ancestor, and the descendants are then
    // skipped.
    return o.activeInHierarchy();
  });
}

// Descends into inactive children as well. Their enabledCalled_ is already false, so they get no
// second onDisable. awoken_ stays set, so a later activation repeats onEnable but not awake.
void GameObject::deactivateSubtree() {
  Engine& e = Engine::current();
  walk([&](GameObject& o) {
    if (!o.alive()) return false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      e.routines().stopAllOf(c);
      if (c.alive() && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
      }
    }
    return true;
  });
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (!live()) return;
  bool now = activeInHierarchy();
  // Switching on a child of an inactive parent leaves both values false, so the flag alone
  // changes. The parent's own activation reaches the child later.
  if (was == now) return;
  if (now)
    activateSubtree();
  else
    deactivateSubtree();
}

std::unique_ptr<GameObject> GameObject::detachSelf() {
  // A template root has neither a parent nor a scene list. The search then runs over its own
  // children, finds no match and returns null.
  auto& list = parent_ ? parent_->children_ : (scene_ && !templateObject_ ? scene_->roots_ : children_);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Moved out before the erase, which would otherwise destroy the object while its own method
      // is running.
      auto self = std::move(*it);
      list.erase(it);
      parent_ = nullptr;
      return self;
    }
  }
  return nullptr;
}

void GameObject::attachChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  child->setSceneRecursive(scene_, templateObject_);
  // With three children, index 1 inserts before the second, while 3 or the default -1 appends.
  if (index < 0 || index >= static_cast<int>(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::reparent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) throw InvalidOperationError("Cannot make an object a child of itself or of its descendants.");
  bool wasActive = activeInHierarchy();
  bool wasLive = live();
  // World placement is read before detaching, because it depends on the old parent chain.
  Vec3 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();
  Scene* oldScene = scene_;
  auto self = detachSelf();
  if (!self) return;
  if (newParent) {
    newParent->attachChild(std::move(self));
  } else {
    Scene* s = oldScene ? oldScene : &Engine::current().scenes().activeScene();
    setSceneRecursive(s, false);
    s->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    Transform* p = transform_.parent();
    transform_.localPosition_ = p ? p->inverseTransformPoint(worldPos) : worldPos;
    // A world rotation of 90 under a parent turned by 30 becomes a local 60.
    transform_.localRotation_ = p ? worldRot - p->rotation() : worldRot;
    if (p) {
      Vec3 ps = p->lossyScale();
      // World scale 6 under parent scale 2 gives 3. On an axis where the parent scale is 0, the
      // world value is kept instead of dividing.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      transform_.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      transform_.localScale_ = worldScale;
    }
  }
  transform_.changed();
  // An object coming out of a template may have unregistered components, so it needs bringToLife,
  // which also activates it.
  if (live() && !wasLive) {
    bringToLife(*this);
    return;
  }
  if (!live()) return;
  bool now = activeInHierarchy();
  if (now && !wasActive) activateSubtree();
  if (!now && wasActive) deactivateSubtree();
}

}  // namespace engine
