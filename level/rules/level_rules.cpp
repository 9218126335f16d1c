/*
 * Settles the level's outcome: a win blocks a loss and a loss blocks a win, and repeating the same
 * outcome succeeds without firing its event again. The state is set before the event, so listeners
 * see the new one.
 */
#include "level/rules/level_rules.h"

#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"

LevelRules* LevelRules::Current() {
  GameManager* gm = GameManager::instance.get();
  return gm ? &gm->rules : nullptr;
}

void LevelRules::VisitState(engine::FieldVisitor& v) { engine::field(v, "gameState", state_); }

bool LevelRules::Play() {
  if (state_ != State::BEGIN) return false;
  state_ = State::PLAYING;
  return true;
}

bool LevelRules::Win() {
  if (Lost()) return false;
  if (auto* hero = PlayerManager::Instance.get(); hero && hero->state == EUnitState::Die) return false;
  if (!Won()) {
    state_ = State::WIN;
    won.invoke();
  }
  return true;
}

bool LevelRules::SaveHostage() {
  if (Decided()) return false;
  return Win();
}

bool LevelRules::Lose(LossCause cause) {
  if (Won()) return false;
  if (!Lost()) {
    state_ = State::LOSE;
    cause_ = cause;
    lost.invoke(cause);
  }
  return true;
}

bool LevelRules::KillHero(EDieReason reason) {
  PlayerManager* hero = PlayerManager::Instance.get();
  if (!hero || !hero->alive() || Decided()) return false;
  hero->OnPlayerDie(reason);
  return true;
}

bool LevelRules::KillHostage(EDieReason reason, bool aloneLoses) {
  PlayerManager* hero = PlayerManager::Instance.get();
  // Without a hero in the level, the hostage's death counts only when aloneLoses is set.
  if (Decided() || (hero && !hero->alive()) || (!hero && !aloneLoses)) return false;
  // Recorded before the hero's death, so the hostage stays the cause, as Lose keeps the first one.
  Lose({LossCause::Who::Hostage, reason});
  if (hero)
    hero->OnPlayerDie(EDieReason::Despair);
  else if (auto* map = MapLevelManager::Instance.get())
    map->OnLose();
  return true;
}
