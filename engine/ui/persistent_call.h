#pragma once
// A listener authored in a template: "call operation X of component Y on object Z". It is carried
// by the widget's event, copied and remapped on instantiate like any other field, and run
// through the component's named operations (Component::invokeOperation).
//   "onClick": [{"target": {"ref": "menu"}, "component": "MenuController", "operation": "OnStart"}]
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // type name; empty: the first component that has the operation
  std::string operation;

  // Runs the operation; false (with a warning naming the call) when the target is gone or has no
  // such component or operation.
  bool invoke() const;
  void visit(FieldVisitor& v);
};

}  // namespace engine
