/*
 * Steers a gas particle by a countdown and kills the hero on touch. SpawnObject calls OnUpdate
 * once per frame for groups of kind GAS, and the particle turns whenever timeFly runs out.
 */
#include "level/liquids/gas_controller.h"

#include "foundation/random_faster.h"
#include "level/hero/player_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(GasController);

void GasController::onTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().compareTag("BodyPlayer")) return;
  auto* hero = PlayerManager::Instance.get();
  auto* rules = LevelRules::Current();
  // A hero who has taken holy water is immune to gas.
  if (!hero || !rules || hero->IsTakeHolyWater) return;
  rules->KillHero(EDieReason::Normal);
}

void GasController::OnUpdate(float deltaTime) {
  // The overshoot below zero is dropped at the reset, so a drift lasts one second plus part of a
  // frame.
  timeFly -= deltaTime;
  if (timeFly > 0) return;
  // The drift follows the heading the particle had; the new one takes effect a second later.
  const engine::Vec2 up = transform().up();
  if (rid) rid->setVelocity({up.x * speedMove, up.y * speedMove});
  const float angle = static_cast<float>(Forgeline::Utility::RandomInstance::This().Next(-360, 360));
  if (rid)
    rid->setRotation(angle);
  else
    transform().setRotation(angle);
  timeFly = kDriftSeconds;
}
