#pragma once
// A one-shot snapping trap: kills the first living character that steps in (the hero or an
// enemy without holy water, the hostage), then is spent with its collider off.
#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

class Trap4 : public engine::Component {
  VG_COMPONENT(Trap4)
 public:
  engine::Ref<engine::SceneSkeleton> skeleton;
  bool _canUse = true;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Use();
};
