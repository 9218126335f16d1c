/*
 * Works out how long a progress bar's move lasts for a given step, and loads or saves the motion
 * objects holding the settings. VisitProgressMotion selects the object by class name first, then
 * lets it visit the common fields and its own ease or curve.
 */
#include "ui/progress_motion.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "tween/tween_motion.h"
#include "ui/animated_motion.h"  // the authoring names of Easing::Type

namespace Forgeline::UniUI {

float ProgressHelper::CaculateDuration(float step, float oneUnitValue, float percentIncrease, float duration) {
  // The sign of the step does not matter. A oneUnitValue of 0 or less treats any step as one unit,
  // which yields the plain duration.
  const float a = oneUnitValue > 0 ? std::fabs(step) / oneUnitValue : 1.f;
  // Steps up to one unit take a proportional share of the duration; larger ones take longer than
  // the full duration. With oneUnitValue 10, percentIncrease 20 and duration 0.5, a step of 5
  // lasts 0.25, and a step of 30 has factor 3 * 20 / 100 + 1 = 1.6 and lasts 0.8.
  const float factor = a > 1 ? a * percentIncrease / 100 + 1 : a;
  return factor * duration;
}

void ProgressMotionBase::visitCommon(engine::FieldVisitor& v) {
  engine::field(v, "delay", delay);
  engine::field(v, "duration", duration);
  engine::field(v, "oneUnitValue", oneUnitValue);
  engine::field(v, "percentDurationIncrease", percentDurationIncrease);
}

void ProgressEase::visit(engine::FieldVisitor& v) {
  visitCommon(v);
  engine::field(v, "ease", ease);
}

UniTween::TweenPtr ProgressCurve::Tween(float step) const { return UniTween::TweenMotion::From(curve, durationOf(step)); }

void ProgressCurve::visit(engine::FieldVisitor& v) {
  visitCommon(v);
  engine::field(v, "curve", curve);
}

void VisitProgressMotion(engine::FieldVisitor& v, std::string_view name, ProgressMotionPtr& slot) {
  if (!v.beginRecord(name)) return;
  std::string className = slot ? std::string(slot->ClassName()) : std::string();
  engine::field(v, "class", className);
  if (!v.reading() && (!slot || slot->ClassName() != className)) {
    if (className == ProgressEase::kClassName)
      slot = std::make_shared<ProgressEase>();
    else if (className == ProgressCurve::kClassName)
      slot = std::make_shared<ProgressCurve>();
    else {
      if (!className.empty())
        engine::log::warn("progress motion '{}': unknown class '{}', the default is used", name, className);
      // An empty name clears the slot without a warning, and the parameters are then skipped.
      slot.reset();
    }
  }
  if (slot) slot->visit(v);
  v.endRecord();
}

}  // namespace Forgeline::UniUI
