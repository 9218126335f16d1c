#include "level/enemies/base_cannon.h"

#include <algorithm>

#include "level/controller/map_level_manager.h"

VG_REGISTER_COMPONENT(BaseCannon);

void BaseCannon::start() {
  if (auto* map = MapLevelManager::Instance.get()) {
    auto& list = map->allCannonEnemies;
    if (std::none_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; }))
      list.emplace_back(this);
  }
}

void BaseCannon::PlayDeathAnimation() { OnPlayDeathAnimation(); }

void BaseCannon::DoBreak() {
  if (IsDisable) return;
  IsDisable = true;
  if (auto* map = MapLevelManager::Instance.get())
    std::erase_if(map->allCannonEnemies, [this](const auto& r) { return !r || r.get() == this; });
}
