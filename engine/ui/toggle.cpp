/*
 * Clicks, the "flip" operation and setIsOn share one path that stores the state, switches the
 * graphic and then notifies.
 */
#include "engine/ui/toggle.h"

#include "engine/core/operations.h"

namespace engine {

VG_REGISTER_COMPONENT(Toggle);

void Toggle::setIsOn(bool on) {
  // An unchanged state sends no event, so a listener that sets the same state again does not
  // recurse.
  if (on == isOn_) return;
  isOn_ = on;
  showState();
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showState();
}

void Toggle::showState() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  flip();
}

void Toggle::visit(FieldVisitor& v) {
  Selectable::visit(v);
  field(v, "isOn", isOn_);
  field(v, "graphic", graphic);
  field(v, "onValueChanged", onValueChanged.persistentCalls());
}

void Toggle::onEnable() {
  Selectable::onEnable();
  showState();
}

bool Toggle::invokeOperation(std::string_view name) {
  static const OperationTable<Toggle> ops{{"flip", &Toggle::flip}};
  // Names this table does not handle go on to Selectable.
  return ops.invoke(*this, name) || Selectable::invokeOperation(name);
}

}  // namespace engine
