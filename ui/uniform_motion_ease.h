#pragma once
// On press, eases to the pressed scale and, once there, back; release does nothing.
#include "ui/animated_motion.h"

namespace Forgeline::UniUI {

class UniformMotionEase final : public EaseMotion {
 public:
  UniformMotionEase() : EaseMotion(Style::Pulse, engine::Vec3{1.15f, 1.15f, 1}) {}
  static constexpr std::string_view kClassName = "UniformMotionEase";
  std::string_view ClassName() const override { return kClassName; }
};

}  // namespace Forgeline::UniUI
