#pragma once
// Sets the pressed scale at once on press and the rest scale at once on release.
#include "ui/i_motion.h"

namespace Forgeline::UniUI {

class MotionImmediate final : public IMotion {
 public:
  engine::Vec3 percentScaleDown{0.95f, 0.95f, 1};

  engine::Vec3 PercentScaleDown() const override { return percentScaleDown; }
  void MotionUp(engine::Vec3 defaultScale, engine::RectTransform* affectObject) override;
  void MotionDown(engine::Vec3 defaultScale, engine::RectTransform* affectObject) override;
  // Stored for the interface; no clock is used.
  UniTween::SchedulerPtr UnuseScaleScheduler() override { return scheduler_; }
  void SetUnuseScaleScheduler(UniTween::SchedulerPtr s) { scheduler_ = std::move(s); }

  static constexpr std::string_view kClassName = "MotionImmediate";
  std::string_view ClassName() const override { return kClassName; }
  void visit(engine::FieldVisitor& v) override;

 private:
  UniTween::SchedulerPtr scheduler_;
};

// (s.x · p.x, s.y · p.y, 1).
engine::Vec3 PressedScale(engine::Vec3 defaultScale, engine::Vec3 percentScaleDown);

}  // namespace Forgeline::UniUI
