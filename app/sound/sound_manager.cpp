/*
 * Plays effects and music only as far as the player's two settings allow, and binds the clips and
 * sources to their authored names. Effects go through one source and music through the other, both
 * by way of unmutedIf, which reads the setting afresh at every request and mutes or unmutes the
 * source to match. Between requests a changed setting reaches a source only through CheckSound or
 * CheckBgMusic, so whatever changes a setting has to call them.
 */
#include "app/sound/sound_manager.h"

#include "app/profile/data.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"

VG_REGISTER_COMPONENT(SoundManager);

// The strings are the keys used in the authored data, so renaming a member must leave its string
// as it is, odd spellings included.
void SoundManager::visit(engine::FieldVisitor& v) {
  Singleton::visit(v);
  using engine::field;
  field(v, "acMainMenuMusic", acMainMenuMusic);
  field(v, "acGamePlayMusic", acGamePlayMusic);
  field(v, "castleBackgroundClip", castleBackgroundClip);
  field(v, "acClick", acClick);
  field(v, "acWin", acWin);
  field(v, "acLose", acLose);
  field(v, "acTakeSword", acTakeSword);
  field(v, "acOpenChest", acOpenChest);
  field(v, "acEnemyDie", acEnemyDie);
  field(v, "acMoveStick", acMoveStick);
  field(v, "acMeleeAttack", acMeleeAttack);
  field(v, "acPrincessApear", acPrincessApear);
  field(v, "acLavaOnWater", acLavaOnWater);
  field(v, "acLavaApear", acLavaApear);
  field(v, "acStoneApear", acStoneApear);
  field(v, "btnStart", btnStart);
  field(v, "acMoveStickClick", acMoveStickClick);
  field(v, "acFoundOtherStick", acFoundOtherStick);
  field(v, "acCutRope", acCutRope);
  field(v, "acPrincessSave", acPrincessSave);
  field(v, "acPrincessDie", acPrincessDie);
  field(v, "audioEnemyShoot", audioEnemyShoot);
  field(v, "fireBallExplode", fireBallExplode);
  field(v, "dragonDeath", dragonDeath);
  field(v, "dragonAttack", dragonAttack);
  field(v, "wolfAttack", wolfAttack);
  field(v, "wolfDie", wolfDie);
  field(v, "teleportSound", teleportSound);
  field(v, "hammerBuildClip", hammerBuildClip);
  field(v, "punch", punch);
  field(v, "mineExplodeClip", mineExplodeClip);
  field(v, "mineActiveClip", mineActiveClip);
  field(v, "useHolyWater", useHolyWater);
  field(v, "scaredPlayer", scaredPlayer);
  field(v, "zoomInHouse", zoomInHouse);
  field(v, "thinkWay", thinkWay);
  field(v, "heroJumpWin", heroJumpWin);
  field(v, "heroCry", heroCry);
  field(v, "heroDieFire", heroDieFire);
  field(v, "heroDie", heroDie);
  field(v, "acCoinApear", acCoinApear);
  field(v, "audioSource", audioSource);
  field(v, "audioSouceBG", audioSouceBG);
}

namespace {
// A setting that is off mutes its source and plays nothing; on, it unmutes the source for playing.
engine::AudioSource* unmutedIf(const engine::Ref<engine::AudioSource>& ref, bool settingOn) {
  auto* source = ref.get();
  if (!source) return nullptr;
  // Set in both cases, so a request made while the setting is off also silences whatever the
  // source is already playing.
  source->setMute(!settingOn);
  return settingOn ? source : nullptr;
}
}  // namespace

void SoundManager::PlaySound(const std::string& audio) {
  // The empty name is tested last, so even a request without a clip brings the mute into line with
  // the setting.
  if (auto* source = unmutedIf(audioSource, Data::UserSound()); source && !audio.empty()) source->playOneShot(audio);
}

void SoundManager::playMusic(const std::string& clip) {
  if (auto* source = unmutedIf(audioSouceBG, Data::UserMusic())) {
    // Not reached while music is off: the source keeps its former clip, and unmuting it later does
    // not bring in the one refused here.
    source->setClip(clip);
    source->play();
  }
}

void SoundManager::PlayBackgroundMusic() {
  // Read at the time of the call, so a call made before a scene change has taken effect still
  // picks the old scene's music.
  bool menu = engine::Engine::current().scenes().activeScene().name() == "MainMenu";
  playMusic(menu ? acMainMenuMusic : acGamePlayMusic);
}

bool SoundManager::IsBgPlaying() const {
  auto* source = audioSouceBG.get();
  return source && source->isPlaying();
}

void SoundManager::CheckBgMusic() {
  // Touches the mute alone and starts no clip.
  if (auto* source = audioSouceBG.get()) source->setMute(!Data::UserMusic());
}

void SoundManager::CheckSound() {
  if (auto* source = audioSource.get()) source->setMute(!Data::UserSound());
}
