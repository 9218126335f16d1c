#pragma once
// A press motion: the press half and the release half of a control's scale animation. Only x and
// y of the pressed-scale factors move the element; scales written keep z at 1.
#include <memory>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "tween/i_scheduler.h"

namespace Forgeline::UniUI {

class IMotion {
 public:
  virtual ~IMotion() = default;
  virtual engine::Vec3 PercentScaleDown() const = 0;
  virtual void MotionUp(engine::Vec3 defaultScale, engine::RectTransform* affectObject) = 0;
  virtual void MotionDown(engine::Vec3 defaultScale, engine::RectTransform* affectObject) = 0;
  // The clock the motion plays on (unscaled real time), made on first use.
  virtual UniTween::SchedulerPtr UnuseScaleScheduler() = 0;

  // The class name stored in authored data, and its parameters.
  virtual std::string_view ClassName() const = 0;
  virtual void visit(engine::FieldVisitor& v) = 0;
};

using MotionPtr = std::shared_ptr<IMotion>;

}  // namespace Forgeline::UniUI
