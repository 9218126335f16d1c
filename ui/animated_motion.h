#pragma once
// The six animated press motions. Each half (press, release) is a two-point play of the element's
// local scale on the motion's unscaled clock, from the current scale to its target, bound to the
// element (it ends when the element is destroyed). Starting a half ends the other one and any
// earlier run of itself, so quick presses always animate from the current scale.
//
// Styles: Normal shrinks on press and springs back on release; Pulse plays both halves in a row
// on press; Late plays the same pulse on release. A pulse's second half starts only from the
// completion of the first half that is still current: a superseded or orphaned press half never
// starts a release half.
#include <cstdint>
#include <memory>

#include "engine/core/animation_curve.h"
#include "engine/rx/disposable.h"
#include "tween/easing.h"
#include "ui/i_motion.h"

namespace Forgeline::UniUI {

class AnimatedMotion : public IMotion, public std::enable_shared_from_this<AnimatedMotion> {
 public:
  enum class Style { Normal, Pulse, Late };

  engine::Vec3 percentScaleDown;
  float durationDown = 0.1f;
  float durationUp = 0.1f;

  engine::Vec3 PercentScaleDown() const override { return percentScaleDown; }
  void MotionUp(engine::Vec3 defaultScale, engine::RectTransform* affectObject) override;
  void MotionDown(engine::Vec3 defaultScale, engine::RectTransform* affectObject) override;
  UniTween::SchedulerPtr UnuseScaleScheduler() override;

  // Whether a half is running (for inspection).
  bool DownRunning() const { return !_disposableDown.isDisposed(); }
  bool UpRunning() const { return !_disposableUp.isDisposed(); }

 protected:
  AnimatedMotion(Style style, engine::Vec3 percent) : percentScaleDown(percent), style_(style) {}
  virtual UniTween::TweenPtr DownLaw() const = 0;
  virtual UniTween::TweenPtr UpLaw() const = 0;
  void visitCommon(engine::FieldVisitor& v);

 private:
  void playDown(engine::Vec3 defaultScale, engine::RectTransform& element, bool thenUp);
  void playUp(engine::Vec3 defaultScale, engine::RectTransform& element);
  void pulse(engine::Vec3 defaultScale, engine::RectTransform* affectObject);

  Style style_;
  UniTween::SchedulerPtr _scheduler;
  Flowlet::Disposable _disposableDown;
  Flowlet::Disposable _disposableUp;
  std::uint64_t downGeneration_ = 0;
};

// Halves eased by `Easing::Interpolate` of their type over their duration.
class EaseMotion : public AnimatedMotion {
 public:
  UniTween::Easing::Type easeDown = UniTween::Easing::Type::OutQuad;
  UniTween::Easing::Type easeUp = UniTween::Easing::Type::OutQuad;
  void visit(engine::FieldVisitor& v) override;

 protected:
  using AnimatedMotion::AnimatedMotion;
  UniTween::TweenPtr DownLaw() const override { return UniTween::Easing::Interpolate(easeDown, durationDown); }
  UniTween::TweenPtr UpLaw() const override { return UniTween::Easing::Interpolate(easeUp, durationUp); }
};

// Halves following a curve of the elapsed fraction (0..1) over their duration; the default curves
// run linearly from 0 to 1.
class CurveMotion : public AnimatedMotion {
 public:
  engine::AnimationCurve curveDown = engine::AnimationCurve::linear(0, 0, 1, 1);
  engine::AnimationCurve curveUp = engine::AnimationCurve::linear(0, 0, 1, 1);
  void visit(engine::FieldVisitor& v) override;

 protected:
  using AnimatedMotion::AnimatedMotion;
  UniTween::TweenPtr DownLaw() const override;
  UniTween::TweenPtr UpLaw() const override;
};

}  // namespace Forgeline::UniUI

VG_ENUM_NAMES(Forgeline::UniTween::Easing::Type, {"InBack", 0}, {"OutBack", 1}, {"InOutBack", 2}, {"InBounce", 3},
              {"OutBounce", 4}, {"InOutBounce", 5}, {"InCirc", 6}, {"OutCirc", 7}, {"InOutCirc", 8}, {"InCubic", 9},
              {"OutCubic", 10}, {"InOutCubic", 11}, {"InElastic", 12}, {"OutElastic", 13}, {"InOutElastic", 14},
              {"InExpo", 15}, {"OutExpo", 16}, {"InOutExpo", 17}, {"Linear", 18}, {"InQuad", 19}, {"OutQuad", 20},
              {"InOutQuad", 21}, {"InQuart", 22}, {"OutQuart", 23}, {"InOutQuart", 24}, {"InQuint", 25},
              {"OutQuint", 26}, {"InOutQuint", 27}, {"InSine", 28}, {"OutSine", 29}, {"InOutSine", 30});
