/*
 * Keeps a level's quest state from its creation to its end. awake() takes over Instance, gathers
 * the key pins unless an authored list was loaded, and finds the gem set; start() then settles the
 * quest target and announces the quest to the game manager. Pins leave the list through
 * RemoveKeyStick(), and OnWin() or OnLose() opens the panel before telling the listeners of
 * outcomeReported.
 */
#include "level/controller/map_level_manager.h"

#include <algorithm>

#include "level/enemies/base_cannon.h"
#include "level/enemies/enemy_base.h"
#include "level/controller/game_manager.h"
#include "level/items/gem_handles.h"
#include "level/pins/stick_barrier.h"

VG_REGISTER_COMPONENT(MapLevelManager);

void MapLevelManager::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "trHostage", trHostage);
  field(v, "trGems", trGems);
  field(v, "questType", questType);
  field(v, "trTarget", trTarget);
  field(v, "lstAllStick", lstAllStick);
  field(v, "loadListStick", loadListStick);
  field(v, "GemSpawnObject", GemSpawnObject);
  field(v, "tutorial", tutorial);
}

engine::Component::LoadProblem MapLevelManager::checkLoaded() const {
  if (questType == QUEST_TYPE::SAVE_HOSTAGE && !trHostage)
    return {"trHostage", "a SAVE_HOSTAGE level must name its hostage (\"trHostage\": {\"ref\": \"id\"})"};
  return {};
}

void MapLevelManager::awake() {
  Instance.take(*this);
  if (!loadListStick) GatherKeySticks();
  FetchGemObject(nullptr);
}

void MapLevelManager::GatherKeySticks() {
  lstAllStick.clear();
  for (StickBarrier* s : gameObject().getComponentsInChildren<StickBarrier>(true))
    if (s->key) lstAllStick.emplace_back(s);
  loadListStick = true;
}

void MapLevelManager::start() {
  // These two quest types overwrite trTarget; the others keep the target that was loaded.
  if (questType == QUEST_TYPE::SAVE_HOSTAGE)
    trTarget = trHostage;
  else if (questType == QUEST_TYPE::COLLECT)
    trTarget = trGems;
  if (auto* gm = GameManager::instance.get()) {
    // In test mode the level registers itself with the game manager, as PlaceLevel() does for a
    // loaded level.
    if (gm->isTest) {
      gm->rules.Play();
      gm->mapLevel = this;
      if (HasKeySticks()) gm->playerMove = true;
    }
    gm->OnInitQuestText(questType);
  }
}

void MapLevelManager::OnWin() {
  // The panel needs a game manager, but the outcome is reported without one too.
  if (auto* gm = GameManager::instance.get()) gm->ShowWinPanel();
  outcomeReported.invoke(true);
}

void MapLevelManager::OnLose() {
  if (auto* gm = GameManager::instance.get()) gm->ShowLosePanel();
  outcomeReported.invoke(false);
}

// A given set replaces the current one, while the search beneath the level runs just when there is
// none. That keeps a loaded GemSpawnObject in place when awake() passes null.
void MapLevelManager::FetchGemObject(GemHandles* spawn) {
  if (spawn) {
    GemSpawnObject = spawn;
    return;
  }
  if (!GemSpawnObject) GemSpawnObject = gameObject().getComponentInChildren<GemHandles>(true);
}

bool MapLevelManager::RemoveKeyStick(const StickBarrier& stick) {
  auto it = std::find_if(lstAllStick.begin(), lstAllStick.end(), [&](const auto& r) { return r.get() == &stick; });
  if (it == lstAllStick.end()) return false;
  lstAllStick.erase(it);
  return true;
}

bool MapLevelManager::HasKeySticks() const {
  // A pin destroyed with its level leaves an empty handle behind; it holds nobody back.
  return std::any_of(lstAllStick.begin(), lstAllStick.end(), [](const auto& r) { return r.get() != nullptr; });
}
