#pragma once
// On press, follows its curves to the pressed scale and back; release does nothing.
#include "ui/animated_motion.h"

namespace Forgeline::UniUI {

class UniformMotionCurve final : public CurveMotion {
 public:
  UniformMotionCurve() : CurveMotion(Style::Pulse, engine::Vec3{1.15f, 1.15f, 1.15f}) {}
  static constexpr std::string_view kClassName = "UniformMotionCurve";
  std::string_view ClassName() const override { return kClassName; }
};

}  // namespace Forgeline::UniUI
