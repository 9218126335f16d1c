/*
 * Watches a zone and fires once at a living character that nothing nearer shields. update counts
 * down to Search, which picks the nearest collider along the firing axis and calls TryShoot if it
 * belongs to a living character. TryShoot launches the arrows and sets `_isDeath`, which ends the
 * searching. start must run before the first Search, as it records whether the axis is vertical.
 */
#include "level/traps/trap_arrow.h"

#include <cmath>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/physics_2d.h"
#include "foundation/extension_ex.h"
#include "level/controller/game_manager.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"

VG_REGISTER_COMPONENT(TrapArrow);

void TrapArrow::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "moveSpeed", moveSpeed);
  field(v, "searchMask", searchMask);
  field(v, "searchCollider", searchCollider);
  field(v, "mainCollider", mainCollider);
  field(v, "deathName", deathName);
  field(v, "skeleton", skeleton);
  field(v, "arrows", arrows);
  field(v, "timeCheck", timeCheck);
}

bool TrapArrow::Vertical() const {
  // Brings the angle into one turn, so -270 and 450 both become 90.
  float z = std::fmod(transform().rotation(), 360.f);
  if (z < 0) z += 360.f;
  // Authored angles come through float transforms: "exactly 90" within a thousandth of a degree.
  return std::fabs(z - 90.f) < 1e-3f;
}

engine::Vec3 TrapArrow::Direction() const {
  if (!Vertical()) return {-1, 0, 0};
  return transform().localScale().x == 1.f ? engine::Vec3{0, -1, 0} : engine::Vec3{0, 1, 0};
}

void TrapArrow::start() {
  // Stays zero for a horizontal trap, which is how Search tells the two axes apart.
  if (Vertical()) _directionVertical = Direction();
}

void TrapArrow::update() {
  if (_isDeath) return;
  // `_t` starts at 0, so the first update searches at once.
  if (_t <= 0) {
    _t = timeCheck;
    Search();
  } else {
    _t -= engine::Time::deltaTime();
  }
}

namespace {

bool DeadCharacter(const engine::GameObject& o) {
  if (auto* e = o.getComponentInParent<EnemyBase>(); e && e->_charStage == EnemyBase::CHAR_STATE::DIE) return true;
  if (auto* h = o.getComponentInParent<PlayerManager>(); h && h->state == EUnitState::Die) return true;
  if (auto* c = o.getComponentInParent<HostageManager>(); c && c->_charStage == CharsBase::CHAR_STATE::DIE) return true;
  return false;
}

bool Character(const engine::GameObject& o) {
  return o.getComponent<EnemyBase>() || o.getComponent<PlayerManager>() || o.getComponent<HostageManager>();
}

// Where a collider stands for the search: its character's position (the character on its object
// or its parent), else its own object's.
engine::Vec3 ReferenceOf(const engine::GameObject& o) {
  // Measuring from the character keeps a body-part collider's own offset from changing who is
  // nearest.
  if (Character(o)) return o.transform().position();
  if (const engine::GameObject* p = o.parent(); p && Character(*p)) return p->transform().position();
  return o.transform().position();
}

bool EnemyAlive(const EnemyBase& e) {
  return e._charStage == EnemyBase::CHAR_STATE::PLAYING || e._charStage == EnemyBase::CHAR_STATE::RUNNING;
}
bool HostageAlive(const CharsBase& c) {
  return c._charStage == CharsBase::CHAR_STATE::PLAYING || c._charStage == CharsBase::CHAR_STATE::RUNNING;
}

}  // namespace

bool TrapArrow::Search() {
  // The buffer is shared by all arrow traps, so its contents last only until the next search by
  // one of them.
  cachedSearchCollider.clear();
  engine::Collider2D* zone = searchCollider.get();
  if (!zone) return false;
  engine::Physics2D::overlapCollider(*zone, engine::ContactFilter2D{}, cachedSearchCollider);
  // Removed before the distance test, so a "Tag_Win" object neither shields a character nor
  // becomes the target.
  std::erase_if(cachedSearchCollider, [](const auto& r) { return !r || r->gameObject().compareTag("Tag_Win"); });
  if (cachedSearchCollider.empty()) return false;
  const bool vertical = _directionVertical.x != 0 || _directionVertical.y != 0;
  const engine::Vec3 me = transform().position();
  float best = 100;
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < cachedSearchCollider.size(); ++i) {
    const engine::GameObject& o = cachedSearchCollider[i]->gameObject();
    const engine::Vec3 ref = ReferenceOf(o);
    // Only the distance along the firing axis counts: a horizontal trap at x 5 sees a character at
    // x 2 as 3 away, whatever its height.
    const float d = vertical ? std::fabs(ref.y - me.y) : std::fabs(ref.x - me.x);
    // Dead characters are passed over, so a body does not shield a living one behind it. On equal
    // distances the earlier collider stays chosen.
    if (d < best && !DeadCharacter(o)) {
      best = d;
      chosen = i;
    }
  }
  engine::Collider2D& c = *cachedSearchCollider[chosen];
  const engine::GameObject& o = c.gameObject();
  // The dead test is repeated because `chosen` is still 0 when no collider qualified, and that
  // first one may be a dead character.
  if (&c == mainCollider.get() || o.compareTag("Wall_Bottom") || o.compareTag("Chan") || o.compareTag("Rope") ||
      o.compareTag("StickBarrie") || DeadCharacter(o))
    return false;
  bool fire = false;
  // What is nearest but belongs to no character leaves `fire` false; this is how a stone shields.
  if (auto* hero = o.getComponentInParent<PlayerManager>()) fire = hero->alive();
  else if (auto* enemy = o.getComponentInParent<EnemyBase>()) fire = EnemyAlive(*enemy);
  else if (auto* her = o.getComponentInParent<CharsBase>()) fire = HostageAlive(*her);
  if (fire) TryShoot();
  return fire;
}

void TrapArrow::TryShoot() {
  if (auto* sound = SoundManager::Instance(); sound && !sound->acMeleeAttack.empty())
    sound->PlaySound(sound->acMeleeAttack);
  // For a horizontal trap, direction -1 times x scale -1 gives +1, so a mirrored trap shoots
  // right; moveSpeed 6 then gives velocity 6.
  const engine::Vec3 v = ExtensionEx::Mult(Direction(), transform().localScale());
  for (const auto& a : arrows)
    if (auto* body = a.get()) body->setVelocity({v.x * moveSpeed, v.y * moveSpeed});
  if (skeleton && skeleton->valid() && !deathName.empty() && skeleton->data()->findAnimation(deathName))
    skeleton->state().setAnimation(0, deathName, false);
  if (_isDeath) return;
  _isDeath = true;
  if (auto* body = mainCollider.get()) body->setEnabled(false);
  if (auto* gm = GameManager::instance.get()) gm->SoftButton();
}
