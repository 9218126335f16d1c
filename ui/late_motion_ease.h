#pragma once
// Press does nothing; on release, eases to the pressed scale and, once there, back.
#include "ui/animated_motion.h"

namespace Forgeline::UniUI {

class LateMotionEase final : public EaseMotion {
 public:
  LateMotionEase() : EaseMotion(Style::Late, engine::Vec3{1.15f, 1.15f, 1}) {}
  static constexpr std::string_view kClassName = "LateMotionEase";
  std::string_view ClassName() const override { return kClassName; }
};

}  // namespace Forgeline::UniUI
