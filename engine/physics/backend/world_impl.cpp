/*
 * Mirrors the scene's rigid bodies, colliders and joints into one Box2D world and carries the
 * simulated poses back to the transforms. Most component changes only mark a record dirty or
 * pending; sync() then settles them in a fixed order of moved transforms, collider rebuilds,
 * masses and joints, as later stages build on earlier ones. step() syncs, prepares velocities,
 * lets Box2D solve, corrects fast bodies and frozen axes, puts slow groups to sleep and writes
 * poses from outer objects to inner ones. Transform versions and the last written poses tell moves
 * by game code from the backend's own writes.
 */
#include "engine/physics/backend/world_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/backend/box2d_math.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics_backend {
namespace {

b2BodyType toB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Counts ancestors: 0 for a root object, 2 for a grandchild. The body list is ordered by this
// number.
int depthOf(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// Placement read back from a transform differs from what was written by float rounding through
// the parents' matrices; a difference this small is not a move by game code.
bool close(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(a)); }
// The tolerance grows with the first value: about 0.00001 near 0 and about 0.001 at 100, for each
// coordinate on its own.
bool close(Vec2 a, Vec2 b) { return close(a.x, b.x) && close(a.y, b.y); }
bool close(const Affine2& m, const Affine2& n) {
  return close(m.a, n.a) && close(m.b, n.b) && close(m.c, n.c) && close(m.d, n.d) && close(m.tx, n.tx) &&
         close(m.ty, n.ty);
}

// Inverse of a body frame (rotation and translation, no scale).
Affine2 inverseFrame(Vec2 p, float degrees) {
  float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Affine2 m;
  // The inverse of a rotation is its transpose, and the translation is the position turned back
  // and negated, so that `p` itself maps to (0, 0). For p = (3, 0) at 90 degrees, tx is 0 and ty
  // is 3: the world's origin lies 3 up the body's own y axis.
  m.a = cs;
  m.b = -sn;
  m.c = sn;
  m.d = cs;
  m.tx = -(cs * p.x + sn * p.y);
  m.ty = -(-sn * p.x + cs * p.y);
  return m;
}

// Inner radius (half the smallest width) and reach from `origin` of a shape in body terms.
void extentsOf(const b2Shape& shape, float& inner, float& outer) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      auto& c = static_cast<const b2CircleShape&>(shape);
      // The inner radius ignores where the circle sits, the outer one does not: radius 1 centred 3
      // from the origin gives 1 and 4.
      inner = c.m_radius;
      outer = c.m_p.Length() + c.m_radius;
      return;
    }
    case b2Shape::e_polygon: {
      auto& p = static_cast<const b2PolygonShape&>(shape);
      float width = b2_maxFloat;
      outer = 0;
      // A convex polygon is narrowest across one of its faces, so projecting all vertices on each
      // face normal finds the smallest width. A 4 by 1 box gives widths 4 and 1, hence an inner
      // radius of 0.5 plus the skin.
      for (int i = 0; i < p.m_count; ++i) {
        float lo = b2_maxFloat, hi = -b2_maxFloat;
        for (int j = 0; j < p.m_count; ++j) {
          float d = b2Dot(p.m_normals[i], p.m_vertices[j]);
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        width = std::min(width, hi - lo);
        outer = std::max(outer, p.m_vertices[i].Length());
      }
      inner = 0.5f * width + p.m_radius;
      outer += p.m_radius;
      return;
    }
    default: {  // edges and chains: only their skin
      inner = b2_polygonRadius;
      outer = 0;
      b2AABB box;
      for (int i = 0; i < shape.GetChildCount(); ++i) {
        shape.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), i);
        outer = std::max({outer, box.lowerBound.Length(), box.upperBound.Length()});
      }
    }
  }
}

}  // namespace

WorldImpl::WorldImpl(ProjectSettings& settings, Vec2 gravity)
    : settings_(settings), scale_{settings.physicsScale}, router_(settings, scale_), world_(scale_.toB2(gravity)) {
  sleep_.lengthScale = scale_.k;
  world_.SetContactFilter(&router_);
  world_.SetContactListener(&router_);
  world_.SetDestructionListener(this);
  // A default definition is a static body at the origin. Joints without a connected body are
  // attached to it.
  b2BodyDef d;
  ground_ = world_.CreateBody(&d);
}

