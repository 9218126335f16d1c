/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while one exists.
 * record_ decides the path: when set, calls go through world_ or straight to the Box2D body, with
 * lengths scaled and degrees turned into radians; when null, setters just store the value and
 * placement falls back to the transform. onEnable asks the world for the body, onDisable hands it
 * back and onDestroy tells the world that the component is going.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/backend/box2d_math.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_backend;

VG_REGISTER_COMPONENT(Rigidbody2D);

void Rigidbody2D::visit(FieldVisitor& v) {
  field(v, "bodyType", bodyType_);
  field(v, "simulated", simulated_);
  field(v, "useAutoMass", useAutoMass_);
  field(v, "mass", mass_);
  field(v, "linearDrag", linearDrag_);
  field(v, "angularDrag", angularDrag_);
  field(v, "gravityScale", gravityScale_);
  bool fx = constraints_ & kFreezePositionX, fy = constraints_ & kFreezePositionY, fr = constraints_ & kFreezeRotation;
  field(v, "freezePositionX", fx);
  field(v, "freezePositionY", fy);
  field(v, "freezeRotation", fr);
  // The bools are local copies, so a loaded value reaches constraints_ only here. Freezing x and
  // rotation packs to 1 | 4 = 5.
  if (!v.reading()) constraints_ = (fx ? kFreezePositionX : 0u) | (fy ? kFreezePositionY : 0u) | (fr ? kFreezeRotation : 0u);
  field(v, "continuous", continuous_);
  field(v, "startAwake", startAwake_);
  field(v, "velocity", velocity_);
  field(v, "angularVelocity", angularVelocity_);
  detail::OptionalMaterialField m(material_);
  field(v, "material", m);
  if (!v.reading()) material_ = m.value();
}

void Rigidbody2D::onEnable() {
  world_ = &PhysicsWorld::get().impl();
  world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (record_) world_->removeBody(record_);
}

