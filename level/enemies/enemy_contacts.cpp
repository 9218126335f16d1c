/*
 * Gathers small helpers that several enemy kinds call on contacts and deaths. Those that touch the
 * level fetch its singletons on each call and skip their effect when the game manager, sound
 * manager or map is missing. The win check reads the level's enemy lists, so a dying enemy must
 * leave its list before calling it.
 */
#include "level/enemies/enemy_contacts.h"

#include <algorithm>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "level/traps/bomb_item.h"
#include "level/traps/trap4.h"

namespace enemy_contacts {

GameManager* gm() { return GameManager::instance.get(); }

bool gameEnded() {
  auto* g = gm();
  return g && (g->gameState == GameState::WIN || g->gameState == GameState::LOSE);
}

void playClip(const std::string& clip) {
  if (auto* sound = SoundManager::Instance(); sound && !clip.empty()) sound->PlaySound(clip);
}

void playClip(std::string SoundManager::*clip) {
  if (auto* sound = SoundManager::Instance(); sound && !(sound->*clip).empty()) sound->PlaySound(sound->*clip);
}

HostageManager* HostageOf(const engine::GameObject& o) {
  // A manager above the object wins at once; the name only opens a search below it, for an object
  // that holds the manager on a child.
  if (auto* her = o.getComponentInParent<HostageManager>()) return her;
  return o.name() == kHostageName ? o.getComponentInChildren<HostageManager>(true) : nullptr;
}

bool CarriesOneShotTrap(const engine::GameObject& o) { return o.getComponent<Trap4>() != nullptr; }

bool LeverBoundMine(const engine::GameObject& o) {
  // A mine is a bomb too.
  const BombItem* bomb = o.getComponent<BombItem>();
  return bomb && bomb->IsLeverActivated();
}

void RemoveArrow(engine::GameObject& arrow) {
  arrow.setActive(false);
  if (auto* g = gm()) std::erase_if(g->targetCollects, [&](const auto& r) { return r.get() == &arrow; });
}

void ToDeadBodyLayer(engine::GameObject& o) {
  const int layer = engine::Engine::current().settings().layerIndex("DeadBody");
  // A negative index means there is no such layer, and the object keeps its own.
  if (layer >= 0) o.setLayer(layer);
}

void WinKillLevelWhenCleared() {
  auto* map = MapLevelManager::Instance.get();
  auto* hero = PlayerManager::Instance.get();
  if (!map || map->questType != MapLevelManager::QUEST_TYPE::KILL) return;
  // With two enemies left, the first death stops here at size 1; the second, with no cannons, goes
  // on to the win.
  if (!map->lstAllEnemies.empty() || !map->allCannonEnemies.empty()) return;
  if (hero && hero->state != EUnitState::Die) hero->OnWin(false, false);
}

}  // namespace enemy_contacts
