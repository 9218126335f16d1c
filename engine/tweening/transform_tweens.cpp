/*
 * Moves, scales, punches and turns a Transform over time. Whole vectors go through place() and
 * single coordinates through axis(), both built on tweenValue. Punches and rotations use their own
 * cores, since one returns to its starting scale and the other turns the shortest way. Those two
 * are set up by hand, and the core goes to the runner last because its pointer is moved away; a
 * negative duration becomes zero.
 */
#include "engine/tweening/transform_tweens.h"

#include "engine/core/game_object.h"
#include "engine/tweening/value_tweens.h"

namespace engine {
namespace {

// Swings the scale around the base read at the first step: base 1, punch 0.2 and shape -0.5 give
// 0.9.
class PunchTween final : public TweenCore {
 public:
  Transform* t = nullptr;
  Vec3 punch, base;
  int vibrato = 10;
  float elasticity = 1;

 protected:
  void begin() override { base = t->localScale(); }
  // The ease shapes time; the punch's own shape gives the swing.
  void apply(float p) override { t->setLocalScale(base + punch * punchShape(p, vibrato, elasticity)); }
  void applyEnd() override { t->setLocalScale(base); }
};

// Adds a signed turn to the starting angle instead of blending two absolute angles, which could go
// the long way round.
class RotateTween final : public TweenCore {
 public:
  Transform* t = nullptr;
  float from = 0, to = 0, delta = 0;

 protected:
  void begin() override {
    from = t->localRotation();
    delta = deltaAngle(from, to);
  }
  void apply(float p) override { t->setLocalRotation(from + delta * p); }
  // From 350 to 10 the steps head toward 370, so the end writes the requested angle itself.
  void applyEnd() override { t->setLocalRotation(to); }
};

// The lambdas keep a reference to the Transform, so the tween is tied to its game object. They
// call through member pointers, which lets one helper serve position and scale alike.
template <class T>
Tween place(Transform& t, T (Transform::*get)() const, void (Transform::*set)(T), T to, float duration) {
  return tweenValue<T>(
      t.gameObject(), [&t, get] { return (t.*get)(); }, [&t, set](const T& v) { (t.*set)(v); }, to, duration);
}

// One coordinate of a vector property; the others are read again every step, so another tween
// can drive them at the same time (a move in x beside a move in y).
Tween axis(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), float Vec3::*coord, float to,
           float duration) {
  // The coordinate is tweened as a plain float, so its start value is read from that coordinate
  // alone.
  return tweenValue<float>(
      t.gameObject(), [&t, get, coord] { return (t.*get)().*coord; },
      [&t, get, set, coord](const float& v) {
        Vec3 p = (t.*get)();
        p.*coord = v;
        (t.*set)(p);
      },
      to, duration);
}

}  // namespace

Tween moveTo(Transform& t, Vec3 world, float duration) {
  return place<Vec3>(t, &Transform::position, &Transform::setPosition, world, duration);
}
Tween moveXTo(Transform& t, float worldX, float duration) {
  return axis(t, &Transform::position, &Transform::setPosition, &Vec3::x, worldX, duration);
}
Tween localMoveTo(Transform& t, Vec3 local, float duration) {
  return place<Vec3>(t, &Transform::localPosition, &Transform::setLocalPosition, local, duration);
}
Tween localMoveXTo(Transform& t, float x, float duration) {
  return axis(t, &Transform::localPosition, &Transform::setLocalPosition, &Vec3::x, x, duration);
}
Tween localMoveYTo(Transform& t, float y, float duration) {
  return axis(t, &Transform::localPosition, &Transform::setLocalPosition, &Vec3::y, y, duration);
}
Tween scaleTo(Transform& t, Vec3 scale, float duration) {
  return place<Vec3>(t, &Transform::localScale, &Transform::setLocalScale, scale, duration);
}
Tween scaleTo(Transform& t, float uniform, float duration) { return scaleTo(t, Vec3{uniform, uniform, uniform}, duration); }

Tween punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  // The old punch has to put its base back before the new one reads the scale; otherwise a punch
  // begun mid-swing at 1.2 would take 1.2 as the resting size. Only punches on this same Transform
  // match, so a running scaleTo() is not ended here.
  TweenRunner::current().killWhere(
      [&t](const TweenCore& c) {
        auto* p = dynamic_cast<const PunchTween*>(&c);
        return p && p->t == &t;
      },
      true);
  auto core = std::make_shared<PunchTween>();
  aimAt(*core, t.gameObject());
  core->duration = duration < 0 ? 0 : duration;
  core->ease = Ease::Linear;  // the shape decays by itself; setEase can still bend its time
  core->t = &t;
  core->punch = punch;
  core->vibrato = vibrato;
  core->elasticity = elasticity;
  return TweenRunner::current().add(std::move(core));
}

Tween localRotateTo(Transform& t, float degrees, float duration) {
  auto core = std::make_shared<RotateTween>();
  aimAt(*core, t.gameObject());
  core->duration = duration < 0 ? 0 : duration;
  core->t = &t;
  core->to = degrees;
  return TweenRunner::current().add(std::move(core));
}

}  // namespace engine
