/*
 * Keeps a joint component in step with its record in the physics world. Enabling adds it,
 * disabling removes it, and setters in between mark the record pending so the world takes up the
 * new settings later. Before there is a record, setters only store values.
 */
#include "engine/physics/joint_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void Joint2D::visit(FieldVisitor& v) {
  field(v, "connectedBody", connectedBody_);
  field(v, "anchor", anchor_);
  field(v, "connectedAnchor", connectedAnchor_);
  field(v, "autoConfigureConnectedAnchor", autoConnectedAnchor_);
  field(v, "enableCollision", enableCollision_);
}

void Joint2D::onEnable() {
  world_ = &PhysicsWorld::get().impl();
  world_->addJoint(*this);
}

void Joint2D::onDisable() {
  if (record_) world_->removeJoint(record_);
}

void Joint2D::onDestroy() { broken_ = true; }

void Joint2D::settingsChanged() {
  if (record_) world_->markJointPending(*record_);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  if (connectedBody_.get() == body) return;
  connectedBody_ = Ref<Rigidbody2D>(body);
  settingsChanged();
}

void Joint2D::setAnchor(Vec2 a) {
  anchor_ = a;
  settingsChanged();
}

void Joint2D::setConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  settingsChanged();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  settingsChanged();
}

void Joint2D::setEnableCollision(bool on) {
  enableCollision_ = on;
  settingsChanged();
}

// Looks on this object alone, not its ancestors, and accepts a body without a record, unlike the
// search a collider makes.
Rigidbody2D* Joint2D::attachedRigidbody() const {
  for (auto& c : gameObject().components())
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive()) return rb;
  return nullptr;
}

bool Joint2D::active() const {
  // A pending joint has yet to be brought up to date, so the handle means something only after the
  // sync.
  if (record_ && record_->pending) world_->sync();
  return record_ && record_->handle;
}

Vec2 Joint2D::anchorWorld() const { return transform().transformPoint(Vec3(anchor_)).xy(); }

Vec2 Joint2D::connectedAnchorWorld() const {
  if (Rigidbody2D* cb = connectedBody_.get()) return cb->transform().transformPoint(Vec3(connectedAnchor_)).xy();
  // With no connected body the anchor is already a world point and needs no transform.
  return connectedAnchor_;
}

}  // namespace engine
