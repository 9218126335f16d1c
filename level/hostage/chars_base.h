#pragma once
// Base of the characters that hazards, bombs and enemies kill by a plain call; the hostage is the
// only kind in the game.
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "level/traps/i_explode_receiver.h"

class CharsBase : public engine::Component, public IExplodeReceiver {
  VG_COMPONENT(CharsBase)
 public:
  enum class CHAR_STATE : int { PLAYING = 0, DIE = 1, WIN = 2, RUNNING = 3 };
  enum class CHAR_TYPE : int { ENEMY = 0, HOSTAGE = 1 };

  engine::Ref<engine::GameObject> skull;
  CHAR_STATE _charStage = CHAR_STATE::PLAYING;
  CHAR_TYPE _charType = CHAR_TYPE::ENEMY;
  engine::Ref<engine::SceneSkeleton> saPlayer;
  std::string str_Win, str_Lose, str_Win2;
  std::string freezyAnimationName, fireAnimationName;

  void visit(engine::FieldVisitor& v) override;

  // Any bomb kills the character.
  void OnExplodedAt(const engine::Ref<BombItem>& bomb) override;
  // Kills the character (`effect` is not used). Only a hostage-type character reacts: the level is
  // lost unless it is already won.
  virtual void OnDie_(bool effect);

  // Sets anim_ on track 0, restarting it even when it already plays.
  void PlayAnim(const std::string& anim_, bool isLoop);
};

VG_ENUM_NAMES(CharsBase::CHAR_STATE, {"PLAYING", 0}, {"DIE", 1}, {"WIN", 2}, {"RUNNING", 3});
VG_ENUM_NAMES(CharsBase::CHAR_TYPE, {"ENEMY", 0}, {"HOSTAGE", 1});
