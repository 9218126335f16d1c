/*
 * Subscribes to the skeleton's events on start, passes on the one whose name equals eventAttack,
 * and unsubscribes when disabled.
 */
#include "level/enemies/enemy_handle_event.h"

#include "engine/core/game_object.h"

VG_REGISTER_COMPONENT(EnemyHandleEvent);

void EnemyHandleEvent::visit(engine::FieldVisitor& v) { engine::field(v, "eventAttack", eventAttack); }

void EnemyHandleEvent::start() {
  _skeletonAnimation = gameObject().getComponent<engine::SceneSkeleton>();
  // The _listening test prevents a second subscription, which would invoke actionAttack twice per
  // event.
  if (!_skeletonAnimation || !_skeletonAnimation->valid() || _listening) return;
  _token = _skeletonAnimation->state().onEvent.subscribe(
      *this, [this](const engine::TrackEntry&, const engine::EventKey& e) {
        if (!eventAttack.empty() && e.name == eventAttack) actionAttack.invoke();
      });
  _listening = true;
}

void EnemyHandleEvent::onDisable() {
  // The skeleton may already be gone, so its state is touched only while valid.
  if (_listening && _skeletonAnimation && _skeletonAnimation->valid())
    _skeletonAnimation->state().onEvent.unsubscribe(_token);
  _listening = false;
}