WorldImpl::~WorldImpl() {
  // The engine destroys scene objects before its systems, so every component has left already;
  // whatever is left is only bookkeeping.
  world_.SetContactListener(nullptr);
  // `world_` is a member and outlives the records deleted below, while its bodies and joints still
  // hold their addresses as user data. Both listeners go first so that no callback can follow one.
  world_.SetDestructionListener(nullptr);
  for (auto* r : bodies_) delete r;
  for (auto* r : colliders_) delete r;
  for (auto* r : joints_) delete r;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void WorldImpl::insertSorted(BodyRecord* rec) {
  // The new record goes after those of equal depth, which keeps creation order within a depth:
  // among depths 0, 1, 1, 2 a new 1 lands at index 3. writeBack relies on parents coming before
  // children.
  auto at = std::upper_bound(bodies_.begin(), bodies_.end(), rec->depth,
                             [](int d, const BodyRecord* r) { return d < r->depth; });
  bodies_.insert(at, rec);
}

BodyRecord* WorldImpl::createBody(GameObject& o, b2BodyDef& d) {
  Transform& t = o.transform();
  Vec3 p = t.position();
  float deg = t.rotation();
  d.position = scale_.toB2(p.xy());
  d.angle = toRadians(deg);
  auto* rec = new BodyRecord;
  rec->body = world_.CreateBody(&d);
  rec->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec);
  rec->object = &o;
  rec->depth = depthOf(o);
  // The pose is remembered twice: in the transform's units, where syncBody looks for moves by game
  // code, and in Box2D's, where writeBack looks for moves by the solver. Both start at the pose
  // just given, so neither sees a change yet.
  rec->syncedVersion = t.version();
  rec->transformPosition = p.xy();
  rec->transformDegrees = deg;
  rec->bodyPosition = d.position;
  rec->bodyAngle = d.angle;
  rec->frozenPosition = d.position;
  insertSorted(rec);
  return rec;
}

BodyRecord* WorldImpl::addBody(Rigidbody2D& rb) {
  GameObject& o = rb.gameObject();
  b2BodyDef d;
  d.type = toB2(rb.bodyType_);
  d.linearVelocity = scale_.toB2(rb.velocity_);
  d.angularVelocity = toRadians(rb.angularVelocity_);
  d.linearDamping = rb.linearDrag_;
  d.angularDamping = rb.angularDrag_;
  d.gravityScale = rb.gravityScale_;
  d.fixedRotation = (rb.constraints_ & kFreezeRotation) != 0;
  d.bullet = rb.continuous_;
  d.enabled = rb.simulated_;
  d.awake = rb.startAwake_;
  BodyRecord* rec = createBody(o, d);
  rec->rigidbody = &rb;
  // The fixtures arrive only when the colliders are rebuilt, so the mass is left for the sync that
  // follows them.
  rec->massDirty = massDirty_ = true;
  rb.record_ = rec;
  // Colliders below now move with this body, and joints waiting for it can be made.
  o.walk([&](GameObject& g) {
    for (auto& c : g.components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->record_) markDirty(*col->record_);
    return true;
  });
  // Joints without a handle are still waiting for a body. Queueing one again has no effect if it
  // is already in the queue.
  for (JointRecord* jr : joints_)
    if (!jr->handle && (&jr->joint->gameObject() == &o || jr->joint->connectedBody_.get() == &rb)) markJointPending(*jr);
  return rec;
}

void WorldImpl::destroyBodyRecord(BodyRecord* rec) {
  // Its fixtures go with it; its colliders find another body at the next sync.
  for (ColliderRecord* c : rec->colliders) {
    if (c->sensed)
      sensors_.remove(*c, router_);
    else
      sensors_.endPairsOf(*c, router_);
    // DestroyBody below frees these fixtures. A pointer kept here would be destroyed a second time
    // by destroyFixtures when the collider is rebuilt.
    c->fixtures.clear();
    c->body = nullptr;
    c->ownsBody = false;
    markDirty(*c);
  }
  rec->colliders.clear();
  // preStep and postStep walk `movers_` through raw pointers, so the record has to leave it before
  // it is deleted.
  if (rec->moving) std::erase(movers_, rec);
  world_.DestroyBody(rec->body);  // ends its contacts, removes its joints (SayGoodbye)
  std::erase(bodies_, rec);
  delete rec;
}

void WorldImpl::removeBody(BodyRecord* rec) {
  if (Rigidbody2D* rb = rec->rigidbody) {
    // The live velocities go back to the component, where addBody reads them if the body is made
    // again. Once `record_` is null, resolveBody and buildJoint pass the body over.
    rb->velocity_ = scale_.fromB2(rec->body->GetLinearVelocity());
    rb->angularVelocity_ = toDegrees(rec->body->GetAngularVelocity());
    rb->record_ = nullptr;
  }
  destroyBodyRecord(rec);
}

void WorldImpl::bodyDestroyed(Rigidbody2D& rb) {
  // The joints are gathered first, because destroying one can take its record out of `joints_`
  // while that list is being walked.
  std::vector<Joint2D*> doomed;
  for (JointRecord* jr : joints_)
    if (&jr->joint->gameObject() == &rb.gameObject() || jr->joint->connectedBody_.get() == &rb) doomed.push_back(jr->joint);
  for (Joint2D* j : doomed) {
    // buildJoint refuses a broken joint, so one that is queued again below is not rebuilt before
    // its component goes.
    j->broken_ = true;
    if (j->record_) markJointPending(*j->record_);  // drops the Box2D joint now
    destroy(*j);
  }
}

