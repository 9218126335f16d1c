#include "level/gem_handles.h"

#include "app/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/timer_service.h"
#include "foundation/random_faster.h"
#include "level/game_manager.h"
#include "level/gems.h"

VG_REGISTER_COMPONENT(GemHandles);

void GemHandles::visit(engine::FieldVisitor& v) { engine::field(v, "gems", gems); }

void GemHandles::start() {
  if (auto* gm = GameManager::instance.get()) gm->TotalGems = NeededGems(static_cast<int>(gems.size()));
  PlaySoundGem();
}

void GemHandles::PlaySoundGem() {
  auto* sound = SoundManager::Instance();
  if (!sound || sound->acCoinApear.empty()) return;
  auto& rng = Forgeline::Utility::RandomInstance::This();
  std::string clip = sound->acCoinApear[static_cast<std::size_t>(rng.Next(static_cast<int>(sound->acCoinApear.size())))];
  engine::Engine::current().timers().after(*this, 0.1f, [clip] {
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
  });
}
