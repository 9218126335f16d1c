#pragma once
// One gem (tagged "Tag_Win"): the hero's gem sweep flies it into the hero's gem group.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/rx/disposable.h"

class Gems : public engine::Component {
  VG_COMPONENT(Gems)
 public:
  // Re-parents the gem to `parent` (keeping where it is), takes it out of the physics and flies it
  // to the parent's origin over `duration` seconds in a straight line; it hides on arrival.
  void CollectByPlayer(engine::GameObject& parent, float duration);
  // Stops the flight; the gem stays where it is, visible.
  void Dispose();
  bool flying() const { return _flying; }

 private:
  Flowlet::Disposable _disposable;
  bool _flying = false;
};