void WorldImpl::setBodyType(BodyRecord& rec, RigidbodyType2D type) {
  // Box2D drops the body's contacts and makes them again at the next step: not an exit.
  for (ColliderRecord* c : rec.colliders) c->rebuilding = true;
  // SetType destroys the contacts at once and the listener hears the touching ones end, so the
  // flags must be up before this call and may drop right after it.
  rec.body->SetType(toB2(type));
  // The body may have just become an obstacle or ceased to be one, as only bodies that are not
  // dynamic count there.
  thinnestDirty_ = true;
  for (ColliderRecord* c : rec.colliders) {
    c->rebuilding = false;
    // A ring stays out of Box2D only on a dynamic body.
    if (c->sensed != (type == RigidbodyType2D::Dynamic && c->trigger)) markDirty(*c);
  }
  // SetType resets the mass to what the fixtures weigh. The set mass and the weight of the rings
  // are put back now instead of at the next sync.
  rec.massDirty = massDirty_ = true;
  applyMass(rec);
}

void WorldImpl::writeTransform(BodyRecord& rec, Vec2 pos, float degrees) {
  Transform& t = rec.object->transform();
  Transform* parent = t.parent();
  Vec3 local = t.localPosition();
  if (!parent) {
    t.setLocalPosition({pos.x, pos.y, local.z});
    t.setLocalRotation(degrees);
  } else {
    // Siblings (the particles of a liquid) share their parent's inverse.
    std::uint64_t pv = parent->version();
    if (parentCache_.parent != parent || parentCache_.version != pv) {
      parentCache_.parent = parent;
      parentCache_.version = pv;
      parentCache_.inverse = parent->worldMatrix().inverse();
      parentCache_.degrees = parent->rotation();
    }
    // The world pose becomes a local one: the position goes through the parent's inverse and the
    // angles are subtracted, so a body at 50 degrees under a parent at 30 gets a local 20. The
    // object's own z is kept.
    Vec3 l = parentCache_.inverse.apply({pos.x, pos.y, 0});
    t.setLocalPosition({l.x, l.y, local.z});
    t.setLocalRotation(degrees - parentCache_.degrees);
  }
  // These are the values asked for, not the ones the transform would read back; close() absorbs
  // the rounding between them.
  rec.transformPosition = pos;
  rec.transformDegrees = degrees;
  rec.bodyPosition = rec.body->GetPosition();
  rec.bodyAngle = rec.body->GetAngle();
  // Read after the setters, so that the next scan does not take this write for a move by game
  // code.
  rec.syncedVersion = t.version();
}

void WorldImpl::teleport(BodyRecord& rec, Vec2 position, float degrees) {
  rec.body->SetTransform(scale_.toB2(position), toRadians(degrees));
  if (rec.body->GetType() != b2_staticBody) rec.body->SetAwake(true);
  for (ColliderRecord* c : rec.colliders) sensors_.touch(*c);
  // The frozen axes are now held at the new place. With the old one kept, postStep would pull the
  // body back.
  rec.frozenPosition = rec.body->GetPosition();
  parentCache_.parent = nullptr;
  writeTransform(rec, position, degrees);
}

void WorldImpl::requestMove(BodyRecord& rec) {
  // A body is listed once however many moves are requested before the step. Listed twice, preStep
  // would save the velocity it had just set for the move as the one to restore.
  if (rec.moving) return;
  rec.moving = true;
  movers_.push_back(&rec);
}

void WorldImpl::refreezePosition(BodyRecord& rec) { rec.frozenPosition = rec.body->GetPosition(); }

