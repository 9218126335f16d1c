/*
 * Passes the start and stop of play from the level's root on to the level objects beneath it.
 */
#include "level/controller/level_map.h"

#include "engine/core/game_object.h"

VG_REGISTER_COMPONENT(LevelMap);

namespace {
template <class Fn>
void forEachLevelObjectBelow(LevelMap& self, Fn fn) {
  // Handles are collected before any hook runs, so an object destroyed by an earlier hook is
  // skipped instead of being called.
  std::vector<engine::Ref<LevelObject>> found;
  // The map is a LevelObject itself and must be left out, or its StartPlaying() would call itself
  // without end.
  for (LevelObject* o : self.gameObject().getComponentsInChildren<LevelObject>(false))
    if (o != &self) found.emplace_back(o);
  for (auto& r : found)
    if (LevelObject* o = r.get()) fn(*o);
}
}  // namespace

void LevelMap::StartPlaying() {
  forEachLevelObjectBelow(*this, [](LevelObject& o) { o.StartPlaying(); });
}

void LevelMap::StopPlaying() {
  forEachLevelObjectBelow(*this, [](LevelObject& o) { o.StopPlaying(); });
}
