#pragma once
// A trail behind a moving object: the object's world positions, sampled after each frame's
// updates while emitting, fade out after `time` seconds. Hide it by disabling the renderer.
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  VG_COMPONENT(TrailRenderer)
 public:
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.05f; // world distance before a new point is kept
  float startWidth = 0.2f;         // at the head (the object)
  float endWidth = 0;              // at the oldest point
  float widthMultiplier = 1;
  Gradient colorGradient;          // 0 at the head, 1 at the tail
  bool emitting = true;

  // Drops every point; the trail starts again from where the object is.
  void clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 getPosition(int index) const;

  Bounds bounds() const override;
  void draw(DrawList& list, const Affine2& view) override;
  void lateUpdate() override;
  void visit(FieldVisitor& v) override;

 private:
  struct Point {
    Vec3 position;
    float born;
  };
  void age(float now);
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
