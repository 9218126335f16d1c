/*
 * Turns the hostage's trigger contacts into a rescue or a death: the tag picks the case, and the
 * level rules must accept the outcome before her animation changes. A rescue runs from the trigger
 * through PlayWin and the delayed untie animation to OnAnimationComplete, which starts the
 * celebration. Deaths by contact go through PlayDie, while bombs and other plain kill calls arrive
 * at OnDie_. The flags on GameManager are kept apart from the rules' answer and make its two
 * button calls happen once.
 */
#include "level/hostage/hostage_manager.h"

#include <algorithm>

#include "app/profile/data.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/timer_service.h"
#include "engine/physics/collider_2d.h"
#include "foundation/util_ex.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(HostageManager);


namespace {
// Takes a pointer to member so the clip name is read from the live manager at the time of the
// call; a missing manager or an empty name means silence.
void playClip(std::string SoundManager::*clip) {
  if (auto* sound = SoundManager::Instance(); sound && !(sound->*clip).empty()) sound->PlaySound(sound->*clip);
}
}  // namespace

void HostageManager::visit(engine::FieldVisitor& v) {
  // The base visit covers skull, saPlayer, _charType and the shared animation names, which the
  // code below relies on.
  CharsBase::visit(v);
  using engine::field;
  field(v, "pheart", pheart);
  field(v, "untieAnimationName", untieAnimationName);
  field(v, "giveLuckyMoney", giveLuckyMoney);
  field(v, "giveLuckyMoney2", giveLuckyMoney2);
  field(v, "giveLetter", giveLetter);
  field(v, "giveLetter2", giveLetter2);
  field(v, "_win", _win);
}

void HostageManager::awake() {
  instance.take(*this);
  ChangeSkin();
}

void HostageManager::ChangeSkin() {
  if (!saPlayer || !saPlayer->valid()) return;
  // A skin that cannot be applied is logged and swallowed, so awake still completes and she keeps
  // the look she has.
  try {
    UtilEx::ChangeSkin(*saPlayer, HeroData::PrincessSkinWithIndex(DataParam::currentPrincess));
  } catch (const std::exception& e) {
    engine::log::warn("hostage skin: {}", e.what());
  }
}

void HostageManager::start() {
  if (SoundManager::Instance()) startRoutine(PlaySoundApear());
  if (auto* map = MapLevelManager::Instance.get()) map->trTarget = &gameObject();
  if (saPlayer && saPlayer->valid())
    saPlayer->state().onComplete.subscribe(*this, [this](const engine::TrackEntry&) { OnAnimationComplete(); });
  // Without a hero there is nobody to face, and she becomes the follow target herself.
  if (PlayerManager::Instance)
    FaceHero();
  else if (auto* gm = GameManager::instance.get())
    gm->gTargetFollow = &gameObject();
}

engine::Routine HostageManager::PlaySoundApear() {
  co_await engine::WaitSeconds{kAppearSoundDelay};
  playClip(&SoundManager::acPrincessApear);
}

void HostageManager::FaceHero() {
  auto* hero = PlayerManager::Instance.get();
  if (!hero || !saPlayer || !saPlayer->valid()) return;
  // Mirrors her when the hero stands to her left: at x 3 with the hero at x 1 the scale is -1.
  // Equal positions give 1.
  saPlayer->skeleton().setScaleX(transform().position().x > hero->transform().position().x ? -1.f : 1.f);
}

