/*
 * Records the root before running OnSpawned(), so the hook can already use it.
 */
#include "level/controller/level_object.h"

#include "level/controller/level_root.h"

VG_REGISTER_COMPONENT(LevelObject);

void LevelObject::OnSpawnedInRoot(LevelRoot& root) {
  Root = &root;
  OnSpawned();
}
