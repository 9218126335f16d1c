#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to the
// connected body, or to the world when there is none. Anchors are in the objects' scaled local
// space; with the automatic connected anchor on, the connected anchor is taken, when the joint is
// made, as the point of the connected body (or the world) where the anchor is.
//
// The joint exists in the world while it is enabled and both bodies are; it is destroyed (the
// component too) when either body is destroyed, and simply rebuilt after a body comes back from
// being disabled.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Rigidbody2D;

namespace physics_backend {
struct JointRecord;
class WorldImpl;
}  // namespace physics_backend

struct JointDescription {
  enum class Kind { Hinge, Fixed };
  Kind kind = Kind::Hinge;
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;  // degrees
  float frequency = 0, dampingRatio = 0;  // fixed joint springiness; 0 frequency = rigid
};

class Joint2D : public Component {
 public:
  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  // The body on this joint's object.
  Rigidbody2D* attachedRigidbody() const;
  // Present in the world now.
  bool active() const;
  // World point of the anchor and of the connected anchor.
  Vec2 anchorWorld() const;
  Vec2 connectedAnchorWorld() const;

  virtual void describe(JointDescription& out) const = 0;
  physics_backend::JointRecord* record() const { return record_; }

 protected:
  void settingsChanged();

 private:
  friend class physics_backend::WorldImpl;
  Ref<Rigidbody2D> connectedBody_;
  bool broken_ = false;  // a body of the joint was destroyed: never made again
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnectedAnchor_ = true;
  bool enableCollision_ = false;
  physics_backend::JointRecord* record_ = nullptr;
  physics_backend::WorldImpl* world_ = nullptr;
};

}  // namespace engine
