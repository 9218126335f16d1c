#include "level/enemies/enemy_base.h"

#include <algorithm>

#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"

VG_REGISTER_COMPONENT(EnemyBase);

void EnemyBase::visit(engine::FieldVisitor& v) {
  engine::field(v, "enemyType", enemyType);
  engine::field(v, "_charStage", _charStage);
  engine::field(v, "saPlayer", saPlayer);
}

void EnemyBase::start() {
  if (auto* map = MapLevelManager::Instance.get()) {
    auto& list = map->lstAllEnemies;
    if (std::none_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; }))
      list.emplace_back(this);
  }
}

void EnemyBase::OnDie(EDieReason) {
  if (_charStage == CHAR_STATE::DIE) return;
  _charStage = CHAR_STATE::DIE;
  if (auto* gm = GameManager::instance.get()) gm->EnemyKill++;
  if (auto* map = MapLevelManager::Instance.get())
    std::erase_if(map->lstAllEnemies, [this](const auto& r) { return !r || r.get() == this; });
}
