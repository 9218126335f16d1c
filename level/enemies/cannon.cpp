/*
 * Adds to the shared cannon its entry in the level's enemy list, a second set of animations for a
 * dragon that drank holy water, and two ways of breaking, by explosion and by ice. IsDisable and
 * IsTakeHolyWater close both ways. The animation is picked when it is asked for, so the holy water
 * flag has to be set before the next idle or attack.
 */
#include "level/enemies/cannon.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/timer_service.h"
#include "engine/physics/collision_2d.h"
#include "foundation/util_ex.h"
#include "level/controller/map_level_manager.h"
#include "level/liquids/ice_water_controller.h"

VG_REGISTER_COMPONENT(Cannon);

void Cannon::visit(engine::FieldVisitor& v) {
  BaseCannon::visit(v);
  using engine::field;
  field(v, "eatHolyWater", eatHolyWater);
  field(v, "idleHolyWater", idleHolyWater);
  field(v, "attackHolyWater", attackHolyWater);
}

void Cannon::OnStart() {
  BaseCannon::OnStart();
  if (!isEnemy) return;
  if (auto* map = MapLevelManager::Instance.get()) {
    auto& list = map->allCannonEnemies;
    // A repeated OnStart finds the dragon already listed and adds no second entry.
    if (std::none_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; }))
      list.emplace_back(this);
  }
}

void Cannon::PlayIdleAnimation() { PlayOn(IsTakeHolyWater ? idleHolyWater : idleName, true); }
void Cannon::PlayAttackAnimation() { PlayOn(IsTakeHolyWater ? attackHolyWater : attackName, false); }
void Cannon::PlayApear() { PlayOn(eatHolyWater, false); }

void Cannon::OnTakeHolyWater(engine::GameObject& holyWater) {
  BaseCannon::OnTakeHolyWater(holyWater);
  PlayApear();
  const engine::SceneSkeleton* sk = Look();
  const float drink = sk ? UtilEx::DurationAnimation(*sk, eatHolyWater) : 0.f;
  // Bound to the dragon: a level that was left takes its pending idle with it.
  engine::Engine::current().timers().after(*this, drink, [this] {
    // The dragon may break while it drinks; an idle played then would replace its death animation.
    if (!IsDisable) PlayIdleAnimation();
  });
}

void Cannon::OnExplodedAt(const engine::Ref<BombItem>& bomb) {
  if (IsDisable || IsTakeHolyWater || !bomb) return;
  PlayDeathAnimation();
  DoBreak();
}

void Cannon::onCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsDisable || IsTakeHolyWater) return;
  // The parents are searched too, so a collider on a child of the ice water object counts.
  if (!collision.gameObject().getComponentInParent<IceWaterController>()) return;
  PlayDeathIceAnimation();
  DoBreak();
}
