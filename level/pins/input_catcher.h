#pragma once
// Follows one finger of the touch layer and drives the level root's finger slicer with it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/input/finger.h"

class FingerSlicer;

class InputCatcher : public engine::Component {
  VG_COMPONENT(InputCatcher)
 public:
  // The finger being followed, shared by every input catcher.
  static inline std::shared_ptr<const engine::Finger> currentFinger;

  void onEnable() override;
  void onDisable() override;
  void update() override;

  FingerSlicer* Slicer() const;
  void StartSlicing();
  void StopSlicing();
  void OnFingerDown(std::shared_ptr<const engine::Finger> finger);
  void OnFingerUp(std::shared_ptr<const engine::Finger> finger);

 private:
  void Unregister();
  engine::EventToken downToken_ = 0, upToken_ = 0;
  bool registered_ = false;
};