void WorldImpl::applyMass(BodyRecord& rec) {
  rec.massDirty = false;
  // The inner radius ends as the smallest of the solid fixtures and the outer as the largest:
  // circles of radius 0.5 and 0.2 at the origin give 0.2 and 0.5. Both stay 0 without a solid
  // fixture, and SweptPass::choose skips a dynamic body whose outer radius is 0. Static and
  // kinematic bodies need them too, so this comes before the early return.
  rec.innerRadius = rec.outerRadius = 0;
  bool first = true;
  for (const b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    float inner, outer;
    extentsOf(*f->GetShape(), inner, outer);
    rec.innerRadius = first ? inner : std::min(rec.innerRadius, inner);
    rec.outerRadius = std::max(rec.outerRadius, outer);
    first = false;
  }
  thinnestDirty_ = true;
  Rigidbody2D* rb = rec.rigidbody;
  if (!rb || rec.body->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures alone, so that neither a mass set earlier nor the rings are
  // counted twice.
  rec.body->ResetMassData();
  addRingMass(rec);
  if (rb->useAutoMass_) return;
  // Keep the colliders' centre of mass and the shape of their inertia, at the set mass.
  b2MassData md;
  rec.body->GetMassData(&md);
  float target = std::max(rb->mass_, 1e-6f);
  if (md.mass > 0) {
    // Box2D gives inertia about the body's origin, so the share due to the centre's offset is
    // taken off, the rest is scaled with the mass, and the offset is added again at the new mass.
    // Mass 2, inertia 10 and centre (1, 0) leave 8 about the centre; at a target of 4 that doubles
    // to 16, and 20 is stored.
    float k = target / md.mass;
    float aboutCenter = std::max(md.I - md.mass * b2Dot(md.center, md.center), 0.f) * k;
    md.mass = target;
    // SetMassData asserts a positive inertia about the centre whenever it is given one above zero,
    // so a vanishing remainder is passed as 0.
    md.I = aboutCenter > 1e-12f ? aboutCenter + target * b2Dot(md.center, md.center) : 0;
  } else {
    md.mass = target;
    md.center.SetZero();
    md.I = 0;
  }
  rec.body->SetMassData(&md);
}

void WorldImpl::addRingMass(BodyRecord& rec) {
  bool rings = false;
  for (const ColliderRecord* c : rec.colliders) rings = rings || c->sensed;
  // Without rings the result of ResetMassData already stands.
  if (!rings) return;
  // A ring weighs what its fixture would: b2Body::ResetMassData over both.
  b2MassData sum{0, {0, 0}, 0}, m;
  auto add = [&](const b2MassData& d) {
    sum.mass += d.mass;
    // Centres are summed weighted by mass and divided at the end: mass 1 at (0, 0) and mass 3 at
    // (4, 0) sum to (12, 0) and give (3, 0). The inertias are all about the body's origin, so they
    // simply add.
    sum.center += d.mass * d.center;
    sum.I += d.I;
  };
  for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() == 0) continue;
    f->GetMassData(&m);
    add(m);
  }
  for (const ColliderRecord* c : rec.colliders) {
    if (!c->sensed) continue;
    c->sensedShape.ComputeMass(&m, scale_.toB2Density(1));
    add(m);
  }
  if (sum.mass > 0) {
    sum.center *= 1 / sum.mass;
  } else {
    sum.mass = 1;
    sum.I = 0;
  }
  rec.body->SetMassData(&sum);
}

// ---------------------------------------------------------------------------------------------
// Colliders

ColliderRecord* WorldImpl::addCollider(Collider2D& c) {
  auto* rec = new ColliderRecord;
  rec->collider = &c;
  rec->id = c.id();
  rec->layer = c.gameObject().layer();
  rec->trigger = c.isTrigger_;
  rec->hasIgnores = router_.hasIgnores(rec->id);
  rec->index = colliders_.size();
  colliders_.push_back(rec);
  c.record_ = rec;
  // Counted since the last sync, for syncAdded to tell a large spawn from a few colliders.
  ++added_;
  markDirty(*rec);
  return rec;
}

void WorldImpl::removeCollider(ColliderRecord* rec) {
  if (rec->dirty) std::erase(dirty_, rec);
  detach(*rec);
  std::size_t i = rec->index;
  // The last record fills the gap, so removal needs no search: taking index 1 out of A, B, C, D
  // leaves A, D, C. The moved record must learn its new index, or its own removal would take out
  // another one.
  colliders_[i] = colliders_.back();
  colliders_[i]->index = i;
  colliders_.pop_back();
  rec->collider->record_ = nullptr;
  delete rec;
}

// Ignored pairs are kept by collider id and survive removeCollider, so that addCollider finds them
// again. They are dropped only when the component itself is destroyed.
void WorldImpl::colliderDestroyed(Collider2D& c) { router_.forget(c.id()); }

void WorldImpl::markDirty(ColliderRecord& rec) {
  if (rec.dirty) return;
  rec.dirty = true;
  dirty_.push_back(&rec);
}

// Takes the shapes out of Box2D but leaves the collider on its body, so that rebuild can fill it
// again in place. detach goes on to unlink the two.
void WorldImpl::destroyFixtures(ColliderRecord& rec) {
  thinnestDirty_ = true;
  if (rec.sensed)
    sensors_.remove(rec, router_);
  else
    sensors_.endPairsOf(rec, router_);
  if (rec.body)
    for (b2Fixture* f : rec.fixtures) rec.body->body->DestroyFixture(f);
  rec.fixtures.clear();
  if (rec.body) rec.body->massDirty = massDirty_ = true;
}

void WorldImpl::detach(ColliderRecord& rec) {
  destroyFixtures(rec);
  if (!rec.body) return;
  BodyRecord* body = rec.body;
  // The collider leaves the list before its own body is destroyed. Otherwise destroyBodyRecord
  // would mark it dirty again, and removeCollider would leave a deleted record in `dirty_`.
  std::erase(body->colliders, &rec);
  rec.body = nullptr;
  if (rec.ownsBody) {
    rec.ownsBody = false;
    destroyBodyRecord(body);
  }
}

