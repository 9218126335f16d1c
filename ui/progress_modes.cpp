/*
 * Animates progress bars with one shared sequence and three interchangeable ways to read and write
 * the drawn value. Initialized sets the start state and subscribes to the step stream; each step
 * ends in Move, which tweens from the drawn value to the mode's target and writes the result to
 * the bar. Current lives in the IProgress and is shared: the foreground Do channel and the delayed
 * Did channel both add to it.
 */
#include "ui/progress_modes.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/rx/dispose_with.h"
#include "engine/rx/operators/throttle.h"
#include "engine/ui/image.h"
#include "foundation/tense_observable_extensions.h"
#include "tween/graphic_sink_extensions.h"
#include "tween/transform_sink_extensions.h"
#include "tween/tweener.h"

namespace Forgeline::UniUI {

using UniTween::ImageFillAmountExtensions;
using UniTween::TransformLocalPositionExtensions;
using UniTween::TransformLocalScaleExtensions;

namespace {
// The delay is stored in milliseconds, while throttle is given seconds.
float lagSeconds(const IMotionProgressBar& m) { return m.Delay() / 1000.f; }
}  // namespace

void ProgressModeBase::Move(IProgress& progress, const engine::Ref<engine::RectTransform>& barRef,
                            const IMotionProgressBar& motion, float step, Flowlet::Disposable& running) {
  engine::RectTransform* bar = barRef.get();
  if (!bar) return;
  // A Max of 0 counts as empty instead of dividing by zero; Current 30 with Max 120 gives 0.25.
  const float fraction = progress.Max() != 0 ? progress.Current() / progress.Max() : 0.f;
  // The start value is read now, while the bar stands where the previous move has brought it, so
  // an interrupted move continues without a jump.
  auto play = UniTween::Tweener::Play(Drawn(progress, *bar), Target(progress, fraction), motion.Tween(step));
  // The old move has to stop before the new one is subscribed, or both would write to the same
  // bar.
  std::exchange(running, Flowlet::Disposable()).dispose();
  running = Flowlet::disposeWith(Write(progress, *bar, play), *bar);
}

// The caller owns the returned channels. Their callbacks hold plain pointers to this mode as well
// as to the bar, so they must be disposed before either is destroyed.
std::array<Flowlet::Disposable, 4> ProgressModeBase::Initialized(IProgress& progress) {
  engine::RectTransform* fg = progress.ForegroundBar();
  if (!fg) return {};
  engine::RectTransform* delayed = progress.DelayedBar();
  SetStart(progress, *fg, true);
  if (delayed) SetStart(progress, *delayed, false);
  // Directions that start full keep the Current they came with.
  if (StartsEmpty(progress.Direction())) progress.Current(progress.Min());

  auto steps = progress.Progress().AsObservable();
  IProgress* p = &progress;  // the bar disposes these channels before it goes
  engine::Ref<engine::RectTransform> fgRef(fg), delayedRef(delayed);
  // Shared by both foreground channels, so a step on either one replaces a move the other started.
  auto fgRunning = std::make_shared<Flowlet::Disposable>();
  const IMotionProgressBar* fgMotion = progress.MotionForegroundBar();
  std::array<Flowlet::Disposable, 4> subs;
  // The start state is already set here, so bars without a foreground motion show it but get no
  // channels.
  if (!fgMotion) return subs;
  // Leaves Current alone and moves to whatever it holds once the lag is over. The lag is read
  // once, here, while the motion is looked up again for each step, so a later change of the delay
  // does not reach this channel.
  subs[0] = (ExtraFlowlet::WhenDid(steps) | Flowlet::throttle(lagSeconds(*fgMotion)))
                .subscribe([this, p, fgRef, fgRunning](float step) {
                  Move(*p, fgRef, *p->MotionForegroundBar(), step, *fgRunning);
                });
  subs[1] = ExtraFlowlet::WhenDo(steps).subscribe([this, p, fgRef, fgRunning](float step) {
    // Current must change first, because Move takes its target from it: at 20 of 100, a step of 30
    // aims at fraction 0.5.
    p->Current(p->Current() + step);
    Move(*p, fgRef, *p->MotionForegroundBar(), step, *fgRunning);
  });
  if (!delayed) return subs;
  const IMotionProgressBar* delayedMotion = progress.MotionDelayedBar();
  if (!delayedMotion) {
    engine::log::warn("progress bar '{}': a delayed bar without hasDelayBar has no motion; it stays as it starts",
                      fg->gameObject().name());
    return subs;
  }
  auto delayedRunning = std::make_shared<Flowlet::Disposable>();
  // Mirrors the foreground: the delayed bar follows Do late and Did at once. Do goes to index 3
  // and Did to index 2, to keep the order the interface promises.
  subs[3] = (ExtraFlowlet::WhenDo(steps) | Flowlet::throttle(lagSeconds(*delayedMotion)))
                .subscribe([this, p, delayedRef, delayedRunning](float step) {
                  Move(*p, delayedRef, *p->MotionDelayedBar(), step, *delayedRunning);
                });
  subs[2] = ExtraFlowlet::WhenDid(steps).subscribe([this, p, delayedRef, delayedRunning](float step) {
    p->Current(p->Current() + step);
    Move(*p, delayedRef, *p->MotionDelayedBar(), step, *delayedRunning);
  });
  return subs;
}

// ---- Scale.
void ProgressScale::SetStart(IProgress& progress, engine::RectTransform& bar, bool) {
  // A pivot on the left or lower edge holds that edge still while the scale changes. The two
  // directions of an axis share a pivot and differ only in starting empty or full.
  switch (progress.Direction()) {
    case BarDirections::LeftToRight:
      bar.setPivot({0, 0.5f});
      bar.transform().setLocalScale({0, 1, 1});
      break;
    case BarDirections::RightToLeft:
      bar.setPivot({0, 0.5f});
      bar.transform().setLocalScale({1, 1, 1});
      break;
    case BarDirections::UpToDown:
      bar.setPivot({0.5f, 0});
      bar.transform().setLocalScale({1, 1, 1});
      break;
    case BarDirections::DownToUp:
      bar.setPivot({0.5f, 0});
      bar.transform().setLocalScale({1, 0, 1});
      break;
  }
}

// Has to use the same axis and unit as Target and Write, since Move tweens from this value to the
// target.
float ProgressScale::Drawn(IProgress& progress, engine::RectTransform& bar) {
  const engine::Vec3 s = bar.transform().localScale();
  return IsHorizontal(progress.Direction()) ? s.x : s.y;
}

Flowlet::Disposable ProgressScale::Write(IProgress& progress, engine::RectTransform& bar,
                                         const Flowlet::Observable<float>& values) {
  if (IsHorizontal(progress.Direction()))
    return TransformLocalScaleExtensions::SubscribeToLocalScaleX(values, bar.transform());
  return TransformLocalScaleExtensions::SubscribeToLocalScaleY(values, bar.transform());
}

// ---- Fill amount.
void ProgressFillAmount::SetStart(IProgress& progress, engine::RectTransform& bar, bool) {
  bar.transform().setLocalScale({1, 1, 1});
  bar.setPivot({0.5f, 0.5f});
  // Direction decides only the starting fill here; the way the image fills is not set by this
  // mode.
  if (auto* image = bar.gameObject().getComponent<engine::Image>())
    image->setFillAmount(StartsEmpty(progress.Direction()) ? 0.f : 1.f);
  else
    engine::log::warn("progress bar '{}': the fill-amount mode needs an image on the bar", bar.gameObject().name());
}

float ProgressFillAmount::Drawn(IProgress&, engine::RectTransform& bar) {
  auto* image = bar.gameObject().getComponent<engine::Image>();
  return image ? image->getFillAmount() : 0.f;
}

Flowlet::Disposable ProgressFillAmount::Write(IProgress&, engine::RectTransform& bar,
                                              const Flowlet::Observable<float>& values) {
  auto* image = bar.gameObject().getComponent<engine::Image>();
  // Without an image the empty handle means the step draws nothing.
  if (!image) return {};
  return ImageFillAmountExtensions::SubscribeToFillAmount(values, *image);
}

// ---- Position.
void ProgressPosition::SetStart(IProgress& progress, engine::RectTransform& bar, bool) {
  bar.transform().setLocalScale({1, 1, 1});
  bar.setPivot({0.5f, 0.5f});
  // Needs no null check, because Initialized returns before SetStart when there is no foreground
  // bar.
  const engine::Vec2 size = progress.ForegroundBar()->size();
  engine::Vec3 p{0, 0, 0};
  // A bar 200 wide starts at x = -200, the same offset Target gives for fraction 0; directions
  // that start full stay at 0.
  if (progress.Direction() == BarDirections::LeftToRight) p = {-size.x, 0, 0};
  if (progress.Direction() == BarDirections::DownToUp) p = {0, -size.y, 0};
  bar.transform().setLocalPosition(p);
}

float ProgressPosition::Drawn(IProgress& progress, engine::RectTransform& bar) {
  const engine::Vec3 p = bar.transform().localPosition();
  return IsHorizontal(progress.Direction()) ? p.x : p.y;
}

float ProgressPosition::Target(IProgress& progress, float fraction) {
  const engine::Vec2 size = progress.ForegroundBar() ? progress.ForegroundBar()->size() : engine::Vec2{};
  const float length = IsHorizontal(progress.Direction()) ? size.x : size.y;
  // With length 200, fraction 0 gives -200, 0.25 gives -150 and 1 gives 0.
  return fraction * length - length;
}

Flowlet::Disposable ProgressPosition::Write(IProgress& progress, engine::RectTransform& bar,
                                            const Flowlet::Observable<float>& values) {
  if (IsHorizontal(progress.Direction()))
    return TransformLocalPositionExtensions::SubscribeToLocalPositionX(values, bar.transform());
  return TransformLocalPositionExtensions::SubscribeToLocalPositionY(values, bar.transform());
}

std::unique_ptr<IProgressMode> MakeProgressMode(ProgressMode mode) {
  switch (mode) {
    case ProgressMode::LocalScale: return std::make_unique<ProgressScale>();
    case ProgressMode::FillAmount: return std::make_unique<ProgressFillAmount>();
    case ProgressMode::Position: return std::make_unique<ProgressPosition>();
  }
  // Reached only by a number outside the enumerators, so the caller has to expect null.
  return nullptr;
}

}  // namespace Forgeline::UniUI
