#pragma once
// The hostage: freeing her is the goal of a save-the-hostage level. The hero's body touching her
// wins the level at once; lava, icy water, gas, traps or arrows reaching her first kill her, and
// the hero dies of despair. `instance` is the hostage of the running level.
#include <string>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "foundation/instance_field.h"
#include "level/hostage/chars_base.h"
#include "level/rules/die_reason.h"

class HostageManager : public CharsBase {
  VG_COMPONENT(HostageManager)
 public:
  static inline InstanceField<HostageManager> instance;

  static constexpr float kAppearSoundDelay = 0.5f;
  static constexpr float kUntieDelay = 0.66f;
  static constexpr float kCelebrateStep = 1.f;

  engine::Ref<engine::ParticleSystem> pheart;
  std::string untieAnimationName;
  std::string giveLuckyMoney, giveLuckyMoney2;
  std::string giveLetter, giveLetter2;
  bool _win = false;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  // Dresses her in the chosen princess skin.
  void ChangeSkin();
  void OnDie_(bool effect) override;

 private:
  void PlayWin();
  void PlayDie(EDieReason reason);
  void FaceHero();
  void OnAnimationComplete();
  engine::Routine PlaySoundApear();
  engine::Routine IEWaitToIdle();
};
