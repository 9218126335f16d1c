/*
 * Derives the level's gem target from the authored gem list, then plays the gem sound.
 */
#include "level/items/gem_handles.h"

#include "level/items/coin_sound.h"
#include "level/controller/game_manager.h"
#include "level/items/gems.h"

VG_REGISTER_COMPONENT(GemHandles);

void GemHandles::visit(engine::FieldVisitor& v) { engine::field(v, "gems", gems); }

void GemHandles::start() {
  // With 10 gems the target is 10 - 3 = 7.
  if (auto* gm = GameManager::instance.get()) gm->TotalGems = NeededGems(static_cast<int>(gems.size()));
  PlaySoundGem();
}

void GemHandles::PlaySoundGem() { CoinSound::PlayRandom(*this); }
