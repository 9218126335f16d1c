/*
 * Links a collider component to its record in the physics world. Enabling registers it, and from
 * then on setters either mark the record dirty or, for a material, apply the change directly.
 * Queries that depend on the built shape sync the world first, so they see pending changes.
 * Without a record, setters just store values.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using namespace physics_backend;

void Collider2D::visit(FieldVisitor& v) {
  field(v, "isTrigger", isTrigger_);
  field(v, "offset", offset_);
  detail::OptionalMaterialField m(material_);
  field(v, "material", m);
  // The visitor worked on a temporary, so its result must be copied back; a record with only
  // friction 0.2 becomes friction 0.2, bounciness 0.
  if (!v.reading()) material_ = m.value();
}

void Collider2D::onEnable() {
  world_ = &PhysicsWorld::get().impl();
  world_->addCollider(*this);
}

void Collider2D::onDisable() {
  if (record_) world_->removeCollider(record_);
}

void Collider2D::onDestroy() {
  // Tests world_ rather than record_, so a collider that was enabled once is still reported after
  // being disabled.
  if (world_) world_->colliderDestroyed(*this);
}

void Collider2D::shapeChanged() {
  if (record_) world_->markDirty(*record_);
}

void Collider2D::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 o) {
  if (offset_ == o) return;
  offset_ = o;
  shapeChanged();
}

void Collider2D::setSharedMaterial(std::optional<PhysicsMaterial2D> m) {
  material_ = m;
  if (record_) world_->applyMaterial(*record_);
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (material_) return *material_;
  if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->sharedMaterial()) return *rb->sharedMaterial();
  return {};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The record's body is trusted only while the record is clean; otherwise the parent chain is
  // searched, nearest object first.
  if (record_ && !record_->dirty && record_->body) return record_->body->rigidbody;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && rb->record()) return rb;
  return nullptr;
}

bool Collider2D::inWorld() const {
  // The sync must come before the test, since a pending rebuild can add or remove the fixtures.
  if (record_) world_->sync();
  return record_ && (!record_->fixtures.empty() || record_->sensed);
}

bool Collider2D::suspended() const {
  if (record_) world_->sync();
  return record_ && record_->suspended;
}

Bounds Collider2D::bounds() const {
  if (!inWorld()) return {transform().position(), {}};
  Vec2 c, e;
  world_->colliderBounds(*record_, c, e);
  return {{c.x, c.y, transform().position().z}, {e.x, e.y, 0}};
}

bool Collider2D::overlapPoint(Vec2 p) const { return inWorld() && world_->colliderContains(*record_, p); }

int Collider2D::overlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const {
  if (!world_) {
    results.clear();
    return 0;
  }
  return world_->overlapCollider(*this, filter, results);
}

}  // namespace engine
