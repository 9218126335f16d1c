#pragma once
// The share of liquids hardening into stone that belongs to the level rather than to one
// particle: the vibration guard (at most one rigid-impact pulse per 0.2 s, however many particles
// harden) and the stone sound. A part of the level controller (GameManager::stoneEffects), which
// hands it the pulse to give; level objects call the controller's VibrateStone and
// PlaySoundLavaOnWater.
#include <functional>
#include <memory>

#include "engine/rx/disposable.h"
#include "foundation/timer.h"

class StoneEffects {
 public:
  static constexpr float kVibrateGuard = 0.2f;

  explicit StoneEffects(std::function<void()> pulse) : pulse_(std::move(pulse)) {}
  ~StoneEffects();
  StoneEffects(const StoneEffects&) = delete;
  StoneEffects& operator=(const StoneEffects&) = delete;

  // Runs while the guard is up; empty otherwise.
  std::shared_ptr<Forgeline::Timer::Timer> TimerChangeStone;
  // The guard's subscription to the end of TimerChangeStone.
  Flowlet::Disposable DisposableChangeStone;

  // The guarded rigid-impact pulse: none while TimerChangeStone runs, else a new 0.2 s guard and
  // one pulse.
  void VibrateStone();
  // The stone sound, with the lava-on-water sound the first time for this controller.
  void PlaySoundLavaOnWater();

 private:
  std::function<void()> pulse_;
  bool _playingSoundLava = false;
  // A finished guard is parked here until the next one replaces it: it ends inside its own
  // notification and must not be freed there.
  std::shared_ptr<Forgeline::Timer::Timer> _finishedTimer;
};
