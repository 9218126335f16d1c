#pragma once
// What the drawing modes of a progress bar read and change.
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tense_subject.h"
#include "ui/progress_motion.h"

namespace Forgeline::UniUI {

// How the bar is drawn.
enum class ProgressMode : int { LocalScale = 0, FillAmount = 1, Position = 2 };
// The axis and the start state: LeftToRight and DownToUp start empty, the others full.
enum class BarDirections : int { LeftToRight = 0, RightToLeft = 1, UpToDown = 2, DownToUp = 3 };

inline bool IsHorizontal(BarDirections d) { return d == BarDirections::LeftToRight || d == BarDirections::RightToLeft; }
inline bool StartsEmpty(BarDirections d) { return d == BarDirections::LeftToRight || d == BarDirections::DownToUp; }

class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual ExtraFlowlet::TenseSubject<float>& Progress() = 0;
  virtual float Current() const = 0;
  virtual void Current(float value) = 0;
  virtual float Min() const = 0;
  virtual float Max() const = 0;
  virtual BarDirections Direction() const = 0;
  virtual engine::RectTransform* ForegroundBar() const = 0;
  virtual void ForegroundBar(engine::RectTransform* bar) = 0;
  virtual engine::RectTransform* DelayedBar() const = 0;
  virtual void DelayedBar(engine::RectTransform* bar) = 0;
  virtual IMotionProgressBar* MotionForegroundBar() const = 0;
  virtual IMotionProgressBar* MotionDelayedBar() const = 0;
};

}  // namespace Forgeline::UniUI

VG_ENUM_NAMES(Forgeline::UniUI::ProgressMode, {"LocalScale", 0}, {"FillAmount", 1}, {"Position", 2});
VG_ENUM_NAMES(Forgeline::UniUI::BarDirections, {"LeftToRight", 0}, {"RightToLeft", 1}, {"UpToDown", 2},
              {"DownToUp", 3});
