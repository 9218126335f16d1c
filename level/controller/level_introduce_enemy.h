#pragma once
// Marks a level that introduces an enemy kind. Its key is both the template key of the
// introduction and the profile flag that remembers the kind was introduced.
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class LevelIntroduceEnemy : public engine::Component {
  VG_COMPONENT(LevelIntroduceEnemy)
 public:
  enum class EIntroduceEnemy : int { Thief = 0, Demon = 1, Dragon = 2 };
  EIntroduceEnemy introduce = EIntroduceEnemy::Thief;

  // "IntroduceEnemyThief", "IntroduceEnemyDemon", "IntroduceEnemyDragon".
  std::string Key() const;
  void visit(engine::FieldVisitor& v) override { engine::field(v, "introduce", introduce); }
};

VG_ENUM_NAMES(LevelIntroduceEnemy::EIntroduceEnemy, {"Thief", 0}, {"Demon", 1}, {"Dragon", 2});
