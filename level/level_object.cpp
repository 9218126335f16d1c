/*
 * Keeps the level root first, so that OnSpawned can already use it.
 */
#include "level/level_object.h"

#include "level/level_root.h"

VG_REGISTER_COMPONENT(LevelObject);

void LevelObject::OnSpawnedInRoot(LevelRoot& root) {
  Root = &root;
  OnSpawned();
}
