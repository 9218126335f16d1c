/*
 * Holds the state, kind, skeleton and animation names that derived characters share. It is data
 * only: nothing here changes the state or plays an animation.
 */
#pragma once
// Base of the characters that hazards and enemies kill by a plain call (the hostage).
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

class CharsBase : public engine::Component {
  VG_COMPONENT(CharsBase)
 public:
  // The name tables at the end of the file repeat these numbers, so a new or renumbered value must
  // be changed in both places.
  enum class CHAR_STATE : int { PLAYING = 0, DIE = 1, WIN = 2, RUNNING = 3 };
  enum class CHAR_TYPE : int { ENEMY = 0, HOSTAGE = 1 };

  engine::Ref<engine::GameObject> skull;
  CHAR_STATE _charStage = CHAR_STATE::PLAYING;
  CHAR_TYPE _charType = CHAR_TYPE::ENEMY;
  engine::Ref<engine::SceneSkeleton> saPlayer;
  std::string str_Win, str_Lose, str_Win2;
  std::string freezyAnimationName, fireAnimationName;

  void visit(engine::FieldVisitor& v) override;
};

VG_ENUM_NAMES(CharsBase::CHAR_STATE, {"PLAYING", 0}, {"DIE", 1}, {"WIN", 2}, {"RUNNING", 3});
VG_ENUM_NAMES(CharsBase::CHAR_TYPE, {"ENEMY", 0}, {"HOSTAGE", 1});
