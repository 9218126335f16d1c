#pragma once
// How a skeleton is drawn. A skeleton whose data has parts shows each slot's picture (SVG),
// back to front in slot order, the parts bobbing and swinging with track 0 (see docs/skeletons.md).
// Otherwise it is the stand-in: a figure (legs, body, arm, head and a
// nose on the side it faces) in the skin's colour tinted by the skeleton's colour, its limbs
// swinging with the progress of the animation on track 0. Shapes come as plain values in the
// skeleton's local units (origin between the feet, y up), with the skeleton's scale and facing
// applied; a drawer maps them through the object's placement (scene) or rectangle (UI).
#include <string>
#include <vector>

#include "engine/anim/skeleton_pose.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace engine {

struct FigureShape {
  enum class Kind { Ellipse, Capsule, Polygon };
  Kind kind = Kind::Ellipse;
  Rect rect;                 // Ellipse, Capsule: the box
  std::vector<Vec2> points;  // Polygon: corners
  Color color;
};

// One slot's picture: `box` (skeleton units) placed by `place` (the part's bob and swing, then the
// skeleton's scale and facing) and tinted by `color`.
struct FigurePicture {
  std::string slot;
  std::string file;  // the resolved picture file
  Rect box;
  Affine2 place;
  Color color;
};

// Back to front. Empty for a pose that is not valid, whose colour is fully transparent, or that is
// pictured (drawn from parts).
std::vector<FigureShape> skeletonFigure(const SkeletonPose& pose);

// Back to front, the slots that show a part. A part's colour is its slot's times the `body` slot's
// (which death and freezing colour) times the skeleton's; fully transparent
// parts are left out. Empty unless the pose is pictured.
std::vector<FigurePicture> skeletonPictures(const SkeletonPose& pose);

// The box the figure stays inside, in the same units: the size centred on x, standing on y = 0,
// with the scale applied.
Rect figureBox(Vec2 size, float scaleX, float scaleY);

// Adds the figure's shapes, each colour multiplied by `tint`; `toScreen` maps skeleton units to
// the screen (the scene renderer's view times the object's placement, or a UI rectangle's mapping).
void drawSkeletonFigure(DrawList& list, const Affine2& toScreen, const SkeletonPose& pose,
                        Color tint = Color::white());

}  // namespace engine
