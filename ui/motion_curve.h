#pragma once
// Follows its curves to the pressed scale on press and back on release.
#include "ui/animated_motion.h"

namespace Forgeline::UniUI {

class MotionCurve final : public CurveMotion {
 public:
  MotionCurve() : CurveMotion(Style::Normal, engine::Vec3{0.92f, 0.92f, 1}) {}
  static constexpr std::string_view kClassName = "MotionCurve";
  std::string_view ClassName() const override { return kClassName; }
};

}  // namespace Forgeline::UniUI
