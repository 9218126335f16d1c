#pragma once
// A 2D rigid body. Colliders on its object and on descendants without a body of their own move
// with it. The body is created when the component is enabled and removed when it is disabled;
// its settings and velocities are kept in the component across that.
//
// Placement: after each physics step the object's transform follows the body; a transform written
// by game code teleports the body at the next step (or query). Velocities are in units per second,
// angular velocity and rotations in degrees (per second), counter-clockwise.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {

namespace physics_backend {
struct BodyRecord;
class WorldImpl;
}  // namespace physics_backend

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

// Bit flags.
enum RigidbodyConstraints2D : unsigned {
  kConstraintsNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody2D : public Component {
  VG_COMPONENT(Rigidbody2D)
 public:
  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // Off: the body leaves the simulation (no contacts, not found by queries) but keeps its state.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);

  // The mass is set directly (default 1) and kept whatever the colliders' sizes; the colliders only
  // place the centre of mass and shape the inertia. With auto mass the colliders' area decides.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool on);

  unsigned constraints() const { return constraints_; }
  // Freezing x or y holds that coordinate where it is when frozen (or teleported to).
  void setConstraints(unsigned flags);
  bool fixedRotation() const { return (constraints_ & kFreezeRotation) != 0; }
  void setFixedRotation(bool on);
  // Rotation back to 0, no spin, and from now on only the rotation is frozen.
  void standUpright();

  // Continuous collision against other moving bodies (fast projectiles).
  bool continuous() const { return continuous_; }
  void setContinuous(bool on);

  // World placement of the body (its object's transform once synced).
  Vec2 position() const;
  float rotation() const;
  // Teleport: the body and its transform move now.
  void setPosition(Vec2 p);
  void setRotation(float degrees);
  // Moves to the target during the next physics step, through the solver, so that bodies resting
  // on it are carried (kinematic platforms, pins). The velocity set before is kept.
  void movePosition(Vec2 target);
  void moveRotation(float degrees);

  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool isAwake() const;
  void wakeUp();
  void sleep();

  // Material for the body's colliders that have none of their own.
  std::optional<PhysicsMaterial2D> sharedMaterial() const { return material_; }
  void setSharedMaterial(std::optional<PhysicsMaterial2D> m);

  // Backend access (engine/physics only).
  physics_backend::BodyRecord* record() const { return record_; }

 private:
  friend class physics_backend::WorldImpl;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool useAutoMass_ = false;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  unsigned constraints_ = kConstraintsNone;
  bool continuous_ = false;
  bool startAwake_ = true;
  std::optional<PhysicsMaterial2D> material_;
  // Kept while the body is out of the world.
  Vec2 velocity_;
  float angularVelocity_ = 0;
  physics_backend::BodyRecord* record_ = nullptr;
  physics_backend::WorldImpl* world_ = nullptr;
};

}  // namespace engine

VG_ENUM_NAMES(engine::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2});