BodyRecord* WorldImpl::resolveBody(ColliderRecord& rec) {
  // The nearest rigidbody wins, starting at the collider's own object. One that is being destroyed
  // or has no record is skipped in favour of one further out; null means that the collider needs a
  // static body of its own.
  for (GameObject* o = &rec.collider->gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && rb->record_) return rb->record_;
  return nullptr;
}

BodyRecord* WorldImpl::makeStaticBody(ColliderRecord& rec) {
  b2BodyDef d;
  d.type = b2_staticBody;
  return createBody(rec.collider->gameObject(), d);
}

Affine2 WorldImpl::colliderToBody(const ColliderRecord& rec) const {
  const Transform& bt = rec.body->object->transform();
  Affine2 frame = inverseFrame(bt.position().xy(), bt.rotation());
  // On the body's own object the frame cancels rotation and translation, and what is left is
  // mainly the scale: an object turned 30 degrees at scale 2 gives a plain scaling by 2.
  if (!rec.offsetObject) return frame * bt.worldMatrix();
  return frame * rec.collider->transform().worldMatrix();
}

void WorldImpl::applyMaterial(ColliderRecord& rec) {
  PhysicsMaterial2D m = rec.collider->effectiveMaterial();
  for (b2Fixture* f : rec.fixtures) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  if (!rec.body) return;
  // Contacts mix the two materials when they begin; mix again for the running ones, and wake
  // the bodies so that resting ones feel it.
  for (b2ContactEdge* e = rec.body->body->GetContactList(); e; e = e->next) {
    ColliderRecord* a = recordOf(e->contact->GetFixtureA());
    ColliderRecord* b = recordOf(e->contact->GetFixtureB());
    if (a == &rec || b == &rec) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
      if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
      if (rec.body->body->GetType() != b2_staticBody) rec.body->body->SetAwake(true);
    }
  }
}

void WorldImpl::rebuild(ColliderRecord& rec) {
  // Cleared first, so that a mark made during the rebuild queues the collider for another round.
  rec.dirty = false;
  Collider2D& c = *rec.collider;
  GameObject& o = c.gameObject();
  BodyRecord* target = resolveBody(rec);
  // A changed trigger flag changes the kind of every contact: report those as ending.
  rec.rebuilding = rec.trigger == c.isTrigger_;
  // The body is kept if it is still the right rigidbody, or if no rigidbody is found and the
  // collider already has its own static body. In the other cases it is detached, which also
  // destroys a static body it owned.
  bool keepBody = rec.body && (rec.body == target || (!target && rec.ownsBody));
  if (keepBody)
    destroyFixtures(rec);
  else
    detach(rec);
  if (!rec.body) {
    if (target) {
      rec.body = target;
    } else {
      rec.body = makeStaticBody(rec);
      rec.ownsBody = true;
    }
    rec.body->colliders.push_back(&rec);
  }
  // Updated only after the old fixtures are gone, as the comparison above needs the flag they were
  // built with.
  rec.trigger = c.isTrigger_;
  rec.layer = o.layer();
  // A collider on a child object can move against its body, so scanMoved watches its transform
  // separately.
  rec.offsetObject = &o != rec.body->object;
  rec.toBody = colliderToBody(rec);
  rec.syncedVersion = o.transform().version();
  c.describe(geometry_);
  buildShapes(geometry_, scale_.toB2(rec.toBody), shapes_);
  PhysicsMaterial2D m = c.effectiveMaterial();
  b2FixtureDef fd;
  fd.density = scale_.toB2Density(1);
  fd.friction = m.friction;
  fd.restitution = m.bounciness;
  fd.isSensor = rec.trigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
  b2Body* body = rec.body->body;
  auto add = [&](const b2Shape& s) {
    fd.shape = &s;
    rec.fixtures.push_back(body->CreateFixture(&fd));
  };
  // A trigger made of a single circle on a dynamic rigidbody gets no fixture: `sensors_` tests it
  // instead. Its fixture list stays empty, so `suspended` is set by hand here, and its weight
  // comes from addRingMass.
  if (rec.trigger && shapes_.circles.size() == 1 && shapes_.polygons.empty() && shapes_.edges.empty() &&
      rec.body->rigidbody && body->GetType() == b2_dynamicBody) {
    rec.sensedShape = shapes_.circles.front();
    sensors_.add(rec);
    rec.suspended = false;
    rec.body->massDirty = massDirty_ = true;
    rec.rebuilding = false;
    return;
  }
  for (auto& s : shapes_.polygons) add(s);
  for (auto& s : shapes_.circles) add(s);
  for (auto& s : shapes_.edges) add(s);
  // An outline that gave no shapes leaves the collider on its body without fixtures.
  // checkPlacement marks it dirty again once its placement, scale included, changes.
  rec.suspended = rec.fixtures.empty();
  rec.body->massDirty = massDirty_ = true;
  rec.rebuilding = false;
}

