/*
 * Picks one of the sound manager's coin clips at random and plays it shortly afterwards on a
 * timer.
 */
#include "level/items/coin_sound.h"

#include <string>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/timer_service.h"
#include "foundation/random_faster.h"

namespace CoinSound {

void PlayRandom(const engine::Object& owner) {
  auto* sound = SoundManager::Instance();
  if (!sound || sound->acCoinApear.empty()) return;
  auto& rng = Forgeline::Utility::RandomInstance::This();
  std::string clip = sound->acCoinApear[static_cast<std::size_t>(rng.Next(static_cast<int>(sound->acCoinApear.size())))];
  // The clip name is copied into the timer, and the manager is looked up again when it fires.
  engine::Engine::current().timers().after(owner, 0.1f, [clip] {
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
  });
}

}  // namespace CoinSound
