/*
 * Names the level root's loadable fields, which are the finger slicer and the level index.
 */
#include "level/controller/level_root.h"

#include "engine/core/game_object.h"
#include "level/pins/finger_slicer.h"

VG_REGISTER_COMPONENT(LevelRoot);

void LevelRoot::visit(engine::FieldVisitor& v) {
  engine::field(v, "slicer", slicer);
  engine::field(v, "levelIndex", levelIndex);
}
