#pragma once
// What the world keeps per body, collider and joint (backend only). Components point at their
// record; fixtures and joints point back through Box2D's user data.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/transform.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Collider2D;
class Joint2D;
}  // namespace engine

namespace engine::physics_backend {

struct ColliderRecord;

struct BodyRecord {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of a collider without a Rigidbody2D
  std::vector<ColliderRecord*> colliders;
  int depth = 0;  // ancestors of the object: outer bodies are written back first
  std::uint64_t syncedVersion = 0;
  // Placement as last written to (or read from) the transform, in its terms, and the body pose
  // it came from: an unchanged pose skips the write.
  Vec2 transformPosition;
  float transformDegrees = 0;
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;
  b2Vec2 frozenPosition{0, 0};
  bool massDirty = false;
  // The smallest inner radius over its solid fixtures and the farthest reach of any of them from
  // the body's origin (0, 0: no solid fixture); set with the mass.
  float innerRadius = 0, outerRadius = 0;
  bool moving = false;  // in the world's list of pending moves
  bool moveLinear = false, moveAngular = false;
  b2Vec2 moveTarget{0, 0};
  float moveAngle = 0;
  b2Vec2 keptVelocity{0, 0};
  float keptAngularVelocity = 0;
  // How long it has been slow enough to sleep, and its place in the sleep pass's groups.
  float slowTime = 0;
  int sleepIndex = -1;
};

struct ColliderRecord {
  Collider2D* collider = nullptr;
  std::uint64_t id = 0;  // the collider's object id: names contact pairs
  BodyRecord* body = nullptr;
  bool ownsBody = false;  // `body` is this collider's own static body
  std::vector<b2Fixture*> fixtures;
  Affine2 toBody;  // collider-local to body-local placement the fixtures were built with
  std::uint64_t syncedVersion = 0;
  int layer = 0;
  bool offsetObject = false;  // on another object than its body's
  bool trigger = false;
  bool suspended = false;
  bool dirty = false;
  bool rebuilding = false;  // contacts ending now may resume after the next step
  bool hasIgnores = false;
  std::size_t index = 0;  // in the world's collider list
  // A trigger circle on a dynamic body has no fixture: the sensor pass tests this ring
  // (body-local) itself. `sensedPartners` are the other sides of the pass's pairs this record
  // is in, ring or not.
  bool sensed = false;
  b2CircleShape sensedShape;
  std::size_t ringIndex = 0;
  std::vector<ColliderRecord*> sensedPartners;
  // The sensor pass's last run that found the body asleep (or static) and the record untouched,
  // the last run that looked at the record, and whether it had not moved since the run before.
  std::uint64_t restRun = 0, visitRun = 0;
  bool still = false;
};

struct JointRecord {
  Joint2D* joint = nullptr;
  b2Joint* handle = nullptr;
  bool pending = false;  // in the world's list of joints to (re)build
};

inline ColliderRecord* recordOf(const b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine::physics_backend
