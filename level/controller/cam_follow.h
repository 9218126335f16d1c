#pragma once
// The end-of-level camera: once asked, it zooms to `camSize` and glides toward the followed object
// while the end panel scales in; when the win panel has settled it starts the coin fly.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

class CamFollow : public engine::Component {
  VG_COMPONENT(CamFollow)
 public:
  engine::Ref<engine::GameObject> objectToFollow;
  engine::Ref<engine::Camera> _myCam;
  float speed = 2;
  float camSize = 2.5f;
  bool beginFollow = false;
  engine::Vec3 position;
  float interpolation = 0;
  engine::Ref<engine::GameObject> BG;
  engine::Ref<engine::GameObject> PanelWin;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void lateUpdate() override;
};
