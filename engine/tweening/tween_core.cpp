#include "engine/tweening/tween_core.h"

namespace engine::tweening {

bool TweenCore::linksAlive() const {
  for (auto& l : links)
    if (!l || !l->alive) return false;
  return true;
}

bool TweenCore::advanceTo(float t) {
  if (done()) return true;
  if (!linksAlive()) {
    killed = true;
    return true;
  }
  time = t;
  if (t + kTolerance < delay) return false;
  if (!begun) {
    begun = true;
    begin();
    if (onStart) onStart();
    if (done()) return true;
  }
  float local = t - delay;
  if (local + kTolerance >= duration) {
    applyEnd();
    if (onUpdate) onUpdate();
    if (killed) return true;
    finished = true;
    if (onComplete) onComplete();
    return true;
  }
  apply(evaluate(ease, local / duration));
  if (onUpdate) onUpdate();
  return done();
}

}  // namespace engine::tweening
