/*
 * Handles what a lava particle touches: a stone hardens it, a gem burns, the hero dies. Contact
 * with water is answered on the other side, where WaterCollison hardens the lava through its
 * ChildUnit. Flags on GameManager are shared by the particles, so sounds and warnings come once
 * rather than once per particle.
 */
#include "level/liquids/lava_controller.h"

#include "app/sound/sound_manager.h"
#include "engine/physics/collision_2d.h"
#include "foundation/random_faster.h"
#include "level/controller/game_manager.h"
#include "level/pools/object_pooler_manager.h"
#include "level/hero/player_manager.h"

VG_REGISTER_COMPONENT(LavaController);

void LavaController::onTriggerEnter2D(engine::Collider2D& other) {
  if (activeChangeStone) return;
  auto* gm = GameManager::instance.get();
  engine::GameObject& o = other.gameObject();
  if (IsHardeningStone(other)) {
    ChangeStone(false);
    if (gm) gm->VibrateStone();
  } else if (o.compareTag("Tag_Win")) {
    BurnGem(o);
  } else if (o.compareTag("BodyPlayer")) {
    auto* hero = PlayerManager::Instance.get();
    if (!hero || hero->IsTakeHolyWater || !gm) return;
    // The flag is shared with icy water, so whichever liquid reaches the hero first reports the
    // failure.
    if (!gm->FlagCharacterDie) {
      gm->FlagCharacterDie = true;
      gm->FailureButton();
    }
    gm->rules.KillHero(EDieReason::Fire);
  }
}

void LavaController::BurnGem(engine::GameObject& gem) {
  // Several particles may reach one gem in the same step; a burnt gem is gone and counts once.
  if (!gem.activeInHierarchy()) return;
  auto* gm = GameManager::instance.get();
  if (gm) {
    // Only the first burnt gem warns and sounds; each one still lowers the count below.
    if (!gm->FlagGemMeetLava) {
      gm->FlagGemMeetLava = true;
      gm->WarningButton();
      if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acLavaOnWater);
    }
    gm->TotalGems -= 1;
    // Too few gems are left to win: the hero despairs.
    if (gm->TotalGems <= 0) gm->rules.KillHero(EDieReason::Despair);
  }
  gem.setLayer(0);
  // This is what makes the check at the top stop a second particle from counting the same gem.
  gem.setActive(false);
  // With a chance of 11, the draws 0 to 10 pass.
  if (Forgeline::Utility::RandomInstance::This().Next(0, 100) <= kGemEffectChance - 1)
    if (auto* pools = ObjectPoolerManager::Instance())
      ObjectPoolerManager::ShowPooled(pools->effectDestroyPooler, transform().position());
}

void LavaController::onCollisionExit2D(const engine::Collision2D& c) {
  if (auto* gm = GameManager::instance.get()) OnPinLeaves(c.gameObject(), gm->FlagSoundLavaStickbarrie);
}
