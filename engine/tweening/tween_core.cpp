/*
 * Steps a tween to a point in its own time: enter() settles whether it is over, waiting or
 * running, and advanceTo() then writes the value.
 */
#include "engine/tweening/tween_core.h"

namespace engine {

bool TweenCore::linksAlive() const {
  for (auto& l : links)
    if (!l || !l->alive) return false;
  return true;
}

TweenCore::Step TweenCore::enter(float t) {
  if (done()) return Step::Over;
  if (!linksAlive()) {
    killed = true;
    return Step::Over;
  }
  time = t;
  if (t + kTolerance < delay) return Step::Waiting;
  if (!begun) {
    begun = true;
    begin();
    if (onStart) onStart();
    // begin() or onStart may have killed the tween.
    if (done()) return Step::Over;
  }
  return Step::Running;
}

bool TweenCore::advanceTo(float t) {
  if (Step s = enter(t); s != Step::Running) return s == Step::Over;
  float local = t - delay;
  // A zero duration always ends here, so the division below never sees it.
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

}  // namespace engine
