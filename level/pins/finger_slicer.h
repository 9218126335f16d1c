#pragma once
// A finger-following cutter: while slicing its trail emits under the finger and, once activated,
// a move casts a circle along the way and cuts the first rope node it meets. Nothing in the game
// activates it, so in play it only draws its trail.
#include <array>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/render/trail_renderer.h"

class FingerSlicer : public engine::Component {
  VG_COMPONENT(FingerSlicer)
 public:
  engine::Ref<engine::TrailRenderer> trail;
  engine::LayerMask ropeLayer;
  float fingerRadius = 0.1f;

  void visit(engine::FieldVisitor& v) override;

  void Activate() { isActivated = true; }
  void Deactivate() { isActivated = false; }
  bool IsActivated() const { return isActivated; }
  bool IsSlicing() const { return isSlicing; }
  void StartSlicing();
  void StopSlicing();
  void MoveTo(engine::Vec3 position, const bool* overrideSlicing = nullptr);
  void SliceTo(engine::Vec3 position);

 private:
  bool isActivated = false;
  bool isSlicing = false;
  // One hit buffer shared by every slicer, so a move allocates nothing.
  static std::array<engine::RaycastHit2D, 16>& cachedHits();
};
