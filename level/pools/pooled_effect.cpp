#include "level/pools/pooled_effect.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/timer_service.h"
#include "engine/render/particle_system.h"

VG_REGISTER_COMPONENT(PooledEffect);

void PooledEffect::onEnable() {
  if (auto* p = gameObject().getComponent<engine::ParticleSystem>()) {
    p->clear();
    p->play();
  }
  engine::Ref<engine::GameObject> self(gameObject());
  engine::Engine::current().timers().after(*this, lifetime, [self] {
    if (self) self->setActive(false);
  });
}

// Returned early (ClearAllPool), the effect drops its pending switch-off so that its next run
// keeps its full lifetime.
void PooledEffect::onDisable() { engine::Engine::current().timers().cancelAllOf(*this); }