void Rigidbody2D::onDestroy() {
  // Tests world_ rather than record_, so the world is told even when the body is already gone.
  if (world_) world_->bodyDestroyed(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (record_) world_->setBodyType(*record_, type);
}

void Rigidbody2D::setSimulated(bool on) {
  simulated_ = on;
  if (record_) record_->body->SetEnabled(on);
}

Vec2 Rigidbody2D::velocity() const {
  return record_ ? world_->scale().fromB2(record_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  // With a body, Box2D holds the current velocity and velocity_ is left alone; the stored value
  // serves while there is no body.
  if (record_) {
    record_->body->SetLinearVelocity(world_->scale().toB2(v));
    // A zero velocity leaves a sleeping body asleep, and a static body has no motion to wake for.
    if (bodyType_ != RigidbodyType2D::Static && (v.x != 0 || v.y != 0)) record_->body->SetAwake(true);
  } else {
    velocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  return record_ ? toDegrees(record_->body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float w) {
  if (record_) {
    record_->body->SetAngularVelocity(toRadians(w));
    if (bodyType_ != RigidbodyType2D::Static && w != 0) record_->body->SetAwake(true);
  } else {
    angularVelocity_ = w;
  }
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (record_) {
    record_->body->SetGravityScale(s);
    // Box2D does not wake a body when its gravity scale changes, and a sleeping one would ignore
    // the new value until something else woke it.
    record_->body->SetAwake(true);
  }
}

void Rigidbody2D::setLinearDrag(float d) {
  linearDrag_ = d;
  if (record_) record_->body->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = d;
  if (record_) record_->body->SetAngularDamping(d);
}

// Without a body there is no computed mass, so the stored one is returned even with auto mass on.
float Rigidbody2D::mass() const { return useAutoMass_ && record_ ? record_->body->GetMass() : mass_; }

void Rigidbody2D::setMass(float m) {
  // Written as a negation so that NaN is refused too; m <= 0 would let it through.
  if (!(m > 0)) throw ArgumentOutOfRangeError("A body's mass must be above zero.", "mass", std::to_string(m));
  mass_ = m;
  if (record_) world_->applyMass(*record_);
}

void Rigidbody2D::setUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (record_) world_->applyMass(*record_);
}

void Rigidbody2D::setConstraints(unsigned flags) {
  flags &= kFreezeAll;
  unsigned was = constraints_;
  constraints_ = flags;
  if (!record_) return;
  // Only the bits that differ cause work. Going from 1 (x) to 5 (x and rotation) gives 1 ^ 5 = 4:
  // the rotation lock is updated, while the position bits match and the held x is not taken anew.
  if ((was ^ flags) & kFreezeRotation) {
    record_->body->SetFixedRotation((flags & kFreezeRotation) != 0);
    world_->applyMass(*record_);  // Box2D resets the mass with the rotation lock
  }
  if ((flags & kFreezePosition) != (was & kFreezePosition)) world_->refreezePosition(*record_);
}

void Rigidbody2D::setFixedRotation(bool on) {
  setConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~unsigned(kFreezeRotation)));
}

void Rigidbody2D::standUpright() {
  setAngularVelocity(0);
  setRotation(0);
  setConstraints(kFreezeRotation);
}

void Rigidbody2D::setContinuous(bool on) {
  continuous_ = on;
  if (record_) record_->body->SetBullet(on);
}

Vec2 Rigidbody2D::position() const {
  return record_ ? world_->scale().fromB2(record_->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return record_ ? toDegrees(record_->body->GetAngle()) : transform().rotation(); }

// teleport sets position and angle together, so the current rotation is passed along. Without a
// body the transform keeps its z, which a 2D position does not carry.
void Rigidbody2D::setPosition(Vec2 p) {
  if (record_)
    world_->teleport(*record_, p, rotation());
  else
    transform().setPosition({p.x, p.y, transform().position().z});
}

void Rigidbody2D::setRotation(float degrees) {
  if (record_)
    world_->teleport(*record_, position(), degrees);
  else
    transform().setRotation(degrees);
}

void Rigidbody2D::movePosition(Vec2 target) {
  // Without a body no step would carry out the move, so the object jumps there at once.
  if (!record_) {
    setPosition(target);
    return;
  }
  // The target is stored in Box2D units. Position and angle have their own flags, so both can be
  // requested for the same step.
  record_->moveTarget = world_->scale().toB2(target);
  record_->moveLinear = true;
  world_->requestMove(*record_);
}

void Rigidbody2D::moveRotation(float degrees) {
  if (!record_) {
    setRotation(degrees);
    return;
  }
  record_->moveAngle = toRadians(degrees);
  record_->moveAngular = true;
  world_->requestMove(*record_);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  // Nothing is queued: a force given while there is no body is lost, not applied later.
  if (!record_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // Masses are the same in both, so a force (mass times acceleration) scales as a length.
  b2Vec2 f = world_->scale().toB2(force);
  // An impulse changes the velocity at once, a force acts over the next step. With mass 2, an
  // impulse of 4 adds 2 units per second; a force of 4 accelerates by 2 units per second squared.
  // The true argument wakes a sleeping body.
  if (mode == ForceMode2D::Impulse)
    record_->body->ApplyLinearImpulseToCenter(f, true);
  else
    record_->body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!record_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // Torque is force times distance, so it contains length twice and needs a conversion other than
  // the one for forces.
  float t = world_->scale().toB2Torque(torque);
  if (mode == ForceMode2D::Impulse)
    record_->body->ApplyAngularImpulse(t, true);
  else
    record_->body->ApplyTorque(t, true);
}

bool Rigidbody2D::isAwake() const { return record_ && record_->body->IsAwake(); }
void Rigidbody2D::wakeUp() {
  if (record_) record_->body->SetAwake(true);
}
void Rigidbody2D::sleep() {
  if (record_) record_->body->SetAwake(false);
}

void Rigidbody2D::setSharedMaterial(std::optional<PhysicsMaterial2D> m) {
  material_ = m;
  if (!record_) return;
  // Box2D keeps friction and restitution on the fixtures, so a new body material has to be passed
  // on to the attached colliders one by one.
  for (ColliderRecord* c : record_->colliders) world_->applyMaterial(*c);
}

}  // namespace engine
