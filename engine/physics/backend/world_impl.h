#pragma once
// The Box2D world behind PhysicsWorld and its bookkeeping (backend only): bodies, colliders and
// joints of the scene, syncing transforms both ways, stepping, contacts and queries.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/physics/backend/box2d_math.h"
#include "engine/physics/backend/contact_router.h"
#include "engine/physics/backend/overlap_pass.h"
#include "engine/physics/backend/records.h"
#include "engine/physics/backend/sensor_pass.h"
#include "engine/physics/backend/shape_builder.h"
#include "engine/physics/backend/sleep_pass.h"
#include "engine/physics/backend/swept_pass.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Joint2D;
}  // namespace engine

namespace engine::physics_backend {

class WorldImpl final : public b2DestructionListener {
 public:
  WorldImpl(ProjectSettings& settings, Vec2 gravity);
  ~WorldImpl() override;

  b2World& world() { return world_; }
  ContactRouter& router() { return router_; }
  // Box2D metres per engine unit (ProjectSettings::physicsScale when the world was made).
  const Scale& scale() const { return scale_; }

  // Bodies.
  BodyRecord* addBody(Rigidbody2D& rb);
  void removeBody(BodyRecord* rec);
  void bodyDestroyed(Rigidbody2D& rb);
  void applyBodySettings(BodyRecord& rec);
  void setBodyType(BodyRecord& rec, RigidbodyType2D type);
  void teleport(BodyRecord& rec, Vec2 position, float degrees);
  void requestMove(BodyRecord& rec);
  void refreezePosition(BodyRecord& rec);
  void applyMass(BodyRecord& rec);
  void addRingMass(BodyRecord& rec);

  // Colliders.
  ColliderRecord* addCollider(Collider2D& c);
  void removeCollider(ColliderRecord* rec);
  void colliderDestroyed(Collider2D& c);
  void markDirty(ColliderRecord& rec);
  void applyMaterial(ColliderRecord& rec);
  void setIgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
  void refilterLayers(int a, int b);

  // Joints.
  JointRecord* addJoint(Joint2D& j);
  void removeJoint(JointRecord* rec);
  void markJointPending(JointRecord& rec);

  // Brings the world up to date with the scene: pending colliders and joints, transforms moved by
  // game code. Queries call it; stepping starts with it.
  void sync();
  // At the end of a frame that added many colliders (a level placed): builds them then, so that
  // the next frame's step does not carry the load's work.
  void syncAdded();
  void step(float dt, int velocityIterations, int positionIterations);
  void dispatch() { router_.dispatch(); }

  // Queries (see Physics2D).
  bool queriesHitTriggers = true;
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  RaycastHit2D pointCast(Vec2 point, LayerMask mask);
  int circleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                 LayerMask mask);
  int overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Ref<Collider2D>>& out);
  int overlapCollider(const Collider2D& c, const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& out);
  bool acceptsForQuery(const b2Fixture& f, LayerMask mask) const;
  bool ringForQuery(const ColliderRecord& r, LayerMask mask) const;
  // A collider's world box over the exact outline of its fixtures (without Box2D's polygon skin),
  // as centre and half extents; false when it has no fixture.
  bool colliderBounds(const ColliderRecord& rec, Vec2& center, Vec2& extents) const;
  // Whether a world point lies inside any fixture of the collider.
  bool colliderContains(const ColliderRecord& rec, Vec2 point) const;

  // b2DestructionListener: Box2D removed a joint together with one of its bodies.
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  const std::vector<BodyRecord*>& bodies() const { return bodies_; }
  int fixtureCount() const;
  std::size_t jointCount() const { return joints_.size(); }
  Vec2 gravity() const;
  void setGravity(Vec2 g);
  int worldJointCount() const;
  // Contacts whose shapes touch now.
  int touchingContactCount() const;
  // Overlapping pairs the sensor pass keeps, and the rings it tests.
  std::size_t sensedPairCount() const { return sensors_.pairCount(); }
  std::size_t ringCount() const { return sensors_.ringCount(); }
  // Whether the last step ran Box2D's time of impact (only for an awake bullet).
  bool lastStepContinuous() const { return world_.GetContinuousPhysics(); }
  // Fast bodies the last step swept itself, and of them those it stopped at a first touch.
  int lastStepSwept() const { return swept_.sweptCount(); }
  int lastStepStopped() const { return swept_.stoppedCount(); }
  // Bodies the world's own sleeping sent to sleep in the last step.
  int lastStepSlept() const { return sleep_.sleptCount(); }

 private:
  // A body at the object's placement, in the sorted list; `d` gives the rest.
  BodyRecord* createBody(GameObject& o, b2BodyDef& d);
  BodyRecord* resolveBody(ColliderRecord& rec);
  BodyRecord* makeStaticBody(ColliderRecord& rec);
  void destroyBodyRecord(BodyRecord* rec);
  void rebuild(ColliderRecord& rec);
  void destroyFixtures(ColliderRecord& rec);
  void detach(ColliderRecord& rec);
  Affine2 colliderToBody(const ColliderRecord& rec) const;
  void checkPlacement(ColliderRecord& rec);
  // The record's filter (layer, ignored pairs) changed.
  void refilter(ColliderRecord& rec);
  void syncBody(BodyRecord& rec);
  void scanMoved();
  void buildJoints();
  bool buildJoint(JointRecord& rec);
  void insertSorted(BodyRecord* rec);
  void writeBack();
  void writeTransform(BodyRecord& rec, Vec2 position, float degrees);
  void preStep(float dt);
  void postStep();
  float thinnestObstacle();

  ProjectSettings& settings_;
  const Scale scale_;
  ContactRouter router_;
  b2World world_;
  b2Body* ground_ = nullptr;
  OverlapPass overlaps_;
  SensorPass sensors_;
  SweptPass swept_;
  SleepPass sleep_;
  std::vector<BodyRecord*> bodies_;  // by depth, then creation
  std::vector<ColliderRecord*> colliders_;
  std::vector<ColliderRecord*> dirty_;
  std::size_t added_ = 0;  // colliders added since the last sync
  std::vector<BodyRecord*> movers_;
  std::vector<JointRecord*> joints_;
  std::vector<JointRecord*> pendingJoints_;
  std::uint64_t syncedEpoch_ = ~0ull;
  bool resort_ = false;
  bool massDirty_ = false;
  // Half the thinnest static or kinematic shape; recomputed after fixtures change.
  float thinnest_ = 0;
  bool thinnestDirty_ = true;
  BuiltShapes shapes_;
  ColliderGeometry geometry_;
  struct ParentCache {
    const Transform* parent = nullptr;
    std::uint64_t version = 0;
    Affine2 inverse;
    float degrees = 0;
  } parentCache_;
  struct CastHit {
    float fraction;
    std::uint64_t id;
    ColliderRecord* rec;
    b2Vec2 point, normal;
  };
  std::vector<CastHit> castScratch_;
  std::vector<ColliderRecord*> overlapScratch_;
};

}  // namespace engine::physics_backend
