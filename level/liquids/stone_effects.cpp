/*
 * Keeps effects that many particles ask for at once from piling up. VibrateStone drops requests
 * while its timer runs, and PlaySoundLavaOnWater plays the lava sound once per object.
 */
#include "level/liquids/stone_effects.h"

#include "app/sound/sound_manager.h"
#include "engine/rx/operators.h"

StoneEffects::~StoneEffects() { DisposableChangeStone.dispose(); }

void StoneEffects::VibrateStone() {
  if (TimerChangeStone && TimerChangeStone->IsPlaying()) return;
  DisposableChangeStone.dispose();
  // Frees the previous guard here, outside its own notification.
  _finishedTimer.reset();
  TimerChangeStone = std::make_shared<Forgeline::Timer::Timer>();
  DisposableChangeStone = TimerChangeStone->FinishedAsObservable().subscribe([this](Flowlet::Unit) {
    if (TimerChangeStone) TimerChangeStone->Stop();
    _finishedTimer = std::move(TimerChangeStone);
  });
  // Started after subscribing, so its end cannot be missed.
  TimerChangeStone->Start(kVibrateGuard);
  if (pulse_) pulse_();
}

void StoneEffects::PlaySoundLavaOnWater() {
  auto* sound = SoundManager::Instance();
  if (!sound) return;
  sound->PlaySound(sound->acStoneApear);
  if (!_playingSoundLava) {
    _playingSoundLava = true;
    sound->PlaySound(sound->acLavaOnWater);
  }
}
