#pragma once
// What a component learns when two solid colliders start or stop touching. Passed by reference
// during the callback only; keep Refs, not the record, to remember the other side.
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // from the other collider toward this one
};

struct Collision2D {
  Collider2D* other = nullptr;  // the collider met
  Collider2D* own = nullptr;    // this side's collider (on the receiving object or its body's)
  // Velocity of the other body relative to this one when the contact began (zero at an exit).
  Vec2 relativeVelocity;
  ContactPoint2D contacts[2];
  int contactCount = 0;  // 0 at an exit

  Collider2D& collider() const { return *other; }
  Collider2D& ownCollider() const { return *own; }
  GameObject& gameObject() const;      // the other collider's object
  GameObject& bodyObject() const;      // the other body's object; the collider's when static
  Rigidbody2D* rigidbody() const;      // the other collider's body, null when static
  Rigidbody2D* ownRigidbody() const;
};

}  // namespace engine
