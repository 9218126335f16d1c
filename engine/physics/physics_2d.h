#pragma once
// Queries of the 2D physics world and its global settings, for game code.
//
// Every query takes a layer mask (default: all layers) and follows one rule for triggers: trigger
// colliders are reported while `queriesHitTriggers()` is on (the default) and skipped while it is
// off; `overlapCollider` follows its filter's `useTriggers` instead. Transforms that game code
// moved since the last step are synced before a query runs. Results that list several colliders
// are ordered by distance along the cast, ties and overlaps by collider creation order, so the
// same scene gives the same order on every run.
#include <limits>
#include <span>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr LayerMask kAllLayers{0xFFFFFFFFu};
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vec2 gravity();
  static void setGravity(Vec2 g);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool on);

  // First collider along the ray. A collider containing the origin is hit at fraction 0; a
  // distance of 0 (or no direction) is a point query at the origin.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = kAllLayers);
  // First collider on the segment from start to end (same rules; start == end is a point query).
  static RaycastHit2D linecast(Vec2 start, Vec2 end, LayerMask mask = kAllLayers);
  // The collider containing the point (the earliest created when several do), as a hit at fraction 0.
  static RaycastHit2D pointCast(Vec2 point, LayerMask mask = kAllLayers);
  // A circle swept along the direction: every collider met, nearest first, into `results` (at
  // most its size, nothing allocated); colliders overlapping the start circle come first at
  // fraction 0. Returns how many were written.
  static int circleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                        LayerMask mask = kAllLayers);

  // Colliders overlapping a circle or containing a point.
  static Collider2D* overlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static std::vector<Ref<Collider2D>> overlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static int overlapCircleAll(Vec2 center, float radius, std::vector<Ref<Collider2D>>& results,
                              LayerMask mask = kAllLayers);
  static Collider2D* overlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  // Colliders overlapping the given one (not itself), by the filter; returns the count.
  static int overlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                             std::vector<Ref<Collider2D>>& results);

  // Contacts between two given colliders (on or off); takes effect at the next step.
  static void ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
  static bool getIgnoreCollision(const Collider2D& a, const Collider2D& b);
  // Changes the layer collision matrix of the running project.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);

  // Moves bodies and colliders to where game code put their transforms.
  static void syncTransforms();
};

}  // namespace engine
