/*
 * Gives the holy water to whoever touches it: the hero, an enemy or a cannon, tried in that order.
 * The taker's own OnTakeHolyWater applies the effect, then the item hides and ShowUsed leaves the
 * used effect behind. Other colliders change nothing, and neither does a touch once the hero is
 * dead.
 */
#include "level/items/holy_water_item.h"

#include "app/sound/sound_manager.h"
#include "engine/physics/collider_2d.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_root.h"
#include "level/enemies/base_cannon.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"

VG_REGISTER_COMPONENT(HolyWaterItem);

void HolyWaterItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "rig2d", rig2d);
  field(v, "effectUsed", effectUsed);
}

void HolyWaterItem::awake() {
  if (!rig2d) rig2d = gameObject().getComponent<engine::Rigidbody2D>();
}

void HolyWaterItem::onTriggerEnter2D(engine::Collider2D& other) {
  auto* hero = PlayerManager::Instance.get();
  if (hero && hero->state == EUnitState::Die) return;
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("BodyPlayer") && hero) {
    if (rig2d) rig2d->setBodyType(engine::RigidbodyType2D::Kinematic);
    hero->OnTakeHolyWater(gameObject());
  } else if (EnemyBase* enemy = o.getComponentInParent<EnemyBase>()) {
    _enemy = enemy;
    enemy->OnTakeHolyWater(gameObject());
  } else if (BaseCannon* cannon = o.getComponentInParent<BaseCannon>(); cannon && o.name() != "SearchCollider") {
    // Touching a cannon's collider named "SearchCollider" does not count as touching the cannon.
    _cannon = cannon;
    cannon->OnTakeHolyWater(gameObject());
  } else {
    return;
  }
  gameObject().setActive(false);
  ShowUsed();
}

void HolyWaterItem::ShowUsed() {
  if (effectUsed) {
    auto* gm = GameManager::instance.get();
    // The item is already inactive here, so an effect left under it would stay hidden; it moves to
    // the level root, or to no parent.
    if (gm && gm->Root) effectUsed->transform().setParent(&gm->Root->transform(), true);
    else effectUsed->transform().setParent(nullptr, true);
    effectUsed->setActive(true);
  }
  if (_flag) return;
  _flag = true;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->useHolyWater);
}
