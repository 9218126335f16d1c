/*
 * Plays a press as two scale animations, a shrink and a return, on an unscaled clock. MotionDown
 * and MotionUp pick by style what to run; playDown and playUp end earlier runs, ask the subclass
 * for its law and keep the new subscription in a slot. In a pulse the shrink's completion starts
 * the return, guarded by a generation count.
 */
#include "ui/animated_motion.h"

#include "engine/rx/dispose_with.h"
#include "tween/transform_sink_extensions.h"
#include "tween/tween_motion.h"
#include "tween/tweener.h"
#include "tween/unscaled_time_scheduler.h"
#include "ui/motion_immediate.h"

namespace Forgeline::UniUI {

using UniTween::TransformLocalScaleExtensions;
using UniTween::Tweener;

// The clock is made on first use and kept, so both halves read the same one.
UniTween::SchedulerPtr AnimatedMotion::UnuseScaleScheduler() {
  if (!_scheduler) _scheduler = std::make_shared<UniTween::UnscaledTimeScheduler>();
  return _scheduler;
}

namespace {
// The slot is emptied before the old handle is disposed, so code reached from dispose() already
// finds it vacant.
void end(Flowlet::Disposable& slot) { std::exchange(slot, Flowlet::Disposable()).dispose(); }
}  // namespace

void AnimatedMotion::playDown(engine::Vec3 defaultScale, engine::RectTransform& element, bool thenUp) {
  end(_disposableUp);
  auto law = DownLaw();
  end(_disposableDown);
  // A disposed play may still complete at its next step, so the count marks older presses as
  // stale: once run 2 replaces run 1, run 1's callback holds 1, finds 2 and returns.
  const auto generation = ++downGeneration_;
  auto& t = element.transform();
  auto play = Tweener::Play(t.localScale(), PressedScale(defaultScale, percentScaleDown), law, UnuseScaleScheduler());
  if (!thenUp) {
    _disposableDown = Flowlet::disposeWith(TransformLocalScaleExtensions::SubscribeToLocalScale(play, t), element);
    return;
  }
  // The completion runs only while the element lives (the sink's rule) and the motion too; the
  // generation tells whether this press half is still the current one.
  auto then = [self = weak_from_this(), generation, defaultScale](engine::Transform& done) {
    // The lock also yields null when no shared_ptr owns the motion, and then a pulse stops after
    // its press half.
    auto motion = self.lock();
    if (!motion || generation != motion->downGeneration_) return;
    if (auto* rt = engine::RectTransform::of(done.gameObject())) motion->playUp(defaultScale, *rt);
  };
  _disposableDown =
      Flowlet::disposeWith(TransformLocalScaleExtensions::SubscribeToLocalScale(play, t, std::move(then)), element);
}

void AnimatedMotion::playUp(engine::Vec3 defaultScale, engine::RectTransform& element) {
  // In the other styles this is reached only from the press half's own completion, so that half
  // has already run out.
  if (style_ == Style::Normal) end(_disposableDown);
  auto law = UpLaw();
  end(_disposableUp);
  auto& t = element.transform();
  auto play = Tweener::Play(t.localScale(), defaultScale, law, UnuseScaleScheduler());
  _disposableUp = Flowlet::disposeWith(TransformLocalScaleExtensions::SubscribeToLocalScale(play, t), element);
}

void AnimatedMotion::pulse(engine::Vec3 defaultScale, engine::RectTransform* affectObject) {
  if (affectObject) playDown(defaultScale, *affectObject, true);
}

void AnimatedMotion::MotionDown(engine::Vec3 defaultScale, engine::RectTransform* affectObject) {
  switch (style_) {
    case Style::Normal:
      if (affectObject) playDown(defaultScale, *affectObject, false);
      break;
    case Style::Pulse: pulse(defaultScale, affectObject); break;
    case Style::Late: break;
  }
}

void AnimatedMotion::MotionUp(engine::Vec3 defaultScale, engine::RectTransform* affectObject) {
  switch (style_) {
    case Style::Normal:
      if (affectObject) playUp(defaultScale, *affectObject);
      break;
    case Style::Pulse: break;
    case Style::Late: pulse(defaultScale, affectObject); break;
  }
}

void AnimatedMotion::visitCommon(engine::FieldVisitor& v) {
  engine::field(v, "percentScaleDown", percentScaleDown);
  engine::field(v, "durationDown", durationDown);
  engine::field(v, "durationUp", durationUp);
}

void EaseMotion::visit(engine::FieldVisitor& v) {
  visitCommon(v);
  engine::field(v, "easeDown", easeDown);
  engine::field(v, "easeUp", easeUp);
}

void CurveMotion::visit(engine::FieldVisitor& v) {
  visitCommon(v);
  engine::field(v, "curveDown", curveDown);
  engine::field(v, "curveUp", curveUp);
}

// The law is built anew for each half, so a changed curve or duration applies from the next half
// started.
UniTween::TweenPtr CurveMotion::DownLaw() const { return UniTween::TweenMotion::From(curveDown, durationDown); }
UniTween::TweenPtr CurveMotion::UpLaw() const { return UniTween::TweenMotion::From(curveUp, durationUp); }

}  // namespace Forgeline::UniUI
