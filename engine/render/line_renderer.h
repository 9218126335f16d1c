#pragma once
// A polyline through points in the object's local space (or in world space), its width from a
// start and end width times a multiplier, its colour from a gradient along its length. A line with
// a strand spacing reads as a twisted rope: an edge in the strand colour and slanted strand marks
// every `strandSpacing` world units along it.
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  VG_COMPONENT(LineRenderer)
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Gradient colorGradient;
  float strandSpacing = 0;  // 0: a plain line
  Color strandColor{0.35f, 0.22f, 0.1f, 1};

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void setPositionCount(int count);
  // Throws IndexOutOfRangeError outside 0 .. positionCount() - 1.
  void setPosition(int index, Vec3 p);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }
  Color startColor() const { return colorGradient.evaluate(0); }
  Color endColor() const { return colorGradient.evaluate(1); }
  void setColors(Color start, Color end) { colorGradient = Gradient::between(start, end); }
  // The points in world space.
  std::vector<Vec3> worldPositions() const;

  Bounds bounds() const override;
  void draw(DrawList& list, const Affine2& view) override;
  void visit(FieldVisitor& v) override;

 private:
  std::vector<Vec3> positions_;
};

// Colours and widths along a polyline by arc length (shared with trails).
void strokeAlong(DrawList& list, const Affine2& view, const std::vector<Vec2>& world, const Gradient& g, float startWidth,
                 float endWidth, Color tint, bool closed);

}  // namespace engine
