#pragma once
// Tweens of plain values: any property through a getter and a setter, a value handed to a
// callback, and a delayed call. Each dies with the object it names.
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/tweening/tween.h"
#include "engine/tweening/tween_runner.h"

namespace engine {

inline float mixValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 mixValue(Vec2 a, Vec2 b, float t) { return Vec2::lerpUnclamped(a, b, t); }
inline Vec3 mixValue(Vec3 a, Vec3 b, float t) { return Vec3::lerpUnclamped(a, b, t); }
inline Color mixValue(Color a, Color b, float t) {
  return {mixValue(a.r, b.r, t), mixValue(a.g, b.g, t), mixValue(a.b, b.b, t), mixValue(a.a, b.a, t)};
}

// Makes `core` target `object` (kill on target, dies with it).
void aimAt(TweenCore& core, const Object& object);

// From the getter's value when the tween starts to `to`, written through the setter.
template <class T>
Tween tweenValue(const Object& target, std::function<T()> get, std::function<void(const T&)> set, T to,
                 float duration) {
  auto core = std::make_shared<ValueTween<T>>();
  aimAt(*core, target);
  core->duration = duration < 0 ? 0 : duration;
  core->get = std::move(get);
  core->set = std::move(set);
  core->mix = [](const T& a, const T& b, float t) { return mixValue(a, b, t); };
  core->to = to;
  return TweenRunner::current().add(std::move(core));
}

// A float property of `owner` (or of anything that lives as long as it).
Tween floatTo(const Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration);
// A float from `from` to `to`, handed to `set` every step.
Tween valueTo(const Object& owner, float from, float to, float duration, std::function<void(float)> set);
// Calls `call` after `seconds` (on the tween's clock), unless `owner` is gone by then.
Tween delayedCall(const Object& owner, float seconds, std::function<void()> call);

}  // namespace engine
