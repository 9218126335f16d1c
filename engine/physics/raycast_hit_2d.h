#pragma once
// Result of a cast: the first collider met, where, the surface normal there and how far along the
// cast (fraction of its length, 0 when the cast starts inside the collider).
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Ref<Collider2D> collider;  // empty: no hit (also once the collider is destroyed)
  Vec2 point;
  Vec2 normal;  // faces back toward the cast; the reverse of its direction when it starts inside
  float fraction = 0;
  float distance = 0;
  explicit operator bool() const { return static_cast<bool>(collider); }
  // The body the collider is attached to, or null for a static collider.
  Rigidbody2D* rigidbody() const;
};

}  // namespace engine
