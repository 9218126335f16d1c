#pragma once
// Press does nothing; on release, follows its curves to the pressed scale and back.
#include "ui/animated_motion.h"

namespace Forgeline::UniUI {

class LateMotionCurve final : public CurveMotion {
 public:
  LateMotionCurve() : CurveMotion(Style::Late, engine::Vec3{1.15f, 1.15f, 1}) {}
  static constexpr std::string_view kClassName = "LateMotionCurve";
  std::string_view ClassName() const override { return kClassName; }
};

}  // namespace Forgeline::UniUI
