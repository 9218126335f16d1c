#pragma once
// A bar between a minimum and a maximum that animates every change. Steps travel on a tense
// stream: Do moves the foreground bar now, Did the delayed bar now; the other bar follows after
// its motion's lag. With a delayed bar and hasDelayBar, increases go on Did (the delayed bar leads
// and the foreground follows); decreases always go on Do (the foreground drops and the delayed bar
// keeps the lost part visible for a moment).
//
//   bar.Initialized(0, 1);
//   bar.Current(saved);  foreground image fill = saved;
//   bar.IncreaseGuard(gain);
#include <array>
#include <memory>

#include "engine/core/registry.h"
#include "engine/rx/disposable.h"
#include "engine/ui/label.h"
#include "ui/i_progress.h"
#include "ui/progress_modes.h"

namespace Forgeline::UniUI {

class UniProgressBar : public engine::Component, public IProgress {
  VG_COMPONENT(UniProgressBar)
 public:
  UniProgressBar();
  ~UniProgressBar() override;

  float current = 0;
  float max = 0;
  BarDirections direction = BarDirections::LeftToRight;
  ProgressMode mode = ProgressMode::LocalScale;
  engine::Ref<engine::RectTransform> foregroundBar;
  engine::Ref<engine::RectTransform> delayedBar;
  bool curveForegroundBar = false;
  bool curveDelayBar = false;
  bool hasDelayBar = false;

  // Builds the bar once; later calls do nothing until a reset.
  void Initialized(float min, float max);
  void ResetProgress();
  void ResetProgress(float min, float max);
  void Increase(float value);
  // Capped at the maximum; nothing when no room is left.
  void IncreaseGuard(float value);
  void Decrease(float value);
  // Capped at the minimum; nothing when nothing is left.
  void DecreaseGuard(float value);

  // IProgress
  ExtraFlowlet::TenseSubject<float>& Progress() override { return *Progress_; }
  float Current() const override { return current; }
  void Current(float value) override { current = value; }
  float Min() const override { return Min_; }
  float Max() const override { return max; }
  BarDirections Direction() const override { return direction; }
  engine::RectTransform* ForegroundBar() const override { return foregroundBar.get(); }
  void ForegroundBar(engine::RectTransform* bar) override { foregroundBar = engine::Ref<engine::RectTransform>(bar); }
  engine::RectTransform* DelayedBar() const override { return delayedBar.get(); }
  void DelayedBar(engine::RectTransform* bar) override { delayedBar = engine::Ref<engine::RectTransform>(bar); }
  IMotionProgressBar* MotionForegroundBar() const override { return _foregroundMotion.get(); }
  IMotionProgressBar* MotionDelayedBar() const override { return _delaybarMotion.get(); }
  void Min(float v) { Min_ = v; }
  void Max(float v) { max = v; }
  ProgressMotionPtr& ForegroundMotionSlot() { return _foregroundMotion; }
  ProgressMotionPtr& DelayedMotionSlot() { return _delaybarMotion; }
  bool IsInitialized() const { return _isInitialized; }

  void visit(engine::FieldVisitor& v) override;
  void onDestroy() override;

 private:
  // Increases lead on the delayed bar only when there is one to lead.
  bool LeadsWithDelayedBar() const { return hasDelayBar && delayedBar; }
  void EndChannels();

  ProgressMotionPtr _foregroundMotion, _delaybarMotion;
  std::unique_ptr<IProgressMode> _progressMode;
  std::shared_ptr<ExtraFlowlet::TenseSubject<float>> Progress_;
  float Min_ = 0;
  bool _isInitialized = false;
  Flowlet::Disposable _foregroundDid, _foregroundDo, _delayedDid, _delayedDo;
};

class UniProgressBarTMP : public UniProgressBar {
  VG_COMPONENT(UniProgressBarTMP)
 public:
  engine::Ref<engine::Label> text;
  engine::Label* Text() const { return text.get(); }
  void Text(engine::Label* label) { text = engine::Ref<engine::Label>(label); }
  void visit(engine::FieldVisitor& v) override;
};

}  // namespace Forgeline::UniUI
