#pragma once
// Singleton<T>: base of the long-lived managers. Instance finds a live T on first use and again
// whenever the cached one has been destroyed, and never creates one. A copy marked dontDestroy
// checks itself at creation: the instance survives scene loads, any other copy removes its own
// component (its object, other components and children stay). Copies without the flag are
// neither checked nor removed. Main thread only.
//
// Every copy registers itself when it is made and leaves when it is reclaimed, so a read of
// Instance looks only at the copies of T (in creation order, the engine's search order), never at
// every component of the scene: a manager asked for each frame while none exists costs nothing.
#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // Authored on the scene object; false by default.
  bool dontDestroy = false;

  Singleton() { copies().push_back(this); }
  ~Singleton() override { std::erase(copies(), this); }

  // The live manager, or null while no active copy exists (each read looks again then).
  static T* Instance() {
    if (!instance) instance = firstActiveCopy();
    return instance.get();
  }

  // True when this copy is the instance; otherwise removes this component at once and answers
  // false, so a duplicate never starts or updates.
  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    engine::destroyImmediate(*this);
    return false;
  }

  void visit(engine::FieldVisitor& v) override { engine::field(v, "dontDestroy", dontDestroy); }

  // The creation hook; a subclass that replaces it keeps the same test.
  void awake() override {
    if (dontDestroy && CheckInstance()) engine::dontDestroyOnLoad(gameObject());
  }

 protected:
  static inline engine::Ref<T> instance;

 private:
  // Copies of T alive in memory, in the order they were made (templates' copies included).
  static std::vector<Singleton*>& copies() {
    static std::vector<Singleton*> list;
    return list;
  }
  // As engine::findObjectOfType<T>: live, on an active object, not inside a template.
  static T* firstActiveCopy() {
    for (Singleton* c : copies())
      if (c->alive() && c->gameObject().activeInHierarchy() && !c->gameObject().isTemplate())
        return static_cast<T*>(c);
    return nullptr;
  }
};
