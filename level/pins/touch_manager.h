#pragma once
// Reads the primary pointer once per frame while the level is playing: a press starts the pin
// under the finger, a drag casts along the path walked since the last frame and cuts the first
// rope node or starts the first pin it meets, and an optional trail follows the finger.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"

class TouchManager : public engine::Component {
  VG_COMPONENT(TouchManager)
 public:
  float distanceFromCamera = 5;
  engine::LayerMask lmTouch;
  engine::Ref<engine::Camera> thisCamera;
  // Template of the trail, by catalogue key; used when no trail is set.
  engine::AssetKey trailPrefab = engine::templateKey();
  engine::Ref<engine::TrailRenderer> _trail;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Puts the trail under a screen position.
  void MoveTrailToCursor(engine::Vec2 screen);
  bool cutting() const { return _cutOn; }

 private:
  bool Blocked() const;
  engine::Vec3 PointerWorld() const;
  void DragStep();
  void ShowTrail(bool on);

  bool _cutOn = false;
  engine::Vec3 _oldMouse, _currentMouse;
};
