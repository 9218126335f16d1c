/*
 * Sets the level's gem total from its gem list on start, then plays a random coin sound, even
 * without a game manager.
 */
#include "level/gem_handles.h"

#include "level/coin_sound.h"
#include "level/game_manager.h"
#include "level/gems.h"

VG_REGISTER_COMPONENT(GemHandles);

void GemHandles::visit(engine::FieldVisitor& v) { engine::field(v, "gems", gems); }

void GemHandles::start() {
  if (auto* gm = GameManager::instance.get()) gm->TotalGems = NeededGems(static_cast<int>(gems.size()));
  PlaySoundGem();
}

void GemHandles::PlaySoundGem() { CoinSound::PlayRandom(*this); }
