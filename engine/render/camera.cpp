/*
 * Converts points between world, screen and viewport coordinates for an orthographic camera, and
 * picks the camera to draw with. Both lookups walk the camera list held by RenderSystem, which
 * onEnable joins and onDisable leaves. The conversions rest on worldToScreenMatrix or its inverse,
 * built afresh from the transform and the current screen size, so no result is cached between
 * calls.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace engine {

VG_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
  auto* sys = Engine::current().system<RenderSystem>();
  if (!sys) return nullptr;
  for (Camera* c : sys->cameras())
    if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::viewCamera() {
  if (Camera* m = main()) return m;
  auto* sys = Engine::current().system<RenderSystem>();
  if (!sys) return nullptr;
  Camera* best = nullptr;
  // The strict comparison keeps the earlier camera in the list when depths are equal.
  for (Camera* c : sys->cameras())
    if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
  return best;
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

float Camera::pixelsPerUnit() const {
  // The view is 2 * orthographicSize units high, so 600 pixels at size 5 give 60 pixels per unit.
  // A size of zero or less gives 0, which flattens the matrix; that is why callers check the size
  // before using inverse().
  return orthographicSize > 0 ? Screen::height() / (2 * orthographicSize) : 0;
}

Affine2 Camera::worldToScreenMatrix() const {
  // screen = S * R(-rotation) * (world - position) + screen centre
  float s = pixelsPerUnit();
  Vec3 p = transform().position();
  float r = -transform().rotation() * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Affine2 m;
  m.a = cs * s;
  m.b = sn * s;
  m.c = -sn * s;
  m.d = cs * s;
  // The offset puts the camera's own position at the screen centre. Unrotated at x = 2 on a screen
  // 800 wide with s = 60, tx = 400 - 120 = 280, and 2 * 60 + 280 = 400.
  m.tx = Screen::width() / 2.f - (m.a * p.x + m.c * p.y);
  m.ty = Screen::height() / 2.f - (m.b * p.x + m.d * p.y);
  m.tz = -p.z;
  return m;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return worldToScreenMatrix().apply(world); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  if (orthographicSize <= 0) return transform().position();
  return worldToScreenMatrix().inverse().apply(screen);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 s = worldToScreenPoint(world);
  return {s.x / Screen::width(), s.y / Screen::height(), s.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  return screenToWorldPoint({viewport.x * Screen::width(), viewport.y * Screen::height(), viewport.z});
}

Rect Camera::viewRect() const {
  if (orthographicSize <= 0) return {};
  return transformedBounds(worldToScreenMatrix().inverse(), {0, 0, float(Screen::width()), float(Screen::height())});
}

void Camera::visit(FieldVisitor& v) {
  field(v, "orthographicSize", orthographicSize);
  field(v, "backgroundColor", backgroundColor);
  field(v, "depth", depth);
}

void Camera::onEnable() { RenderSystem::of(Engine::current()).addCamera(*this); }
void Camera::onDisable() {
  if (auto* s = Engine::current().system<RenderSystem>()) s->removeCamera(*this);
}

}  // namespace engine
