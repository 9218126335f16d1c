/*
 * Turns changes of a component's enabled flag into paired callbacks and hands its routines to the
 * current engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is kept even when no callback may run yet. Below, enabledCalled_ changes before the
  // callback runs, so a nested setEnabled sees the new state and does not deliver the same
  // callback twice.
  if (!owner_ || !owner_->live() || !owner_->activeInHierarchy() || !awoken_) return;
  if (on && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
    Engine::current().queueStart(*this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

RoutineHandle Component::startRoutine(Routine routine) {
  return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { Engine::current().routines().stop(handle); }

void Component::stopAllRoutines() { Engine::current().routines().stopAllOf(*this); }

}  // namespace engine
