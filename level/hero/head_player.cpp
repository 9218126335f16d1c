/*
 * Passes dangerous contacts on the hero's head to the level rules, which carry out the death.
 * Triggers and solid collisions arrive separately, and both stop early when the hero has holy
 * water.
 */
#include "level/hero/head_player.h"

#include "app/profile/utils.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "level/hero/player_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(HeadPlayer);

namespace {
// A stone, a falling sword or lava on the head kills a living hero of an undecided level.
void kill(EDieReason reason) {
  if (auto* rules = LevelRules::Current()) rules->KillHero(reason);
}
}  // namespace

void HeadPlayer::visit(engine::FieldVisitor& v) { engine::field(v, "pPlayer", pPlayer); }

void HeadPlayer::onTriggerEnter2D(engine::Collider2D& other) {
  PlayerManager* hero = pPlayer.get();
  if (!hero || hero->IsTakeHolyWater) return;
  engine::GameObject& o = other.gameObject();
  // The sword is recognised by its object's name, while stone and lava go by tag.
  if (o.compareTag(Utils::TAG_STONE) || o.name() == Utils::TAG_SWORD) kill(EDieReason::Normal);
  if (o.compareTag(Utils::TAG_LAVA)) kill(EDieReason::Fire);
}

void HeadPlayer::onCollisionEnter2D(const engine::Collision2D& collision) {
  PlayerManager* hero = pPlayer.get();
  if (!hero || hero->IsTakeHolyWater) return;
  // Of the solid contacts only a stone kills; sword and lava count only as triggers.
  if (collision.gameObject().compareTag(Utils::TAG_STONE)) kill(EDieReason::Normal);
}
