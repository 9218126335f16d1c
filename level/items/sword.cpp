/*
 * Hands the sword to the hero who touches it and kills an enemy it reaches while nothing lies
 * beneath. Each physics step fixedUpdate stores a fresh ground probe in _hitDown, and
 * onTriggerEnter2D judges by that stored result.
 */
#include "level/items/sword.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"

VG_REGISTER_COMPONENT(Sword);

void Sword::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "lmMapObject", lmMapObject);
  field(v, "rig2d", rig2d);
  field(v, "probeFrom", probeFrom);
  field(v, "probeTo", probeTo);
}

void Sword::awake() {
  if (!rig2d) rig2d = gameObject().getComponent<engine::Rigidbody2D>();
}

void Sword::fixedUpdate() {
  // From the sword's world position: a sword placed inside a moved group probes under itself.
  const engine::Vec3 p = transform().position();
  _vStartHitDown = {p.x, p.y - probeFrom, p.z};
  // With the default lengths and the sword at y = 5, the probe runs from 2.65 down to 2.4.
  _vEndHitDown = {p.x, p.y - probeTo, p.z};
  _hitDown = engine::Physics2D::linecast(_vStartHitDown.xy(), _vEndHitDown.xy(), lmMapObject);
}

void Sword::onTriggerEnter2D(engine::Collider2D& other) {
  auto* hero = PlayerManager::Instance.get();
  // A dead hero also ends the sword's effect on enemies.
  if (hero && hero->state == EUnitState::Die) return;
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("BodyPlayer") && hero) {
    if (rig2d) rig2d->setBodyType(engine::RigidbodyType2D::Kinematic);
    hero->OnTakeSword(gameObject());
  }
  // Only the touched object itself is searched for an enemy, not its parents.
  _enemy = o.getComponent<EnemyBase>();
  if (_enemy && IsCanKilling()) _enemy->OnDie(EDieReason::Normal);
}
