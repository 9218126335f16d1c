#pragma once
// Placement of a scene object: local position, rotation about z in degrees (kept as authored) and
// scale (negative x mirrors), relative to the parent's placement.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// 2D affine placement with z carried through: p' = M * p.xy + t, z' = z + tz.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a*x + c*y, y' = b*x + d*y
  float tx = 0, ty = 0, tz = 0;
  Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 applyDir(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  void setParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform& child(std::size_t index) const;
  // Finds a descendant by a "/"-separated path of names.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  bool isChildOf(const Transform& other) const;
  Transform& root();

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 p);
  float rotation() const;
  void setRotation(float degrees);
  // Product of the scales up the chain (what a collider or renderer sees).
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec2 transformDirection(Vec2 local) const;  // rotation only
  Vec2 inverseTransformDirection(Vec2 world) const;
  Vec2 transformVector(Vec2 local) const;  // rotation and scale
  Vec2 right() const { return transformDirection({1, 0}); }
  Vec2 up() const { return transformDirection({0, 1}); }
  void translate(Vec3 delta) { setPosition(position() + delta); }

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  // Bumped whenever this placement or an ancestor's changes; lets back-ends skip unchanged objects.
  std::uint64_t version() const;
  // The newest version handed out to any transform: unchanged means nothing moved anywhere.
  static std::uint64_t latestVersion();

 private:
  friend class GameObject;
  friend class TemplateBuilder;
  friend class Instantiator;
  void changed();
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;
};

}  // namespace engine
