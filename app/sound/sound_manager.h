#pragma once
// SoundManager: the game's sound effects and background music, honouring the player's sound and
// music settings (Data::UserSound, Data::UserMusic). Found through Singleton<SoundManager>; every
// clip and both sources are authored on its scene object (assets/resources/SoundManager.json).
// A clip is named as under assets/audio/ ("click"); an empty name plays nothing.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "foundation/singleton.h"

class SoundManager : public Singleton<SoundManager> {
  VG_COMPONENT(SoundManager)
 public:
  // Music.
  std::string acMainMenuMusic, acGamePlayMusic, castleBackgroundClip;
  // Effects.
  std::string acClick, acWin, acLose, acTakeSword, acOpenChest, acEnemyDie, acMoveStick, acMeleeAttack,
      acPrincessApear, acLavaOnWater, acLavaApear, acStoneApear, btnStart, acMoveStickClick, acFoundOtherStick,
      acCutRope, acPrincessSave, acPrincessDie, audioEnemyShoot, fireBallExplode, dragonDeath, dragonAttack,
      wolfAttack, wolfDie, teleportSound, hammerBuildClip, punch, mineExplodeClip, mineActiveClip, useHolyWater,
      scaredPlayer, zoomInHouse, thinkWay, heroJumpWin, heroCry, heroDieFire, heroDie;
  std::vector<std::string> acCoinApear;
  engine::Ref<engine::AudioSource> audioSource;   // effects
  engine::Ref<engine::AudioSource> audioSouceBG;  // music

  void visit(engine::FieldVisitor& v) override;

  // Sound off: mutes the effects source and plays nothing. On: unmutes it and plays the clip once
  // over whatever it plays.
  void PlaySound(const std::string& audio);
  // Music off: mutes the music source and changes nothing else. On: unmutes it and plays, from its
  // start, the menu music while the active scene is "MainMenu", else the gameplay music.
  void PlayBackgroundMusic();
  void PlayMenuBackgroundMusic() { playMusic(acMainMenuMusic); }
  void PlayGameplayBackgroundMusic() { playMusic(acGamePlayMusic); }
  void PlayCastlebackgroundMusic() { playMusic(castleBackgroundClip); }
  bool IsBgPlaying() const;
  // Mutes the music (effects) source exactly when the music (sound) setting is off.
  void CheckBgMusic();
  void CheckSound();

 private:
  void playMusic(const std::string& clip);
};
