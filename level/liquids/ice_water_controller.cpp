/*
 * Hardens icy water on lava or stone and freezes the hero. Once ChangeStone has set
 * activeChangeStone, the particle ignores further triggers, so a hardened one no longer kills.
 */
#include "level/liquids/ice_water_controller.h"

#include "app/sound/sound_manager.h"
#include "engine/physics/collision_2d.h"
#include "level/controller/game_manager.h"
#include "level/hero/player_manager.h"

VG_REGISTER_COMPONENT(IceWaterController);

void IceWaterController::onTriggerEnter2D(engine::Collider2D& other) {
  if (activeChangeStone) return;
  auto* gm = GameManager::instance.get();
  engine::GameObject& o = other.gameObject();
  const bool lava = o.compareTag("Trap_Lava");
  // Falling stones are told apart by name, since they can carry the same tag as hardened liquid.
  if (lava || (IsHardeningStone(other) && o.name().find("FallingStone") == std::string::npos)) {
    // Lava gives plain stone; a stone passes on its own kind.
    ChangeStone(lava ? false : IsIceStone(other));
    if (gm) gm->VibrateStone();
  } else if (o.compareTag("BodyPlayer")) {
    auto* hero = PlayerManager::Instance.get();
    if (!hero || hero->IsTakeHolyWater || !gm) return;
    // Many particles can touch the hero, but the shared flag lets only the first play the sound
    // and report the failure.
    if (!gm->FlagCharacterDie) {
      if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acLavaOnWater);
      gm->FlagCharacterDie = true;
      gm->FailureButton();
    }
    gm->rules.KillHero(EDieReason::Ice);
  }
}

void IceWaterController::onCollisionExit2D(const engine::Collision2D& c) {
  if (auto* gm = GameManager::instance.get()) OnPinLeaves(c.gameObject(), gm->FlagSoundLavaStickbarrie);
}
