/*
 * Turns the first accepted touch into a delayed group explosion. The trigger calls Activate, which
 * swings the handle and starts a timer; the timer calls Detonate, which finds the matching mines
 * and sets them off through RemoteActivate. `_activated` is never cleared here, so a lever fires
 * once.
 */
#include "level/traps/mine_hand_control.h"

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/tweening/transform_tweens.h"
#include "engine/tweening/tween_runner.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/enemies/base_cannon.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "level/traps/mine_item.h"

VG_REGISTER_COMPONENT(MineHandControl);

void MineHandControl::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "leverID", leverID);
  field(v, "handleRotRoot", handleRotRoot);
  field(v, "activateAngle", activateAngle);
}

// Characters are found through the collider's parents, but an item only on the collider's own
// object. A cannon's "SearchCollider" is its watch zone, not its body, and does not count.
bool MineHandControl::Triggers(const engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.getComponentInParent<EnemyBase>() || o.getComponentInParent<PlayerManager>() ||
      o.getComponentInParent<HostageManager>() || o.getComponent<BaseItem>())
    return true;
  return o.getComponentInParent<BaseCannon>() && o.name() != "SearchCollider";
}

void MineHandControl::onTriggerEnter2D(engine::Collider2D& other) {
  if (!_activated && Triggers(other)) Activate();
}

void MineHandControl::Activate() {
  if (_activated) return;
  _activated = true;
  if (auto* handle = handleRotRoot.get()) {
    // A tween still running on the handle would compete with the swing for its rotation.
    engine::TweenRunner::of(engine::Engine::current()).killTarget(*handle);
    engine::localRotateTo(handle->transform(), activateAngle, kSwing);
  }
  engine::Engine::current().timers().after(*this, kDetonationDelay, [this] { Detonate(); });
  if (auto* sound = SoundManager::Instance(); sound && !sound->mineActiveClip.empty())
    sound->PlaySound(sound->mineActiveClip);
}

void MineHandControl::Detonate() {
  auto* gm = GameManager::instance.get();
  MapLevelManager* map = gm ? gm->mapLevel.get() : nullptr;
  if (!map) return;
  // The group is complete before the first explosion, and held by reference because one blast may
  // destroy another mine in it.
  std::vector<engine::Ref<MineItem>> group;
  for (MineItem* m : map->gameObject().getComponentsInChildren<MineItem>(false))
    if (m->isActiveAndEnabled() && m->isLeverActivated && m->controlID == leverID) group.emplace_back(m);
  const engine::Ref<MineHandControl> self(this);
  for (const auto& m : group)
    if (auto* mine = m.get()) mine->RemoteActivate(self);
}
