#pragma once
// Relays the dragon's two attack events ("OnBullet": the shot, "EndAttack": back to idle) from the
// skeleton on its own object. Without a skeleton the dragon never shoots.
#include <functional>
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

class CannonAttackHandler : public engine::Component {
  VG_COMPONENT(CannonAttackHandler)
 public:
  std::string onBullet = "OnBullet";
  std::string endAttack = "EndAttack";
  std::function<void()> onBulletAction;
  std::function<void()> endAttackAction;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  const engine::Ref<engine::SceneSkeleton>& skeletonAnimation() const { return _skeleton; }

 private:
  engine::Ref<engine::SceneSkeleton> _skeleton;
  bool _listening = false;
};
