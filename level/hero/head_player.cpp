#include "level/hero/head_player.h"

#include "app/profile/utils.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "level/controller/game_manager.h"
#include "level/hero/player_manager.h"

VG_REGISTER_COMPONENT(HeadPlayer);

namespace {
bool notLost() {
  auto* gm = GameManager::instance.get();
  return gm && gm->gameState != GameManager::GAMESTATE::LOSE;
}
}  // namespace

void HeadPlayer::visit(engine::FieldVisitor& v) { engine::field(v, "pPlayer", pPlayer); }

void HeadPlayer::onTriggerEnter2D(engine::Collider2D& other) {
  PlayerManager* hero = pPlayer.get();
  if (!hero || hero->IsTakeHolyWater) return;
  engine::GameObject& o = other.gameObject();
  if ((o.compareTag(Utils::TAG_STONE) || o.name() == Utils::TAG_SWORD) && notLost()) hero->OnPlayerDie(EDieReason::Normal);
  if (o.compareTag(Utils::TAG_LAVA) && notLost()) hero->OnPlayerDie(EDieReason::Fire);
}

void HeadPlayer::onCollisionEnter2D(const engine::Collision2D& collision) {
  PlayerManager* hero = pPlayer.get();
  if (!hero || hero->IsTakeHolyWater) return;
  if (collision.gameObject().compareTag(Utils::TAG_STONE) && notLost()) hero->OnPlayerDie(EDieReason::Normal);
}
