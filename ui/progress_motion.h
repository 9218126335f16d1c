#pragma once
// How a progress bar animates one step: the lag of the delayed update and the law of the move,
// whose duration grows with the size of the step (ProgressHelper::CaculateDuration).
#include <memory>
#include <string_view>

#include "engine/core/animation_curve.h"
#include "engine/core/fields.h"
#include "tween/easing.h"
#include "tween/i_tween.h"

namespace Forgeline::UniUI {

class IMotionProgressBar {
 public:
  virtual ~IMotionProgressBar() = default;
  virtual float Delay() const = 0;  // milliseconds
  virtual float Duration() const = 0;
  virtual float OneUnitValue() const = 0;
  virtual float PercentDurationIncrease() const = 0;
  virtual UniTween::TweenPtr Tween(float step) const = 0;
  virtual std::string_view ClassName() const = 0;
  virtual void visit(engine::FieldVisitor& v) = 0;
};

using ProgressMotionPtr = std::shared_ptr<IMotionProgressBar>;

class ProgressHelper {
 public:
  // |step| / oneUnitValue units: up to one unit the base duration scales with it; past one unit
  // every unit adds percentIncrease percent. A unit size of 0 or less counts every step as one unit.
  static float CaculateDuration(float step, float oneUnitValue, float percentIncrease, float duration);
};

class ProgressMotionBase : public IMotionProgressBar {
 public:
  float delay = 150;
  float duration = 0.2f;
  float oneUnitValue = 10;
  float percentDurationIncrease = 20;

  float Delay() const override { return delay; }
  float Duration() const override { return duration; }
  float OneUnitValue() const override { return oneUnitValue; }
  float PercentDurationIncrease() const override { return percentDurationIncrease; }

 protected:
  float durationOf(float step) const {
    return ProgressHelper::CaculateDuration(step, oneUnitValue, percentDurationIncrease, duration);
  }
  void visitCommon(engine::FieldVisitor& v);
};

class ProgressEase final : public ProgressMotionBase {
 public:
  UniTween::Easing::Type ease = UniTween::Easing::Type::InQuad;
  UniTween::TweenPtr Tween(float step) const override { return UniTween::Easing::Interpolate(ease, durationOf(step)); }
  static constexpr std::string_view kClassName = "ProgressEase";
  std::string_view ClassName() const override { return kClassName; }
  void visit(engine::FieldVisitor& v) override;
};

// The default curve runs linearly from 0 to 1.
class ProgressCurve final : public ProgressMotionBase {
 public:
  engine::AnimationCurve curve = engine::AnimationCurve::linear(0, 0, 1, 1);
  UniTween::TweenPtr Tween(float step) const override;
  static constexpr std::string_view kClassName = "ProgressCurve";
  std::string_view ClassName() const override { return kClassName; }
  void visit(engine::FieldVisitor& v) override;
};

// Authored as {"class": "ProgressEase", "delay": 150, ...}.
void VisitProgressMotion(engine::FieldVisitor& v, std::string_view name, ProgressMotionPtr& slot);

}  // namespace Forgeline::UniUI
