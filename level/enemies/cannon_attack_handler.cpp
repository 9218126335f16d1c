/*
 * Turns skeleton events into calls of two replaceable callbacks, chosen by the event's name.
 */
#include "level/enemies/cannon_attack_handler.h"

#include "engine/core/game_object.h"

VG_REGISTER_COMPONENT(CannonAttackHandler);

void CannonAttackHandler::visit(engine::FieldVisitor& v) {
  engine::field(v, "onBullet", onBullet);
  engine::field(v, "endAttack", endAttack);
}

void CannonAttackHandler::awake() { _skeleton = gameObject().getComponent<engine::SceneSkeleton>(); }

void CannonAttackHandler::start() {
  // The flag keeps a repeated start from subscribing twice, which would run each action twice per
  // event.
  if (_listening || !_skeleton || !_skeleton->valid()) return;
  _listening = true;
  _skeleton->state().onEvent.subscribe(*this, [this](const engine::TrackEntry&, const engine::EventKey& e) {
    // The callbacks are tested when the event arrives, so they may be set after start.
    if (e.name == onBullet && onBulletAction)
      onBulletAction();
    else if (e.name == endAttack && endAttackAction)
      endAttackAction();
  });
}
