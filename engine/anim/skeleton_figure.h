#pragma once
// The stand-in drawing of a skeleton until art exists: a figure (legs, body, arm, head and a
// nose on the side it faces) in the skin's colour tinted by the skeleton's colour, its limbs
// swinging with the progress of the animation on track 0. Shapes come as plain values in the
// skeleton's local units (origin between the feet, y up), with the skeleton's scale and facing
// applied; a drawer maps them through the object's placement (scene) or rectangle (UI).
#include <vector>

#include "engine/anim/skeleton_pose.h"
#include "engine/core/math.h"

namespace engine {

struct FigureShape {
  enum class Kind { Ellipse, Capsule, Polygon };
  Kind kind = Kind::Ellipse;
  Rect rect;                 // Ellipse, Capsule: the box
  std::vector<Vec2> points;  // Polygon: corners
  Color color;
};

// Back to front. Empty for a pose that is not valid or whose colour is fully transparent.
std::vector<FigureShape> skeletonFigure(const SkeletonPose& pose);

}  // namespace engine
