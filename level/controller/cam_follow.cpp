/*
 * Eases the zoom, the panel's scale and the camera's position a little each frame, and does
 * nothing until beginFollow is set. The panel is scaled before its size is tested, so the coin fly
 * can start in the very frame the panel settles.
 */
#include "level/controller/cam_follow.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "level/controller/game_manager.h"

VG_REGISTER_COMPONENT(CamFollow);

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
// The coin fly starts once the win panel has scaled down to this.
constexpr float kPanelSettled = 1.1f;
}  // namespace

void CamFollow::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "objectToFollow", objectToFollow);
  field(v, "_myCam", _myCam);
  field(v, "speed", speed);
  field(v, "camSize", camSize);
  field(v, "beginFollow", beginFollow);
  field(v, "BG", BG);
  field(v, "PanelWin", PanelWin);
}

void CamFollow::awake() {
  if (!_myCam) _myCam = gameObject().getComponent<engine::Camera>();
}

void CamFollow::lateUpdate() {
  if (!beginFollow) return;
  // This is the share of the remaining gap closed in one frame: speed 2 at 0.02 s gives 4 percent,
  // and 12 percent for the panel. The clamp in lerp stops a long frame from overshooting.
  interpolation = speed * engine::Time::deltaTime();
  if (_myCam) _myCam->orthographicSize = lerp(_myCam->orthographicSize, camSize, interpolation);
  if (PanelWin) {
    engine::Transform& p = PanelWin->transform();
    const engine::Vec3 s = p.localScale();
    const float k = lerp(s.x, 1, interpolation * 3);
    p.setLocalScale({k, k, s.z});
  }
  position = transform().position();
  if (objectToFollow) {
    const engine::Vec3 target = objectToFollow->transform().position();
    position.y = lerp(position.y, target.y, interpolation);
    position.x = lerp(position.x, target.x, interpolation);
    transform().setPosition(position);
  }
  auto* gm = GameManager::instance.get();
  if (!gm || !gm->levelEnd.bouderCoinFly || gm->levelEnd.bouderCoinFly->activeSelf() || !PanelWin) return;
  // A panel showing the losing sprite never starts the coin fly; an empty loseSp skips this test.
  if (gm->gPanelWin && !gm->levelEnd.loseSp.empty() && gm->gPanelWin->getSprite() == gm->levelEnd.loseSp) return;
  if (PanelWin->transform().localScale().x <= kPanelSettled) gm->levelEnd.bouderCoinFly->setActive(true);
}
