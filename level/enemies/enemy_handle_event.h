#pragma once
// Relays one named animation event of the skeleton on its own object (a melee enemy's strike, a
// wolf's bite) to whoever listens to `actionAttack`. Without a skeleton it relays nothing.
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"

class EnemyHandleEvent : public engine::Component {
  VG_COMPONENT(EnemyHandleEvent)
 public:
  std::string eventAttack;
  engine::Event<> actionAttack;
  engine::Ref<engine::SceneSkeleton> _skeletonAnimation;

  void visit(engine::FieldVisitor& v) override;
  void start() override;
  void onDisable() override;

 private:
  engine::EventToken _token = 0;
  bool _listening = false;
};
