/*
 * Gives the ice kind its punch sound and decides which hazard tags kill it.
 */
#include "level/enemies/enemy_ice.h"

#include "app/sound/sound_manager.h"

VG_REGISTER_COMPONENT(EnemyIce);

void EnemyIce::InitSoundAttack() {
  if (auto* sound = SoundManager::Instance()) attackAudio = sound->punch;
}

bool EnemyIce::HazardCause(const engine::GameObject& o, EDieReason& cause, bool& lavaExtras) const {
  lavaExtras = false;
  if (o.compareTag("Ice")) return false;
  if (o.compareTag("Trap_Lava")) {
    cause = EDieReason::Fire;
    return true;
  }
  // Written before the tags are tested, so cause means something only when the result is true.
  cause = EDieReason::Normal;
  return o.compareTag("Trap_Other") || o.compareTag("Trap_Gas") || o.compareTag("arrow");
}
