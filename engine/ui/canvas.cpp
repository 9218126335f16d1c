/*
 * Places a canvas on the screen or in front of a camera and converts between its world space and
 * screen pixels. Mode, camera and plane distance are read from the root canvas, found by climbing
 * through enabled canvases, so nested ones follow their root. fitToScreen() does the sizing, first
 * from onEnable() and then again whenever the UI system calls it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

VG_REGISTER_COMPONENT(Canvas);

namespace {
// Disabled canvases are skipped, so a canvas below a disabled one belongs to the next enabled one
// above, or is itself a root.
Canvas* enabledCanvasAbove(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return enabledCanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* up = enabledCanvasAbove(c->gameObject())) c = up;
  return c;
}

// Climbs until a canvas overrides sorting or has no enabled canvas above it. A root therefore ends
// the climb whatever its own overrideSorting says.
Canvas* Canvas::sortingCanvas() {
  Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* up = enabledCanvasAbove(c->gameObject());
    if (!up) break;
    c = up;
  }
  return c;
}

// Null means overlay behaviour. That covers the overlay mode as well as a camera that is unset,
// disabled or inactive, so callers need only this one test.
Camera* Canvas::activeCamera() {
  Canvas* root = rootCanvas();
  if (root->renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* cam = root->worldCamera.get();
  return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

bool Canvas::usesCamera() { return activeCamera() != nullptr; }

RectTransform& Canvas::rectTransform() {
  auto* r = RectTransform::of(gameObject());
  return r ? *r : gameObject().addComponent<RectTransform>();
}

bool Canvas::screenToWorld(Vec2 screen, Vec3& world) {
  if (Camera* cam = activeCamera()) {
    world = cam->screenToWorldPoint({screen.x, screen.y, rootCanvas()->planeDistance});
    return true;
  }
  world = {screen.x, screen.y, 0};
  return true;
}

Vec2 Canvas::worldToScreen(Vec3 world) {
  if (Camera* cam = activeCamera()) return cam->worldToScreenPoint(world).xy();
  return world.xy();
}

// In overlay mode world units already are screen pixels, so the default matrix is returned.
Affine2 Canvas::worldToScreenMatrix() {
  if (Camera* cam = activeCamera()) return cam->worldToScreenMatrix();
  return {};
}

void Canvas::fitToScreen(Vec2 pixels) {
  if (!isRootCanvas()) return;
  auto* scaler = gameObject().getComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->enabled() ? scaler->factorFor(pixels) : 1;
  RectTransform& r = rectTransform();
  Transform& t = transform();
  if (r.anchorMin() != Vec2{0, 0} || r.anchorMax() != Vec2{0, 0}) r.setAnchors({0, 0}, {0, 0});
  if (r.pivot() != Vec2{0.5f, 0.5f}) r.setPivot({0.5f, 0.5f});
  // The rectangle is sized in canvas units and the scale below turns it back into pixels. A 1080 x
  // 1920 screen with factor 1.5 gives 720 x 1280 units; as an overlay it is scaled by 1.5 and
  // centred at (540, 960).
  r.setSizeDelta(pixels / scaleFactor_);
  Vec3 position, scale;
  float rotation = 0;
  if (Camera* cam = activeCamera()) {
    // One canvas unit is scaleFactor screen pixels, and the camera shows pixelsPerUnit per world unit.
    float s = scaleFactor_ / cam->pixelsPerUnit();
    // The canvas is centred on the camera and turned with it. With factor 1.5 and 100 pixels per
    // unit the scale is 0.015, so 720 canvas units span 10.8 world units, which is 1080 pixels.
    Vec3 c = cam->transform().position();
    position = {c.x, c.y, c.z + planeDistance};
    scale = {s, s, 1};
    rotation = cam->transform().rotation();
  } else {
    position = {pixels.x / 2, pixels.y / 2, 0};
    scale = {scaleFactor_, scaleFactor_, 1};
  }
  // Compared first, so a canvas that already stands right does not have its transform written
  // again each frame.
  if (t.position() != position) t.setPosition(position);
  if (t.localScale() != scale) t.setLocalScale(scale);
  if (t.rotation() != rotation) t.setRotation(rotation);
}

void Canvas::visit(FieldVisitor& v) {
  field(v, "renderMode", renderMode);
  field(v, "sortingOrder", sortingOrder);
  field(v, "overrideSorting", overrideSorting);
  field(v, "planeDistance", planeDistance);
  field(v, "receivesPointer", receivesPointer);
  field(v, "worldCamera", worldCamera);
}

// Makes sure the object has a RectTransform, since rectTransform() adds one when it is absent.
void Canvas::awake() { rectTransform(); }

void Canvas::onEnable() {
  UiSystem& ui = UiSystem::of(Engine::current());
  ui.addCanvas(*this);
  fitToScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void Canvas::onDisable() {
  if (auto* ui = Engine::current().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
