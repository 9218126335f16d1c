#include "level/hostage/chars_base.h"

#include "app/sound/sound_manager.h"
#include "engine/core/log.h"
#include "level/rules/level_rules.h"
#include "level/controller/map_level_manager.h"

VG_REGISTER_COMPONENT(CharsBase);

void CharsBase::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "skull", skull);
  field(v, "_charStage", _charStage);
  field(v, "_charType", _charType);
  field(v, "saPlayer", saPlayer);
  field(v, "str_Win", str_Win);
  field(v, "str_Lose", str_Lose);
  field(v, "str_Win2", str_Win2);
  field(v, "freezyAnimationName", freezyAnimationName);
  field(v, "fireAnimationName", fireAnimationName);
}

void CharsBase::OnExplodedAt(const engine::Ref<BombItem>&) { OnDie_(true); }

void CharsBase::OnDie_(bool) {
  if (_charType != CHAR_TYPE::HOSTAGE) return;
  // A plain character of the hostage kind loses the level by itself, with no hero to wait for.
  auto* rules = LevelRules::Current();
  if (rules && !rules->Decided()) {
    _charStage = CHAR_STATE::DIE;
    rules->Lose({LevelRules::LossCause::Who::Hostage, EDieReason::Normal});
    PlayAnim(str_Lose, false);
    if (auto* map = MapLevelManager::Instance.get()) map->OnLose();
  }
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acPrincessDie);
}

void CharsBase::PlayAnim(const std::string& anim_, bool isLoop) {
  if (!saPlayer || !saPlayer->valid() || anim_.empty()) return;
  if (!saPlayer->data()->findAnimation(anim_)) {
    // A template naming an animation its skeleton lacks keeps the current pose.
    engine::log::warn("\"{}\": no animation \"{}\"", gameObject().name(), anim_);
    return;
  }
  saPlayer->state().setAnimation(0, anim_, isLoop);
}
