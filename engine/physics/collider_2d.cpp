#include "engine/physics/collider_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/backend/box2d_math.h"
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
  if (record_ && !record_->dirty && record_->body) return record_->body->rigidbody;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && rb->record()) return rb;
  return nullptr;
}

bool Collider2D::inWorld() const {
  if (record_) world_->sync();
  return record_ && !record_->fixtures.empty();
}

bool Collider2D::suspended() const {
  if (record_) world_->sync();
  return record_ && record_->suspended;
}

Bounds Collider2D::bounds() const {
  if (!inWorld()) return {transform().position(), {}};
  bool any = false;
  b2Vec2 lo{0, 0}, hi{0, 0};
  auto add = [&](b2Vec2 p, float r) {
    b2Vec2 a = p - b2Vec2(r, r), b = p + b2Vec2(r, r);
    lo = any ? b2Min(lo, a) : a;
    hi = any ? b2Max(hi, b) : b;
    any = true;
  };
  // Exact outline, without Box2D's skin around polygons.
  for (b2Fixture* f : record_->fixtures) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(s);
        add(b2Mul(xf, c->m_p), c->m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        auto* p = static_cast<const b2PolygonShape*>(s);
        for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0);
        break;
      }
      case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        add(b2Mul(xf, e->m_vertex1), 0);
        add(b2Mul(xf, e->m_vertex2), 0);
        break;
      }
      default: break;
    }
  }
  b2Vec2 c = 0.5f * (lo + hi), e = 0.5f * (hi - lo);
  return {{c.x, c.y, transform().position().z}, {e.x, e.y, 0}};
}

bool Collider2D::overlapPoint(Vec2 p) const {
  if (!inWorld()) return false;
  for (b2Fixture* f : record_->fixtures)
    if (f->TestPoint(toB2(p))) return true;
  return false;
}

int Collider2D::overlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const {
  if (!world_) {
    results.clear();
    return 0;
  }
  return world_->overlapCollider(*this, filter, results);
}

}  // namespace engine
