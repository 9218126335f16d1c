#pragma once
// The shop's view of the skin lists and its surroundings, shared by the popup and its cards.
#include <vector>

#include "app/profile/data_controller.h"
#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace skin_lists {

inline bool Unlocked(const std::vector<SaveHero>* list, int i) {
  return list && i >= 0 && i < static_cast<int>(list->size()) && (*list)[static_cast<std::size_t>(i)].unlock;
}
inline bool HeroUnlocked(int i) {
  auto* dc = DataController::instance.get();
  return dc && Unlocked(&dc->savehero, i);
}
inline bool PrincessUnlocked(int i) {
  auto* dc = DataController::instance.get();
  return dc && Unlocked(&dc->savePrincess, i);
}
inline void ClickSound() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acClick);
}
inline bool InGameplay() {
  auto* e = engine::Engine::currentOrNull();
  return e && e->scenes().activeScene().name() == "MainGame";
}

}  // namespace skin_lists
