#pragma once
// The three ways a progress bar is drawn: by the bar's local scale along its axis, by the fill
// amount of the bar's image, or by sliding the bar along its axis (full at offset 0, empty one bar
// length to the left or below). Each sets the start state of the bars and subscribes the bar's
// channels on its progress stream:
//   a. steps on Did, after the foreground lag: move the foreground bar;
//   b. steps on Do: Current += step, move the foreground bar;
//   c. with a delayed bar, steps on Do after the delayed lag: move the delayed bar;
//   d. with a delayed bar, steps on Did: Current += step, move the delayed bar.
// A move plays from the bar's drawn value to Current / Max on the default clock and replaces the
// bar's running move, so a newer step is never overwritten by an older, longer one.
#include <array>
#include <memory>
#include <string_view>

#include "engine/rx/disposable.h"
#include "ui/i_progress.h"

namespace Forgeline::UniUI {

class IProgressMode {
 public:
  virtual ~IProgressMode() = default;
  // Foreground on Did, foreground on Do, delayed on Did, delayed on Do (each may be empty).
  virtual std::array<Flowlet::Disposable, 4> Initialized(IProgress& progress) = 0;
  virtual ProgressMode Kind() const = 0;
};

class ProgressModeBase : public IProgressMode {
 public:
  std::array<Flowlet::Disposable, 4> Initialized(IProgress& progress) override;

 protected:
  virtual void SetStart(IProgress& progress, engine::RectTransform& bar, bool foreground) = 0;
  virtual float Drawn(IProgress& progress, engine::RectTransform& bar) = 0;
  virtual float Target(IProgress& progress, float fraction) = 0;
  virtual Flowlet::Disposable Write(IProgress& progress, engine::RectTransform& bar,
                                    const Flowlet::Observable<float>& values) = 0;

 private:
  void Move(IProgress& progress, const engine::Ref<engine::RectTransform>& bar, const IMotionProgressBar& motion,
            float step, Flowlet::Disposable& running);
};

class ProgressScale final : public ProgressModeBase {
 public:
  ProgressMode Kind() const override { return ProgressMode::LocalScale; }

 protected:
  void SetStart(IProgress& progress, engine::RectTransform& bar, bool foreground) override;
  float Drawn(IProgress& progress, engine::RectTransform& bar) override;
  float Target(IProgress&, float fraction) override { return fraction; }
  Flowlet::Disposable Write(IProgress& progress, engine::RectTransform& bar,
                            const Flowlet::Observable<float>& values) override;
};

// Each bar object carries the UI image whose fill it sets.
class ProgressFillAmount final : public ProgressModeBase {
 public:
  ProgressMode Kind() const override { return ProgressMode::FillAmount; }

 protected:
  void SetStart(IProgress& progress, engine::RectTransform& bar, bool foreground) override;
  float Drawn(IProgress& progress, engine::RectTransform& bar) override;
  float Target(IProgress&, float fraction) override { return fraction; }
  Flowlet::Disposable Write(IProgress& progress, engine::RectTransform& bar,
                            const Flowlet::Observable<float>& values) override;
};

// Both bars slide by the foreground bar's width or height.
class ProgressPosition final : public ProgressModeBase {
 public:
  ProgressMode Kind() const override { return ProgressMode::Position; }

 protected:
  void SetStart(IProgress& progress, engine::RectTransform& bar, bool foreground) override;
  float Drawn(IProgress& progress, engine::RectTransform& bar) override;
  float Target(IProgress& progress, float fraction) override;
  Flowlet::Disposable Write(IProgress& progress, engine::RectTransform& bar,
                            const Flowlet::Observable<float>& values) override;
};

std::unique_ptr<IProgressMode> MakeProgressMode(ProgressMode mode);

}  // namespace Forgeline::UniUI
