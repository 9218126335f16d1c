/*
 * Routes pointer events both to the base button and to press_, which holds the press state and
 * motion. start prepares the motions and records the resting scale of the animated object. Release
 * and click pass through checks in press_ first, and a refused event does not reach the base
 * button either.
 */
#include "ui/uni_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(UniButton);
VG_REGISTER_COMPONENT(UniButtonTMP);

engine::RectTransform* UniButton::AffectObject() const {
  if (!isAffectToSelf) return affectObject.get();
  engine::Graphic* g = targetGraphic.get();
  return g ? engine::RectTransform::of(g->gameObject()) : nullptr;
}

void UniButton::start() {
  engine::Button::start();
  press_.InitMotions();
  if (!press_.isMotion) return;
  if (auto* affect = AffectObject())
    press_.DefaultScale = affect->transform().localScale();
  else
    engine::log::warn("UniButton '{}': press motion on but nothing to animate", gameObject().name());
}

void UniButton::onPointerDown(const engine::PointerEvent& e) {
  engine::Button::onPointerDown(e);
  press_.Down(interactable(), AffectObject());
}

void UniButton::onPointerUp(const engine::PointerEvent& e) {
  if (!press_.BeginUp()) return;
  engine::Button::onPointerUp(e);
  press_.Up(interactable(), AffectObject());
}

void UniButton::onPointerExit(const engine::PointerEvent& e) {
  // The highlight follows the pointer out in any case; the press handling only once.
  engine::Button::onPointerExit(e);
  if (press_.IsRelease) return;
  // Set before onPointerUp, so that the release it plays already counts as prevented. A press that
  // is already released returns above and leaves the flag alone.
  press_.IsPrevent = true;
  onPointerUp(e);
}

void UniButton::onPointerClick(const engine::PointerEvent& e) {
  // A refused click stops here, so the base button's click handling does not run.
  if (!press_.ClickAllowed()) return;
  engine::Button::onPointerClick(e);
}

void UniButton::visit(engine::FieldVisitor& v) {
  engine::Button::visit(v);
  engine::field(v, "pivot", pivot);
  engine::field(v, "isAffectToSelf", isAffectToSelf);
  engine::field(v, "affectObject", affectObject);
  press_.visit(v);
}

void UniButtonTMP::visit(engine::FieldVisitor& v) {
  UniButton::visit(v);
  engine::field(v, "text", text);
}

}  // namespace Forgeline::UniUI