void WorldImpl::checkPlacement(ColliderRecord& rec) {
  if (rec.dirty || !rec.body) return;
  const Transform& t = rec.collider->transform();
  // Re-parented under another body (or out from under one): attach anew.
  if ((rec.offsetObject || rec.ownsBody) && resolveBody(rec) != (rec.ownsBody ? nullptr : rec.body)) {
    markDirty(rec);
    return;
  }
  int layer = rec.collider->gameObject().layer();
  if (layer != rec.layer) {
    rec.layer = layer;
    refilter(rec);
  }
  // A collider that moved along with its body keeps the same placement in the body's frame and
  // needs nothing. Only a move, turn or scaling against the body costs a rebuild.
  if (!close(colliderToBody(rec), rec.toBody)) markDirty(rec);
  rec.syncedVersion = t.version();
}

void WorldImpl::setIgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
  // The pair is stored by id, so it also holds for a collider that has no record now; addCollider
  // picks it up later.
  router_.setIgnored(a.id(), b.id(), ignore);
  for (const Collider2D* c : {&a, &b}) {
    if (ColliderRecord* r = c->record_) {
      r->hasIgnores = router_.hasIgnores(r->id);
      refilter(*r);
    }
  }
}

void WorldImpl::refilter(ColliderRecord& rec) {
  // Box2D filters its contacts again; the sensing rings' pairs are tested again too.
  sensors_.touch(rec);
  for (b2Fixture* f : rec.fixtures) f->Refilter();
}

void WorldImpl::refilterLayers(int a, int b) {
  for (ColliderRecord* r : colliders_)
    if (r->layer == a || r->layer == b) refilter(*r);
}

int WorldImpl::fixtureCount() const {
  int n = 0;
  for (auto* r : colliders_) n += static_cast<int>(r->fixtures.size()) + (r->sensed ? 1 : 0);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Joints

JointRecord* WorldImpl::addJoint(Joint2D& j) {
  auto* rec = new JointRecord;
  rec->joint = &j;
  joints_.push_back(rec);
  j.record_ = rec;
  // The Box2D joint is made at the end of a sync, when its bodies have their shapes and masses.
  markJointPending(*rec);
  return rec;
}

void WorldImpl::removeJoint(JointRecord* rec) {
  if (rec->handle) {
    // An explicit DestroyJoint does not call SayGoodbye, so this record is not queued again while
    // it is being removed.
    world_.DestroyJoint(rec->handle);
    sensors_.rulesChanged();
    sleep_.jointsChanged();
  }
  std::erase(joints_, rec);
  if (rec->pending) std::erase(pendingJoints_, rec);
  rec->joint->record_ = nullptr;
  delete rec;
}

void WorldImpl::markJointPending(JointRecord& rec) {
  if (rec.handle) {
    world_.DestroyJoint(rec.handle);
    rec.handle = nullptr;
    sensors_.rulesChanged();
    sleep_.jointsChanged();
  }
  if (rec.pending) return;
  rec.pending = true;
  pendingJoints_.push_back(&rec);
}

void WorldImpl::SayGoodbye(b2Joint* joint) {
  auto* rec = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer);
  if (!rec) return;
  rec->handle = nullptr;  // already gone with its body
  markJointPending(*rec);
}

// False leaves the joint in the queue to be tried again at each sync, as when its own body or the
// connected one has no record yet. Having no connected body is no failure: the joint is then tied
// to `ground_`.
bool WorldImpl::buildJoint(JointRecord& rec) {
  Joint2D& j = *rec.joint;
  if (j.broken_) return false;
  Rigidbody2D* own = j.attachedRigidbody();
  if (!own || !own->record_) return false;
  b2Body* bodyB = own->record_->body;
  b2Body* bodyA = ground_;
  Rigidbody2D* connected = nullptr;
  if ((connected = j.connectedBody_.get())) {
    // A disabled connected body is waited for.
    if (!connected->record_ || connected == own) return false;
    bodyA = connected->record_->body;
  }
  Vec2 anchor = j.transform().transformPoint(Vec3(j.anchor_)).xy();
  // The connected anchor is in the connected body's local space, or in world space without one.
  // The automatic choice places it where the joint's own anchor is at this moment, so nothing is
  // pulled when the joint starts.
  if (j.autoConnectedAnchor_)
    j.connectedAnchor_ = connected ? connected->transform().inverseTransformPoint(Vec3(anchor)).xy() : anchor;
  Vec2 connectedAnchor = connected ? connected->transform().transformPoint(Vec3(j.connectedAnchor_)).xy() : j.connectedAnchor_;
  JointDescription desc;
  j.describe(desc);
  if (desc.kind == JointDescription::Kind::Hinge) {
    b2RevoluteJointDef d;
    d.bodyA = bodyA;
    d.bodyB = bodyB;
    d.localAnchorA = bodyA->GetLocalPoint(scale_.toB2(connectedAnchor));
    d.localAnchorB = bodyB->GetLocalPoint(scale_.toB2(anchor));
    // The pose at creation counts as angle zero. With the bodies at 10 and 40 degrees the
    // reference is 30, and limits of -20 and 20 then allow a difference from 10 to 50.
    d.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    d.enableLimit = desc.useLimits;
    d.lowerAngle = toRadians(std::min(desc.lowerAngle, desc.upperAngle));
    d.upperAngle = toRadians(std::max(desc.lowerAngle, desc.upperAngle));
    d.collideConnected = j.enableCollision_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
    rec.handle = world_.CreateJoint(&d);
  } else {
    b2WeldJointDef d;
    d.bodyA = bodyA;
    d.bodyB = bodyB;
    d.localAnchorA = bodyA->GetLocalPoint(scale_.toB2(connectedAnchor));
    d.localAnchorB = bodyB->GetLocalPoint(scale_.toB2(anchor));
    d.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    // Without a frequency the stiffness stays 0, which Box2D treats as a rigid weld.
    if (desc.frequency > 0) b2AngularStiffness(d.stiffness, d.damping, desc.frequency, desc.dampingRatio, bodyA, bodyB);
    d.collideConnected = j.enableCollision_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
    rec.handle = world_.CreateJoint(&d);
  }
  // A joint may keep its bodies apart.
  sensors_.rulesChanged();
  sleep_.jointsChanged();
  return true;
}

