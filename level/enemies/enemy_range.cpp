/*
 * Registers the ranged kind and gives it the shooting sound.
 */
#include "level/enemies/enemy_range.h"

#include "app/sound/sound_manager.h"

VG_REGISTER_COMPONENT(EnemyRange);

void EnemyRange::InitSoundAttack() {
  if (auto* sound = SoundManager::Instance()) attackAudio = sound->audioEnemyShoot;
}
