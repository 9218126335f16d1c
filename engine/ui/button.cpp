/*
 * Raises onClick from a pointer click or from the operation named "click". Both go through
 * click(), so the active and interactable check covers both; names not handled here pass to
 * Selectable.
 */
#include "engine/ui/button.h"

#include "engine/core/operations.h"

namespace engine {

VG_REGISTER_COMPONENT(Button);

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::visit(FieldVisitor& v) {
  Selectable::visit(v);
  field(v, "onClick", onClick.persistentCalls());
}

bool Button::invokeOperation(std::string_view name) {
  static const OperationTable<Button> ops{{"click", &Button::click}};
  return ops.invoke(*this, name) || Selectable::invokeOperation(name);
}

}  // namespace engine
