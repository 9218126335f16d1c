#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or
// an ancestor (placed at its offset from that body); with none it is static. Its shape follows the
// object's scale, mirrored by a negative scale; a scale at or near zero leaves the collider out of
// the world (suspended) until the scale grows again. Its layer is its own object's layer.
//
// Size, offset, trigger flag and scale changes rebuild the shape at the next physics step or query;
// contacts that survive a rebuild are not reported again.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {

class Rigidbody2D;

namespace physics_backend {
struct ColliderRecord;
class WorldImpl;
}  // namespace physics_backend

class Collider2D : public Component {
 public:
  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);

  // Own material, else the body's, else the default (friction 0.4, no bounce).
  std::optional<PhysicsMaterial2D> sharedMaterial() const { return material_; }
  void setSharedMaterial(std::optional<PhysicsMaterial2D> m);
  PhysicsMaterial2D effectiveMaterial() const;
  float friction() const { return effectiveMaterial().friction; }
  float bounciness() const { return effectiveMaterial().bounciness; }

  // The body this collider moves with; null when static.
  Rigidbody2D* attachedRigidbody() const;
  // In the world: enabled, on an active object, with a shape of non-zero size.
  bool inWorld() const;
  bool suspended() const;
  // World axis-aligned box of the shape; a zero box at the object's position when not in the world.
  Bounds bounds() const;
  bool overlapPoint(Vec2 worldPoint) const;
  // Colliders overlapping this one (not itself), ordered by creation; returns the count.
  int overlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const;

  // The outline in the object's local space, offset included.
  virtual void describe(ColliderGeometry& out) const = 0;

  physics_backend::ColliderRecord* record() const { return record_; }

 protected:
  // Called by subclasses when the outline changed.
  void shapeChanged();

 private:
  friend class physics_backend::WorldImpl;
  bool isTrigger_ = false;
  Vec2 offset_;
  std::optional<PhysicsMaterial2D> material_;
  physics_backend::ColliderRecord* record_ = nullptr;
  physics_backend::WorldImpl* world_ = nullptr;
};

}  // namespace engine