void HostageManager::onTriggerEnter2D(engine::Collider2D& other) {
  auto* gm = GameManager::instance.get();
  auto* rules = LevelRules::Current();
  auto* hero = PlayerManager::Instance.get();
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("BodyPlayer")) {
    // When the rules refuse the rescue the contact ends here, with no button call and no win
    // animation.
    if (!gm || !rules->SaveHostage()) return;
    // The hero can touch her more than once; raising the flag first keeps SuccessButton to a
    // single call.
    if (!gm->FlagHostageMeetCharacter) {
      gm->FlagHostageMeetCharacter = true;
      gm->SuccessButton();
    }
    if (hero) hero->OnWin(true, true);
    PlayWin();
    return;
  }
  const bool lava = o.compareTag("Trap_Lava"), ice = o.compareTag("Ice");
  const bool hazard = lava || ice || o.compareTag("Trap_Other") || o.compareTag("arrow");
  if (hazard) {
    const EDieReason cause = lava ? EDieReason::Fire : ice ? EDieReason::Ice : EDieReason::Normal;
    // This block runs before the rules are asked, so FailureButton does not depend on their
    // answer. Lava and ice share one sound.
    if (gm && !gm->FlagHostageDie) {
      if (lava || ice) playClip(&SoundManager::acLavaOnWater);
      gm->FlagHostageDie = true;
      gm->FailureButton();
    }
    // A refused kill leaves her current animation alone.
    if (rules && rules->KillHostage(cause, false)) {
      PlayDie(cause);
      if (o.compareTag("arrow")) {
        o.setActive(false);
        // The arrow is matched by object identity, so the list keeps its other targets and drops
        // the one just hidden.
        std::erase_if(gm->targetCollects, [&](const auto& r) { return r.get() == &o; });
      }
    }
  } else if (o.compareTag("Trap_Gas")) {
    if (rules && rules->KillHostage(EDieReason::Normal, false)) {
      PlayDie(EDieReason::Normal);
    }
  }
}

void HostageManager::PlayWin() {
  // Later touches stop here, so only one untie routine is started.
  if (_win) return;
  startRoutine(IEWaitToIdle());
  _win = true;
  FaceHero();
}

engine::Routine HostageManager::IEWaitToIdle() {
  co_await engine::WaitSeconds{kUntieDelay};
  // An active heart object means the untie step was already shown. With no heart assigned, the
  // animation and sound still play.
  if (pheart && pheart->gameObject().activeSelf()) co_return;
  if (pheart) pheart->gameObject().setActive(true);
  PlayAnim(untieAnimationName, false);
  playClip(&SoundManager::acPrincessSave);
}

void HostageManager::OnAnimationComplete() {
  // The callback fires for whichever animation completes, including the win loops started below,
  // so only the untie animation on track 0 may pass.
  if (untieAnimationName.empty() || !saPlayer || saPlayer->animationName(0) != untieAnimationName) return;
  auto heroStops = [] {
    if (auto* hero = PlayerManager::Instance.get()) hero->OnWin(true, true);
  };
  // The Valentine celebration (letters) belongs to an event that never runs.
  PlayAnim(str_Win, true);
  engine::Ref<HostageManager> self(this);
  // One second into the first win loop the second one replaces it, and the hero is told to stop
  // again.
  engine::Engine::current().timers().after(*this, kCelebrateStep, [self, heroStops] {
    if (auto* h = self.get()) h->PlayAnim(h->str_Win2, true);
    heroStops();
  });
}

// Freezing is the one death that leaves the skull hidden. PlayAnim ignores an empty name, so the
// death sound plays even when no animation is set.
void HostageManager::PlayDie(EDieReason reason) {
  switch (reason) {
    case EDieReason::Normal:
    case EDieReason::Despair:
      if (skull) skull->setActive(true);
      PlayAnim(str_Lose, false);
      break;
    case EDieReason::Fire:
      if (skull) skull->setActive(true);
      PlayAnim(fireAnimationName, false);
      break;
    case EDieReason::Ice:
      PlayAnim(freezyAnimationName, false);
      break;
  }
  playClip(&SoundManager::acPrincessDie);
}

void HostageManager::OnDie_(bool) {
  // _charType starts as ENEMY, so her data must set HOSTAGE or bombs do nothing to her. Trigger
  // deaths do not check it.
  if (_charType != CHAR_TYPE::HOSTAGE) return;
  // With a hero, his despair death reports the loss (0.1 s later); without one the rules report
  // it at once.
  if (auto* rules = LevelRules::Current(); rules && rules->KillHostage(EDieReason::Normal, true)) {
    _charStage = CHAR_STATE::DIE;
    PlayAnim(str_Lose, false);
    if (skull) skull->setActive(true);
  }
  // Outside the condition on purpose of order: the sound plays even when the rules refuse the
  // kill.
  playClip(&SoundManager::acPrincessDie);
}
