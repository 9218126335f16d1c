/*
 * Static front for game code over the single physics world, which is fetched anew on each call and
 * created if there is none. Queries pass on to the world's implementation, and the single-result
 * overlaps pick one collider from what it returns. Layer rules live in the project settings
 * instead, so changing them takes a second step to update the world. The collision and raycast
 * records resolve their bodies here too.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {
physics_backend::WorldImpl& world() { return PhysicsWorld::get().impl(); }

void checkLayer(int layer, const char* name) {
  // Layers index the bits of a 32-bit mask, hence 0 to 31.
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer must be between 0 and 31.", name, std::to_string(layer));
}
}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const {
  // The reference is empty on a miss, so a miss yields no body.
  Collider2D* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject& Collision2D::gameObject() const { return other->gameObject(); }
GameObject& Collision2D::bodyObject() const {
  Rigidbody2D* rb = other->attachedRigidbody();
  // A static collider has no body, so its own object stands in.
  return rb ? rb->gameObject() : other->gameObject();
}
Rigidbody2D* Collision2D::rigidbody() const { return other->attachedRigidbody(); }
Rigidbody2D* Collision2D::ownRigidbody() const { return own->attachedRigidbody(); }

Vec2 Physics2D::gravity() { return PhysicsWorld::get().gravity(); }
void Physics2D::setGravity(Vec2 g) { PhysicsWorld::get().setGravity(g); }
bool Physics2D::queriesHitTriggers() { return world().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(bool on) { world().queriesHitTriggers = on; }

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return world().raycast(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::linecast(Vec2 start, Vec2 end, LayerMask mask) {
  Vec2 d = end - start;
  float len = d.length();
  // From (0, 0) to (3, 4) the direction is (3, 4) and the distance 5; equal ends give distance 0,
  // a point query.
  return world().raycast(start, d, len, mask);
}

RaycastHit2D Physics2D::pointCast(Vec2 point, LayerMask mask) { return world().pointCast(point, mask); }

int Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                          LayerMask mask) {
  return world().circleCast(origin, radius, direction, distance, results, mask);
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  std::vector<Ref<Collider2D>> found;
  world().overlapCircle(center, radius, mask, found);
  // Overlaps come in creation order, so the front is the earliest created collider.
  return found.empty() ? nullptr : found.front().get();
}

std::vector<Ref<Collider2D>> Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  std::vector<Ref<Collider2D>> found;
  world().overlapCircle(center, radius, mask, found);
  return found;
}

int Physics2D::overlapCircleAll(Vec2 center, float radius, std::vector<Ref<Collider2D>>& results, LayerMask mask) {
  return world().overlapCircle(center, radius, mask, results);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) { return world().pointCast(point, mask).collider.get(); }

int Physics2D::overlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Ref<Collider2D>>& results) {
  return world().overlapCollider(collider, filter, results);
}

void Physics2D::ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
  world().setIgnoreCollision(a, b, ignore);
}

bool Physics2D::getIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  // The pair is looked up by object ids, not by the colliders' addresses.
  return world().router().ignored(a.id(), b.id());
}

void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  checkLayer(layerA, "layerA");
  checkLayer(layerB, "layerB");
  // The settings store which layers collide, the opposite of ignore, hence the negation. They must
  // change before the refilter, which brings the world in line with the new matrix.
  Engine::current().settings().setLayersCollide(layerA, layerB, !ignore);
  world().refilterLayers(layerA, layerB);
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) {
  checkLayer(layerA, "layerA");
  checkLayer(layerB, "layerB");
  return !Engine::current().settings().layersCollide(layerA, layerB);
}

void Physics2D::syncTransforms() { world().sync(); }

}  // namespace engine
