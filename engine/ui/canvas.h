#pragma once
// A canvas: the root of a UI tree, or a nested canvas that sorts its part of the tree on its own.
// A root canvas sizes its rectangle to the screen (divided by its scaler's factor) every frame:
//   - screen-space overlay: world space is screen pixels, drawn above every camera;
//   - screen-space camera: the canvas stands in front of its camera and fills its view, so its
//     world space is the camera's (sprites and canvas share one space).
// Canvases draw and take the pointer by sorting order (higher on top); within one canvas later
// siblings are on top. A nested canvas with overrideSorting sorts by its own order; without it, it
// is part of its parent canvas.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
  VG_COMPONENT(Canvas)
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  // Distance in front of the camera (screen-space camera mode), in world units.
  float planeDistance = 100;
  // Whether the pointer can hit this canvas's graphics at all.
  bool receivesPointer = true;
  // The camera of a screen-space camera canvas; without one it behaves as an overlay.
  Ref<Camera> worldCamera;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The canvas whose sorting order this one draws with (itself, or the parent it is part of).
  Canvas* sortingCanvas();
  int effectiveSortingOrder() { return sortingCanvas()->sortingOrder; }
  void setSortingOrder(int order) { sortingOrder = order; }
  // Pixels per canvas unit, from the root canvas's scaler (1 without one).
  float scaleFactor() const { return scaleFactor_; }
  // Whether the effective mode places the canvas in a camera's world.
  bool usesCamera();

  RectTransform& rectTransform();
  // World space <-> screen pixels (bottom-left origin), through the root canvas's mode.
  bool screenToWorld(Vec2 screen, Vec3& world);
  Vec2 worldToScreen(Vec3 world);
  // Maps this canvas's world space to screen pixels.
  Affine2 worldToScreenMatrix();

  // Sizes and places a root canvas for a screen of `pixels`; the UI system calls it each frame.
  void fitToScreen(Vec2 pixels);

  void visit(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  Camera* activeCamera();
  float scaleFactor_ = 1;
};

}  // namespace engine

VG_ENUM_NAMES(engine::CanvasRenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1});
