#pragma once
// Finding and calling the components that implement a handler interface.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// The nearest object, from `start` up through its parents, with an active and enabled component
// implementing H; null when none.
template <class H>
GameObject* findHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent()) {
    if (!o->alive()) return nullptr;
    for (auto& c : o->components())
      if (c->alive() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

// Calls `fn` on every active and enabled H of `target`, taken before the first call so that a
// handler destroying or adding components does not disturb the others. True when any ran.
template <class H>
bool sendTo(GameObject* target, const std::function<void(H&)>& fn) {
  if (!target || !target->alive()) return false;
  std::vector<Ref<Component>> found;
  for (auto& c : target->components())
    if (c->alive() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) found.emplace_back(c.get());
  bool any = false;
  for (auto& r : found)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
      fn(*dynamic_cast<H*>(c));
      any = true;
    }
  return any;
}

// sendTo the nearest handler above `start`; returns the object that took it.
template <class H>
GameObject* sendUp(GameObject* start, const std::function<void(H&)>& fn) {
  GameObject* o = findHandler<H>(start);
  if (o) sendTo<H>(o, fn);
  return o;
}

}  // namespace engine
