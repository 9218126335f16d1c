/*
 * Moves an object from one portal to its twin in two halves. On the entry portal, onTriggerEnter2D
 * picks the object through Traveller, marks it in GameManager::targetCollects, stops it and
 * shrinks it into the centre. After durationTelePort a timer calls Recive on the linked portal,
 * which places the object, turns it and grows it back to a size chosen by its tag. The mark keeps
 * the exit portal from sending the arrival straight back.
 */
#include "level/items/portal_item.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/sound/sound_manager.h"
#include "engine/anim/scene_skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tweening/transform_tweens.h"
#include "engine/tweening/tween_runner.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "level/items/holy_water_item.h"
#include "level/items/wolf_meat.h"
#include "level/traps/bomb_item.h"
#include "level/traps/mine_item.h"
#include "level/traps/trap_arrow.h"

VG_REGISTER_COMPONENT(PortalItem);

void PortalItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "linkedPortal", linkedPortal);
  field(v, "durationTelePort", durationTelePort);
  field(v, "durationMagnet", durationMagnet);
  field(v, "direction", direction);
}

namespace {

// A null object or a missing game manager counts as not marked.
bool Marked(const engine::GameObject* o) {
  auto* gm = GameManager::instance.get();
  return o && gm && std::any_of(gm->targetCollects.begin(), gm->targetCollects.end(),
                                [&](const auto& r) { return r.get() == o; });
}

engine::Collider2D* FirstCollider(engine::GameObject& o) { return o.getComponent<engine::Collider2D>(); }

void SetFacing(engine::SceneSkeleton* s, float x) {
  if (s && s->valid()) s->skeleton().setScaleX(x);
}

}  // namespace

// Writes `out` only when it returns true.
bool PortalItem::ExitVector(PortalDirection d, engine::Vec2& out) {
  switch (d) {
    case PortalDirection::Up: out = {0, 1}; return true;
    case PortalDirection::Down: out = {0, -1}; return true;
    case PortalDirection::Left: out = {-1, 0}; return true;
    case PortalDirection::Right: out = {1, 0}; return true;
  }
  return false;
}

engine::GameObject* PortalItem::Traveller(engine::Collider2D& other) {
  static constexpr std::array<std::string_view, 8> kOwn = {"Hostage", "Chest", "Sword", "Tag_Stone",
                                                           "Trap_Other", "arrow", "Bullet", "SpecialItem"};
  static constexpr std::array<std::string_view, 3> kParent = {"BodyPlayer", "Wolf", "Enemy"};
  engine::GameObject& o = other.gameObject();
  const auto tagged = [&](auto& tags) { return std::any_of(tags.begin(), tags.end(), [&](auto t) { return o.compareTag(t); }); };
  if (tagged(kOwn) || (o.compareTag("Meat") && o.getComponent<WolfMeat>())) return &o;
  // The character or item that owns the collider: a character's root collider is its own.
  if (tagged(kParent) || o.compareTag("Meat")) {
    // A collider without a hero or enemy component beside it is taken as a child's, so its parent
    // moves; with no parent the object itself has to.
    if (o.getComponent<PlayerManager>() || o.getComponent<EnemyBase>() || !o.parent()) return &o;
    return o.parent();
  }
  return nullptr;
}

void PortalItem::onTriggerEnter2D(engine::Collider2D& other) {
  // A portal authored without its twin would swallow what it takes: it takes nothing.
  if (!linkedPortal) return;
  engine::GameObject* moved = Traveller(other);
  // The collider's parent is checked as well, so that a second collider of something already
  // travelling does not start another trip.
  if (!moved || Marked(other.gameObject().parent()) || Marked(moved)) return;
  auto* gm = GameManager::instance.get();
  if (gm) gm->targetCollects.emplace_back(moved);
  engine::Ref<engine::Collider2D> off;
  // Bullets and objects with a circle collider lose their first collider for the trip; the
  // reference travels along so that Recive can switch it back on.
  if (other.gameObject().compareTag("Bullet") || other.gameObject().getComponent<engine::CircleCollider2D>())
    if (auto* c = FirstCollider(*moved)) {
      c->setEnabled(false);
      off = c;
    }
  if (auto* rb = moved->getComponent<engine::Rigidbody2D>()) {
    // Leftover speed would pull the body away from the centre while the move tween runs.
    rb->setVelocity({});
    rb->setAngularVelocity(0);
  }
  engine::scaleTo(moved->transform(), 0.f, durationMagnet);
  engine::moveTo(moved->transform(), transform().position(), durationMagnet);
  if (auto* sound = SoundManager::Instance(); sound && !sound->teleportSound.empty())
    sound->PlaySound(sound->teleportSound);
  engine::Ref<engine::GameObject> target(moved);
  // With the default times the shrink ends at 0.3 s and the arrival comes at 0.5 s, so the object
  // is out of sight for 0.2 s. It may be destroyed during the wait, so it is held by reference and
  // Recive checks it.
  engine::Engine::current().timers().after(*this, durationTelePort, [this, target, off] {
    if (auto* exit = linkedPortal.get()) exit->Recive(target, exit->transform().position(), off);
  });
}

