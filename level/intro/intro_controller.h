#pragma once
// The story intro, played once in the menu scene on the first run: the hero cries outside the
// house, the camera zooms in, hero and wife walk into the menu's room, the wife cries, the hero
// thinks and finds a way, and the menu's room and home screen take over. Every step is a timer
// of the timer service, counted from the step before; the intro marks itself seen at its end.
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

class IntroController : public engine::Component {
  VG_COMPONENT(IntroController)
 public:
  static inline const engine::Vec3 kZoomTo{0.5f, -3, -10};
  static constexpr float kInsideSize = 9.56f;
  static inline const engine::Vec3 kInsideCamera{0, 0, -10};
  static inline const engine::Vec3 kBossInside{-7, -7, 0}, kWifeInside{-8, -7, 0};
  static constexpr float kBossStopX = -1, kWifeStopX = 2.58f;
  static constexpr float kFindWay = 2;

  engine::Ref<engine::Camera> _cam;
  float delayMoveInsideHouse = 1;
  float durationCharacterMoveInsideHouse = 2;
  float durationCharacterThink = 1;
  engine::Ref<engine::SceneSkeleton> boss, wife;
  float othorgraphicSize = 3;
  float durationChangeOthorgraphicSize = 1;
  engine::Ref<engine::GameObject> cutScene1, cutScene2;
  engine::Vec3 startMoveInHouse{};
  engine::Ref<engine::GameObject> memory;
  bool _canFolow = true;
  engine::Ref<engine::GameObject> _target;

  void visit(engine::FieldVisitor& v) override;
  void start() override;

  void ChangeAnimationBoss(const std::string& animation, bool loop);
  void ChangeAnimationWife(const std::string& animation, bool loop);

 private:
  void Zoom();
  void Inside();
  void WifeStops();
  void FindWay();
  void End();
};
