#pragma once
// An orthographic camera looking down +z at its object's x, y (rotation about z is followed,
// scale is not). `orthographicSize` is half the view's height in world units; the width follows
// the screen's aspect. Screen space is the content's logical pixels, origin bottom-left, y up.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace engine {

class Camera : public Component {
  VG_COMPONENT(Camera)
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::from8(49, 77, 121);
  int depth = 0;

  // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* main();
  // What the world is drawn and tested for visibility through: main(), else the enabled camera
  // with the lowest depth (first made on a tie); null without any camera.
  static Camera* viewCamera();

  float aspect() const;
  float pixelsPerUnit() const;
  // z: screen z is the distance in front of the camera (world z minus the camera's z).
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  // Viewport: 0..1 across the screen, origin bottom-left.
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Affine2 worldToScreenMatrix() const;
  // The world rectangle the camera sees (its axis-aligned bounds when the camera is rotated).
  Rect viewRect() const;

  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