void PortalItem::Recive(const engine::Ref<engine::GameObject>& target, engine::Vec3 position,
                        const engine::Ref<engine::Collider2D>& switchedOff) {
  engine::GameObject* o = target.get();
  if (!o) return;
  // Ends what is left of the entry portal's shrink and move, as when durationMagnet is longer than
  // durationTelePort; they would work against the placement below.
  engine::TweenRunner::of(engine::Engine::current()).killTarget(*o);
  o->transform().setLocalScale({0, 0, 0});
  o->transform().setPosition(position);
  engine::Vec3 grow{1, 1, 1};
  if (auto* enemy = o->getComponent<EnemyBase>()) {
    enemy->target.reset();
    enemy->PlayIdle();
    // Enemy skeletons are mirrored against those of the hero and the hostage: an exit to the right
    // sets -1 here and 1 for them. Up and Down keep the facing.
    if (direction == PortalDirection::Right) SetFacing(enemy->saPlayer.get(), -1);
    else if (direction == PortalDirection::Left) SetFacing(enemy->saPlayer.get(), 1);
  }
  engine::SceneSkeleton* skeleton = nullptr;
  if (auto* hero = o->getComponent<PlayerManager>()) skeleton = hero->saPlayer.get();
  else if (auto* her = o->getComponent<HostageManager>()) skeleton = her->saPlayer.get();
  if (direction == PortalDirection::Right) SetFacing(skeleton, 1);
  else if (direction == PortalDirection::Left) SetFacing(skeleton, -1);
  // Done ahead of the tag cases, because some of them return early.
  if (auto* c = switchedOff.get()) c->setEnabled(true);

  engine::Vec2 exitDir;
  const bool known = ExitVector(direction, exitDir);
  const bool upDown = direction == PortalDirection::Up || direction == PortalDirection::Down;
  const bool upLeft = direction == PortalDirection::Up || direction == PortalDirection::Left;
  auto* rb = o->getComponent<engine::Rigidbody2D>();
  const engine::Ref<engine::Rigidbody2D> body(rb);
  auto launchLater = [&] {
    // Both directions of an axis share one rotation, and the sign of the x scale tells them apart.
    // The speed waits until the object has grown back: an exit to the left then gives (-6, 0).
    o->transform().setLocalRotation(upDown ? 90.f : 180.f);
    engine::Engine::current().timers().after(*this, durationMagnet, [body, exitDir] {
      if (auto* b = body.get()) b->setVelocity({exitDir.x * kArrowSpeed, exitDir.y * kArrowSpeed});
    });
  };
  auto* bomb = o->getComponent<BombItem>();
  if (o->compareTag("arrow")) {
    if (!known) return;
    grow = upLeft ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1};
    launchLater();
  } else if (o->compareTag("Bullet")) {
    if (!known) return;
    grow = {0.4f, 0.4f, 0.4f};
    if (rb) rb->setVelocity({exitDir.x * kBulletSpeed, exitDir.y * kBulletSpeed});
    // Without a collider handed over by the entry portal, the bullet still gets its first one
    // switched on.
    if (!switchedOff)
      if (auto* c = FirstCollider(*o)) c->setEnabled(true);
  } else if (o->compareTag("Meat") || (o->compareTag("Sword") && !o->getComponent<HolyWaterItem>())) {
    // Holy water can carry the "Sword" tag too; it is excluded here and grows back to full size,
    // while a sword grows to half.
    grow = {0.5f, 0.5f, 0.5f};
  } else if (o->compareTag("Tag_Stone") && bomb && !dynamic_cast<MineItem*>(bomb)) {
    // A mine is also found as a BombItem, so the cast keeps it out and it returns at full size.
    grow = {0.4f, 0.4f, 0.4f};
  } else if (o->compareTag("Trap_Other") && o->parent() && o->parent()->getComponent<TrapArrow>()) {
    if (!known) return;
    // These arrows are mirrored the opposite way from those tagged "arrow": here an exit to the
    // right has x scale 1.
    grow = upLeft ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1};
    // The arrow leaves its trap for the map, so the trap's transform no longer affects it.
    if (auto* map = MapLevelManager::Instance.get()) o->transform().setParent(&map->transform(), true);
    launchLater();
  }
  engine::scaleTo(o->transform(), grow, durationMagnet);
}
