/*
 * Derives an introduction's key from the enum's registered name, so renaming a kind there changes
 * its key.
 */
#include "level/controller/level_introduce_enemy.h"

#include "engine/core/strings.h"

VG_REGISTER_COMPONENT(LevelIntroduceEnemy);

std::string LevelIntroduceEnemy::Key() const {
  return engine::format("IntroduceEnemy{}", engine::enumName(introduce));
}
