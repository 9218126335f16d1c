/*
 * Turns the pointer into pin starts and rope cuts. On each playing, unblocked frame, update
 * handles the press, then the drag step, then the release, and that order lets a tap pass through
 * all three in one frame. _cutOn marks a drag in progress, and _oldMouse carries the end of one
 * cast over as the start of the next. The casts use world points from the main camera, while the
 * trail is placed through thisCamera.
 */
#include "level/pins/touch_manager.h"

#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "level/controller/game_manager.h"
#include "level/ropes/rope_node.h"
#include "level/pins/stick_barrier.h"
#include "level/controller/level_screens.h"

VG_REGISTER_COMPONENT(TouchManager);

namespace {
constexpr std::string_view kTagRope = "Rope";

// Starts the pin of a hit, when the hit is a pin.
void startPinOf(engine::Collider2D& c) {
  if (!c.gameObject().compareTag(Utils::TAG_STICKBARRIE)) return;
  // A pin-tagged object without a pin component (a decoration) is ignored.
  if (auto* pin = c.gameObject().getComponent<StickBarrier>()) pin->StartByTouch();
}
}  // namespace

void TouchManager::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "distanceFromCamera", distanceFromCamera);
  field(v, "lmTouch", lmTouch);
  field(v, "thisCamera", thisCamera);
  field(v, "trailPrefab", trailPrefab);
  field(v, "_trail", _trail);
}

void TouchManager::awake() {
  // A trail already set in the fields wins; the template is loaded only when there is none. If
  // loading fails the error is logged and touches work without a trail.
  if (!_trail && !trailPrefab.empty()) {
    std::string error;
    if (auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(trailPrefab.key, &error)) {
      auto copy = engine::instantiate(*t, &transform());
      if (copy) _trail = copy->getComponentInChildren<engine::TrailRenderer>(true);
    } else {
      engine::log::error("TouchManager trail \"{}\": {}", trailPrefab.key, error);
    }
  }
  ShowTrail(false);
}

void TouchManager::ShowTrail(bool on) {
  if (_trail) _trail->setEnabled(on);
}

bool TouchManager::Blocked() const {
  // Uses the game manager without a null check, so update must test it before calling this. In
  // test mode neither the win panel nor a screen blocks touches.
  auto* gm = GameManager::instance.get();
  if (gm->isTest) return false;
  if (gm->gPanelWin && gm->gPanelWin->gameObject().activeInHierarchy()) return true;
  auto* screens = LevelScreens::Current();
  return screens && screens->BlocksTouches();
}

engine::Vec3 TouchManager::PointerWorld() const {
  engine::Vec2 screen = engine::InputSystem::current().pointerPosition();
  auto* cam = engine::Camera::main();
  // With no main camera the screen position itself serves as the world point.
  if (!cam) return {screen.x, screen.y, 0};
  engine::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y, 0};
}

void TouchManager::update() {
  auto* gm = GameManager::instance.get();
  if (!gm || gm->gameState != GameManager::GAMESTATE::PLAYING || Blocked()) return;
  auto& input = engine::InputSystem::current();
  const bool pressed = input.primaryButtonDown();
  if (pressed) {
    if (_trail) _trail->clear();
    _cutOn = true;
    engine::Vec3 p = PointerWorld();
    // Both ends start at the press, so the first cast has zero length and does not sweep across
    // from where the previous touch ended.
    _oldMouse = _currentMouse = p;
    // Zero direction and zero distance test just the point under the finger. The drag step may
    // meet the same pin again in this frame, but StartByTouch ignores a pin that is already
    // moving.
    if (auto hit = engine::Physics2D::raycast(p.xy(), {}, 0, lmTouch)) startPinOf(*hit.collider);
  }
  // The press frame also runs the drag step, so a tap (pressed and released in one frame) still
  // cuts the rope node under it.
  if (_cutOn && (pressed || !input.primaryButtonUp())) DragStep();
  // Must follow the drag step, which switches the trail on: after a tap the trail would otherwise
  // stay visible.
  if (input.primaryButtonUp()) {
    if (_trail) _trail->clear();
    if (gm->canUseTrail) ShowTrail(false);
    _cutOn = false;
  }
}

void TouchManager::DragStep() {
  auto* gm = GameManager::instance.get();
  _currentMouse = PointerWorld();
  // Casting along the whole segment catches thin objects between two frames. If the finger goes
  // from x = 0 to x = 2, a pin at x = 1 is hit although no pointer sample touched it.
  auto hit = engine::Physics2D::linecast(_oldMouse.xy(), _currentMouse.xy(), lmTouch);
  _oldMouse = _currentMouse;
  if (hit) {
    engine::GameObject& go = hit.collider->gameObject();
    if (go.compareTag(kTagRope)) {
      if (auto* node = go.getComponent<RopeNode>()) {
        node->CutAt({hit.point.x, hit.point.y, 0}, false);
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acCutRope);
      }
    } else {
      startPinOf(*hit.collider);
    }
  }
  if (gm->canUseTrail) {
    ShowTrail(true);
    MoveTrailToCursor(engine::InputSystem::current().pointerPosition());
  }
}

void TouchManager::MoveTrailToCursor(engine::Vec2 screen) {
  if (!_trail || !thisCamera) return;
  // The depth is distanceFromCamera, so the trail floats at that distance from the camera instead
  // of lying at z = 0 like the cast points.
  engine::Vec3 w = thisCamera->screenToWorldPoint({screen.x, screen.y, distanceFromCamera});
  _trail->transform().setPosition(w);
}
