/*
 * Spins the blade every frame and passes a hero's entry to the level rules, which decide on the
 * death.
 */
#include "level/traps/saw.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "level/hero/player_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(Saw);

void Saw::visit(engine::FieldVisitor& v) { engine::field(v, "RotationSpeed", RotationSpeed); }

void Saw::update() {
  // Scaled by frame time: RotationSpeed 30 gives 300 degrees a second, or 5 in a 1/60 s frame.
  transform().setLocalRotation(transform().localRotation() + 10.f * RotationSpeed * engine::Time::deltaTime());
}

void Saw::onTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  if (!o.compareTag("BodyPlayer")) return;
  auto* hero = o.getComponentInParent<PlayerManager>();
  if (!hero || hero->IsTakeHolyWater || !hero->alive()) return;
  // Null without a running level; then the touch does nothing.
  auto* rules = LevelRules::Current();
  if (rules && !rules->Won()) rules->KillHero(EDieReason::Normal);
}
