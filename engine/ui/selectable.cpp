/*
 * Turns pointer, selection and interactable flags into one visual state and fades the target
 * graphic to that state's color. The event handlers only change their flag and call applyState,
 * which derives the state through currentState and does nothing if it is already shown. update
 * repeats that call, so changes in the canvas groups above are picked up too.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

VG_REGISTER_COMPONENT(Selectable);

void ColorBlock::visit(FieldVisitor& v) {
  field(v, "normalColor", normalColor);
  field(v, "highlightedColor", highlightedColor);
  field(v, "pressedColor", pressedColor);
  field(v, "selectedColor", selectedColor);
  field(v, "disabledColor", disabledColor);
  field(v, "colorMultiplier", colorMultiplier);
  field(v, "fadeDuration", fadeDuration);
}

void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on && selected_) {
    // The system may be absent, and the selection may already have moved to another object, which
    // must keep it.
    if (auto* ui = Engine::current().system<UiSystem>(); ui && ui->selected() == &gameObject()) ui->setSelected(nullptr);
  }
  applyState(false);
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::stateOf(gameObject()).interactable; }

// The order of the tests is the priority: disabled beats pressed, then selected, then highlighted.
// A press dragged off the widget stops showing as pressed, but shows again if the pointer returns
// before release.
SelectionState Selectable::currentState() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::select() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // selected_ is not set here; it changes in onSelect.
  UiSystem::current().setSelected(&gameObject());
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (!isInteractable()) return;
  pointerDown_ = true;
  applyState(false);
}

// Clears the flag even when not interactable, so a widget disabled during a press does not stay
// pressed.
void Selectable::onPointerUp(const PointerEvent&) {
  pointerDown_ = false;
  applyState(false);
}

void Selectable::onPointerEnter(const PointerEvent&) {
  pointerInside_ = true;
  applyState(false);
}

void Selectable::onPointerExit(const PointerEvent&) {
  pointerInside_ = false;
  applyState(false);
}

void Selectable::onSelect() {
  selected_ = true;
  applyState(false);
}

void Selectable::onDeselect() {
  selected_ = false;
  applyState(false);
}

void Selectable::applyState(bool instant) {
  SelectionState s = currentState();
  // An instant call gets past this test and applies the color again. Otherwise a graphic or color
  // changed while the state stays the same shows only at the next state change.
  if (shownValid_ && s == shown_ && !instant) return;
  shown_ = s;
  shownValid_ = true;
  Graphic* g = targetGraphic.get();
  if (!g || transition != SelectableTransition::ColorTint) return;
  Color c;
  switch (s) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // The multiplier scales alpha as well: 1.5 turns an alpha of 0.5 into 0.75.
  c = {c.r * m, c.g * m, c.b * m, c.a * m};
  g->crossFadeColor(c, instant ? 0 : colors.fadeDuration);
}

void Selectable::visit(FieldVisitor& v) {
  field(v, "interactable", interactable_);
  field(v, "transition", transition);
  field(v, "colors", colors);
  field(v, "targetGraphic", targetGraphic);
}

void Selectable::awake() {
  // A graphic that is already assigned is kept.
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::onEnable() { applyState(true); }

void Selectable::onDisable() {
  pointerDown_ = pointerInside_ = false;
  if (selected_) {
    if (auto* ui = Engine::current().system<UiSystem>(); ui && ui->selected() == &gameObject()) ui->setSelected(nullptr);
    selected_ = false;
  }
  // With the pointer and selection flags cleared, only the normal or disabled color can result,
  // and it is set without a fade.
  applyState(true);
}

// Canvas groups above can change interactability without telling the widget.
void Selectable::update() { applyState(false); }

}  // namespace engine
