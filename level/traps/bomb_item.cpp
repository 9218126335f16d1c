/*
 * Explodes a bomb: a contact passes through the virtual CheckCollision to DoExplode, which frees
 * the effect, calls the receivers around the blast centre, then destroys the bomb and plays the
 * sound. `_exploded` lets this sequence run once.
 */
#include "level/traps/bomb_item.h"

#include <algorithm>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "level/traps/i_explode_receiver.h"

VG_REGISTER_COMPONENT(BombItem);

void BombItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "radius", radius);
  field(v, "collider2d", collider2d);
  field(v, "explodeMask", explodeMask);
  field(v, "effect", effect);
  field(v, "isLeverActivated", isLeverActivated);
}

engine::Vec3 BombItem::ExplosionCenter() const {
  if (auto* c = collider2d.get()) return c->bounds().center;
  return transform().position();
}

void BombItem::onCollisionEnter2D(const engine::Collision2D& collision) {
  // A rope touching the bomb must not set it off.
  if (!collision.other || collision.gameObject().compareTag("Rope")) return;
  CheckCollision(*collision.other);
}

void BombItem::CheckCollision(engine::Collider2D&) { DoExplode(); }

// An enemy hit on two colliders gives two results but one parent receiver, so the search in `out`
// keeps only the first.
std::vector<IExplodeReceiver*> BombItem::ReceiversIn(engine::Vec2 center, float radius, engine::LayerMask mask) {
  std::vector<IExplodeReceiver*> out;
  for (const auto& ref : engine::Physics2D::overlapCircleAll(center, radius, mask)) {
    engine::Collider2D* c = ref.get();
    if (!c || c->gameObject().name() == "SearchCollider") continue;
    auto* r = c->gameObject().getComponentInParent<IExplodeReceiver>();
    if (r && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
  return out;
}

void BombItem::DoExplode() {
  if (_exploded) return;
  // Set before any receiver is called, so an answer that leads back here returns at once.
  _exploded = true;
  if (auto* fx = effect.get()) {
    // Moved out to the bomb's parent, since a child would be destroyed with the bomb below.
    fx->transform().setParent(transform().parent(), true);
    fx->setActive(true);
  }
  const engine::Vec3 c = ExplosionCenter();
  // Held as components: a receiver's answer may take another receiver down with it.
  std::vector<engine::Ref<engine::Component>> receivers;
  for (IExplodeReceiver* r : ReceiversIn({c.x, c.y}, radius, explodeMask))
    if (auto* comp = dynamic_cast<engine::Component*>(r)) receivers.emplace_back(comp);
  const engine::Ref<BombItem> self(this);
  // Each reference is read just before its call, so a receiver destroyed by an earlier answer is
  // skipped.
  for (const auto& r : receivers)
    if (auto* comp = r.get()) dynamic_cast<IExplodeReceiver*>(comp)->OnExplodedAt(self);
  engine::destroy(gameObject());
  if (auto* sound = SoundManager::Instance(); sound && !sound->mineExplodeClip.empty())
    sound->PlaySound(sound->mineExplodeClip);
}
