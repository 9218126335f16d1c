/*
 * Tests what enters as hero, enemy, then hostage, and kills the first that qualifies. Use spends
 * the trap and plays the snap before the victim's death call.
 */
#include "level/traps/trap4.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"
#include "level/hostage/chars_base.h"

VG_REGISTER_COMPONENT(Trap4);

void Trap4::visit(engine::FieldVisitor& v) {
  engine::field(v, "skeleton", skeleton);
  engine::field(v, "_canUse", _canUse);
}

void Trap4::onTriggerEnter2D(engine::Collider2D& other) {
  if (!_canUse) return;
  const engine::GameObject& o = other.gameObject();
  if (auto* hero = o.getComponentInParent<PlayerManager>()) {
    // Returning before Use leaves the trap armed, so a protected or dead hero does not waste it;
    // the other branches do the same.
    if (hero->IsTakeHolyWater || !hero->alive()) return;
    Use();
    hero->OnDeath(EDieReason::Normal);
  } else if (auto* enemy = o.getComponentInParent<EnemyBase>()) {
    using S = EnemyBase::CHAR_STATE;
    if (enemy->IsTakeHolyWater || (enemy->_charStage != S::PLAYING && enemy->_charStage != S::RUNNING)) return;
    Use();
    enemy->OnDie(EDieReason::Normal);
  } else if (auto* her = o.getComponentInParent<CharsBase>()) {
    using S = CharsBase::CHAR_STATE;
    if (her->_charStage != S::PLAYING && her->_charStage != S::RUNNING) return;
    Use();
    her->OnDie_(true);
  }
}

void Trap4::Use() {
  // Cleared ahead of the death call, so another trigger raised during it finds the trap spent.
  _canUse = false;
  if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(false);
  // A missing skeleton or animation skips only the snap; the kill still follows.
  if (skeleton && skeleton->valid() && skeleton->data()->findAnimation("Attack")) {
    // From its first frame: the snap restarts even when "Attack" was already set.
    skeleton->state().clearTracks();
    skeleton->state().setAnimation(0, "Attack", false);
  }
}
