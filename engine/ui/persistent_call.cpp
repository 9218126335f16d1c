/*
 * Runs an authored listener by finding components on the target by type name and offering each the
 * named operation until one accepts. A failure is logged and returned as false.
 */
#include "engine/ui/persistent_call.h"

#include "engine/core/log.h"

namespace engine {

bool PersistentCall::invoke() const {
  GameObject* go = target.get();
  if (!go) {
    log::warn("UI listener \"{}.{}\": its target object is gone", component, operation);
    return false;
  }
  // The components are taken first: an operation may add or remove components.
  std::vector<Ref<Component>> candidates;
  for (auto& c : go->components())
    if (c->alive() && (component.empty() || c->typeName() == component)) candidates.emplace_back(c.get());
  // References are resolved again here, because a call made earlier in the loop may have destroyed
  // a later candidate.
  for (auto& r : candidates)
    if (Component* c = r.get(); c && c->invokeOperation(operation)) return true;
  log::warn("UI listener on \"{}\": no operation \"{}\" on {}", go->name(), operation,
            component.empty() ? std::string("any component") : component);
  return false;
}

void PersistentCall::visit(FieldVisitor& v) {
  field(v, "target", target);
  field(v, "component", component);
  field(v, "operation", operation);
}

}  // namespace engine
