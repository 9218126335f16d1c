#pragma once
// Eases to the pressed scale on press and back on release.
#include "ui/animated_motion.h"

namespace Forgeline::UniUI {

class MotionEase final : public EaseMotion {
 public:
  MotionEase() : EaseMotion(Style::Normal, engine::Vec3{0.92f, 0.92f, 1}) {}
  static constexpr std::string_view kClassName = "MotionEase";
  std::string_view ClassName() const override { return kClassName; }
};

}  // namespace Forgeline::UniUI
