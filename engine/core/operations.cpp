/*
 * Calls one operation across a component list, testing each reference and its enabled flag just
 * before the call, so a component disabled by an earlier operation is skipped.
 */
#include "engine/core/operations.h"

#include "engine/core/game_object.h"

namespace engine {

std::size_t sendOperation(GameObject& target, std::string_view name) {
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(target.components().size());
  for (auto& c : target.components()) snapshot.emplace_back(c.get());
  std::size_t ran = 0;
  for (auto& ref : snapshot) {
    Component* c = ref.get();
    if (!c || !c->enabled()) continue;
    if (c->invokeOperation(name)) ++ran;
  }
  return ran;
}

}  // namespace engine
