#pragma once
// One quest banner: the picture and text shown for a quest type.
#include <string>

#include "engine/core/fields.h"
#include "level/controller/map_level_manager.h"

struct MissionType {
  MapLevelManager::QUEST_TYPE questType = MapLevelManager::QUEST_TYPE::NONE;
  engine::AssetKey spr_;  // sprite key
  std::string strQuest;

  void visit(engine::FieldVisitor& v) {
    engine::field(v, "questType", questType);
    engine::field(v, "spr_", spr_);
    engine::field(v, "strQuest", strQuest);
  }
};
