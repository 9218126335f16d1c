/*
 * Feeds one finger to the level's slicer. onEnable subscribes to the finger events; a press claims
 * currentFinger and starts the trail, update moves the slicer each frame, and the release of that
 * same finger ends it. Other fingers are ignored meanwhile.
 */
#include "level/pins/input_catcher.h"

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "level/pins/finger_slicer.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_root.h"

VG_REGISTER_COMPONENT(InputCatcher);

namespace {
engine::Vec3 worldOf(const engine::Finger& f, engine::Camera& cam) {
  engine::Vec3 w = cam.screenToWorldPoint({f.screenPosition.x, f.screenPosition.y, 0});
  // Puts the point on the z = 0 plane, whatever depth the camera returns.
  return {w.x, w.y, 0};
}
}  // namespace

FingerSlicer* InputCatcher::Slicer() const {
  auto* gm = GameManager::instance.get();
  // Looked up on each use rather than stored, and null while there is no level root.
  return gm && gm->Root ? gm->Root->Slicer() : nullptr;
}

void InputCatcher::onEnable() {
  StopSlicing();
  // Drops earlier subscriptions, so that enabling twice cannot deliver each event twice.
  Unregister();
  auto& input = engine::InputSystem::current();
  downToken_ = input.fingerDown.subscribe(*this, [this](std::shared_ptr<const engine::Finger> f) { OnFingerDown(f); });
  upToken_ = input.fingerUp.subscribe(*this, [this](std::shared_ptr<const engine::Finger> f) { OnFingerUp(f); });
  registered_ = true;
}

void InputCatcher::onDisable() {
  Unregister();
  StopSlicing();
}

void InputCatcher::Unregister() {
  if (!registered_) return;
  // The engine may already be gone at shutdown; then there is nothing to unsubscribe from.
  if (auto* e = engine::Engine::currentOrNull()) {
    auto& input = engine::InputSystem::of(*e);
    input.fingerDown.unsubscribe(downToken_);
    input.fingerUp.unsubscribe(upToken_);
  }
  registered_ = false;
}

void InputCatcher::StartSlicing() {
  auto* slicer = Slicer();
  auto* cam = engine::Camera::main();
  if (!currentFinger || !slicer || !cam) return;
  slicer->StartSlicing();
  // The slicer jumps to the finger without cutting, or it would sweep across from where the last
  // stroke ended.
  const bool noCut = false;
  slicer->MoveTo(worldOf(*currentFinger, *cam), &noCut);
}

void InputCatcher::StopSlicing() {
  if (auto* slicer = Slicer()) slicer->StopSlicing();
}

void InputCatcher::OnFingerDown(std::shared_ptr<const engine::Finger> finger) {
  // A finger lifted while no catcher listened (a scene change) is let go here.
  if (currentFinger && !currentFinger->down) currentFinger.reset();
  // A press that began on the interface never starts a stroke.
  if (currentFinger || !finger || finger->startedOverGui) return;
  currentFinger = std::move(finger);
  StartSlicing();
}

void InputCatcher::OnFingerUp(std::shared_ptr<const engine::Finger> finger) {
  // Compares the pointers, so lifting a second finger does not end the stroke.
  if (!finger || finger != currentFinger) return;
  currentFinger.reset();
  StopSlicing();
}

void InputCatcher::update() {
  auto* slicer = Slicer();
  auto* cam = engine::Camera::main();
  if (currentFinger && slicer && cam) slicer->MoveTo(worldOf(*currentFinger, *cam));
}
