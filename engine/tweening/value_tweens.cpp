/*
 * Builds tweens that drive a value through callbacks, or make one call after a wait. The public
 * builders reject empty callbacks first, then fill a core, aim it at its owner and hand it to the
 * current engine's TweenRunner; floatTo() does so through tweenValue().
 */
#include "engine/tweening/value_tweens.h"

#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"

namespace engine {

// For a component, targetOwner is its game object, so a kill on either one finds the tween. For
// other objects both ids are the same.
void aimAt(TweenCore& core, const Object& object) {
  core.target = object.id();
  core.link(object);
  if (auto* c = dynamic_cast<const Component*>(&object))
    core.targetOwner = c->gameObject().id();
  else
    core.targetOwner = object.id();
}

Tween floatTo(const Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration) {
  if (!get || !set) throw ArgumentNullError("A float tween needs a getter and a setter.", get ? "set" : "get");
  return tweenValue<float>(owner, std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration);
}

Tween valueTo(const Object& owner, float from, float to, float duration, std::function<void(float)> set) {
  if (!set) throw ArgumentNullError("A value tween needs a setter.", "set");
  auto core = std::make_shared<ValueTween<float>>();
  aimAt(*core, owner);
  core->duration = duration < 0 ? 0 : duration;
  core->set = [set = std::move(set)](const float& v) { set(v); };
  core->mix = [](const float& a, const float& b, float t) { return mixValue(a, b, t); };
  core->from = from;
  // The start value is given by the caller, so no getter is set and the core must not try to read
  // one.
  core->fixedFrom = true;
  core->to = to;
  return TweenRunner::current().add(std::move(core));
}

namespace {
// The call is its end "value", so onComplete stays free for the caller.
class DelayedCall final : public TweenCore {
 public:
  std::function<void()> call;

 protected:
  void applyEnd() override { call(); }
};
}  // namespace

Tween delayedCall(const Object& owner, float seconds, std::function<void()> call) {
  if (!call) throw ArgumentNullError("A delayed call needs something to call.", "call");
  auto core = std::make_shared<DelayedCall>();
  aimAt(*core, owner);
  // A negative wait counts as 0. Even then the call is not made here, since the runner skips a
  // tween during the frame that created it.
  core->duration = seconds < 0 ? 0 : seconds;
  core->ease = Ease::Linear;
  core->call = std::move(call);
  return TweenRunner::current().add(std::move(core));
}

}  // namespace engine