void WorldImpl::buildJoints() {
  if (pendingJoints_.empty()) return;
  std::erase_if(pendingJoints_, [&](JointRecord* r) {
    if (!buildJoint(*r)) return false;
    r->pending = false;
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Syncing and stepping

void WorldImpl::syncBody(BodyRecord& rec) {
  Transform& t = rec.object->transform();
  Vec2 p = t.position().xy();
  float deg = t.rotation();
  if (!close(p, rec.transformPosition) || !close(deg, rec.transformDegrees)) {
    // Moved by game code: teleport, keeping the velocities.
    rec.body->SetTransform(scale_.toB2(p), toRadians(deg));
    if (rec.body->GetType() != b2_staticBody) rec.body->SetAwake(true);
    for (ColliderRecord* c : rec.colliders) sensors_.touch(*c);
    rec.transformPosition = p;
    rec.transformDegrees = deg;
    rec.bodyPosition = rec.body->GetPosition();
    rec.bodyAngle = rec.body->GetAngle();
    rec.frozenPosition = rec.bodyPosition;
  }
  int depth = depthOf(*rec.object);
  if (depth != rec.depth) {
    rec.depth = depth;
    // Only noted here, because scanMoved is still walking `bodies_` and sorts it afterwards.
    resort_ = true;
  }
  // Colliders on child objects are left to scanMoved, which compares their own versions.
  for (ColliderRecord* c : rec.colliders)
    if (!c->offsetObject) checkPlacement(*c);
  rec.syncedVersion = t.version();
}

void WorldImpl::scanMoved() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord* rec = bodies_[i];
    if (rec->object->transform().version() != rec->syncedVersion) syncBody(*rec);
  }
  for (ColliderRecord* c : colliders_)
    if (c->offsetObject && c->body && c->collider->transform().version() != c->syncedVersion) checkPlacement(*c);
  if (resort_) {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    resort_ = false;
  }
}

void WorldImpl::syncAdded() {
  // A few spawned colliders wait for the step.
  constexpr std::size_t kManyAdded = 32;
  if (added_ >= kManyAdded) sync();
}

void WorldImpl::sync() {
  added_ = 0;
  // If no transform has changed since the last sync, the walk over all bodies and colliders is
  // skipped.
  if (Transform::latestVersion() != syncedEpoch_) scanMoved();
  // The list is swapped out because a rebuild can mark colliders dirty, which would grow `dirty_`
  // under the loop; such newcomers get another round.
  while (!dirty_.empty()) {
    std::vector<ColliderRecord*> list;
    list.swap(dirty_);
    for (ColliderRecord* r : list)
      if (r->dirty) rebuild(*r);
  }
  // Masses wait until all rebuilds are done, so a body with ten changed colliders is weighed once.
  if (massDirty_) {
    massDirty_ = false;
    for (BodyRecord* b : bodies_)
      if (b->massDirty) applyMass(*b);
  }
  // Joints come last: a soft weld derives its stiffness from the inertia of its bodies, which the
  // masses above have just settled.
  buildJoints();
  syncedEpoch_ = Transform::latestVersion();
}

void WorldImpl::preStep(float dt) {
  for (BodyRecord* rec : movers_) {
    b2Body* b = rec->body;
    // The body's own velocity is set aside and restored by postStep, so the speed of the move does
    // not outlast the step.
    rec->keptVelocity = b->GetLinearVelocity();
    rec->keptAngularVelocity = b->GetAngularVelocity();
    // A move through the solver: the velocity that lands on the target in one step.
    if (rec->moveLinear) b->SetLinearVelocity((1.f / dt) * (rec->moveTarget - b->GetPosition()));
    // Turning from 0.2 to 0.5 radians in 0.02 seconds takes 15 radians a second.
    if (rec->moveAngular) b->SetAngularVelocity((rec->moveAngle - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
  // This follows the moves, so a requested move along a frozen axis is cancelled as well.
  for (BodyRecord* rec : bodies_) {
    if (!rec->rigidbody || !(rec->rigidbody->constraints_ & kFreezePosition)) continue;
    b2Vec2 v = rec->body->GetLinearVelocity();
    if (rec->rigidbody->constraints_ & kFreezePositionX) v.x = 0;
    if (rec->rigidbody->constraints_ & kFreezePositionY) v.y = 0;
    rec->body->SetLinearVelocity(v);
  }
}

void WorldImpl::postStep() {
  for (BodyRecord* rec : bodies_) {
    if (!rec->rigidbody || !(rec->rigidbody->constraints_ & kFreezePosition)) continue;
    // Box2D has no per-axis lock: put the frozen coordinate back after the solver moved it.
    b2Body* b = rec->body;
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    unsigned f = rec->rigidbody->constraints_;
    b2Vec2 q = p;
    if (f & kFreezePositionX) {
      q.x = rec->frozenPosition.x;
      v.x = 0;
    }
    if (f & kFreezePositionY) {
      q.y = rec->frozenPosition.y;
      v.y = 0;
    }
    // Skipped when nothing drifted, as SetTransform also updates the fixtures in the broad phase.
    if (!(q == p)) b->SetTransform(q, b->GetAngle());
    b->SetLinearVelocity(v);
  }
  for (BodyRecord* rec : movers_) {
    if (rec->moveLinear) rec->body->SetLinearVelocity(rec->keptVelocity);
    if (rec->moveAngular) rec->body->SetAngularVelocity(rec->keptAngularVelocity);
    rec->moving = rec->moveLinear = rec->moveAngular = false;
  }
  movers_.clear();
}

void WorldImpl::writeBack() {
  parentCache_.parent = nullptr;
  // Every body was in sync with its transform when the step began; until a write, none moved.
  const std::uint64_t start = Transform::latestVersion();
  // Outer objects come first, so an inner one is converted with the parent matrix that was just
  // written.
  for (BodyRecord* rec : bodies_) {
    b2Body* b = rec->body;
    if (b->GetType() == b2_staticBody) continue;
    // Unchanged poses (sleeping bodies) leave their transforms alone, unless an outer body
    // written just before carried the object away from its body.
    if (b->GetPosition() == rec->bodyPosition && b->GetAngle() == rec->bodyAngle &&
        (rec->depth == 0 || Transform::latestVersion() == start ||
         rec->object->transform().version() == rec->syncedVersion))
      continue;
    writeTransform(*rec, scale_.fromB2(b->GetPosition()), toDegrees(b->GetAngle()));
  }
}

float WorldImpl::thinnestObstacle() {
  if (!thinnestDirty_) return thinnest_;
  thinnestDirty_ = false;
  // Half the smallest width among solid static and kinematic fixtures: walls 1 and 0.2 wide give
  // 0.1 plus the skin. With no obstacle it stays at b2_maxFloat, which SweptPass::choose reads as
  // nothing to sweep.
  thinnest_ = b2_maxFloat;
  for (const BodyRecord* rec : bodies_) {
    if (rec->body->GetType() == b2_dynamicBody) continue;
    for (const b2Fixture* f = rec->body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      float inner, outer;
      extentsOf(*f->GetShape(), inner, outer);
      thinnest_ = std::min(thinnest_, inner);
    }
  }
  return thinnest_;
}

void WorldImpl::step(float dt, int velocityIterations, int positionIterations) {
  sync();
  // A step of zero length still syncs and updates the overlaps, but moves nothing.
  if (dt > 0) {
    preStep(dt);
    // Chosen after preStep, so that velocities set for requested moves count as travel. The result
    // is true only when an awake bullet needs Box2D's own continuous collision, and then resolve
    // is skipped.
    world_.SetContinuousPhysics(swept_.choose(bodies_, world_, dt, thinnestObstacle()));
    // Before the step, as Box2D tests its sensors at the start of one.
    sensors_.run(world_, router_);
    world_.Step(dt, velocityIterations, positionIterations);
    if (!world_.GetContinuousPhysics()) swept_.resolve(router_);
    // Runs after the swept bodies are put back, so frozen axes have the last word on positions.
    // Sleeping and the write to the transforms then see the final poses and velocities.
    postStep();
    sleep_.run(bodies_, dt, router_.touchesEnded());
    writeBack();
  }
  overlaps_.run(world_, bodies_, router_);
  router_.settleLimbo();
  // Takes in the versions raised by writeBack, so that these writes alone do not make the next
  // sync scan everything.
  syncedEpoch_ = Transform::latestVersion();
}

}  // namespace engine::physics_backend
