/*
 * Turns motion laws into streams and picks the laws that join eased segments. Plays and sleeps are
 * deferred: each subscription reads its own start time, then a routine is stepped by frame
 * updates, returning true to go on and false when done. The speed helpers at the end work on
 * measured velocities and choose between constant speed, constant acceleration and a fixed
 * duration.
 */
#include "tween/tweener.h"

#include <cmath>

#include "foundation/observable_ex.h"
#include "tween/time_scheduler.h"

namespace Forgeline::UniTween {

// Built on the first call and shared by the plays and sleeps that name no scheduler.
const SchedulerPtr& Tweener::DefaultScheduler() {
  static const SchedulerPtr scheduler = std::make_shared<TimeScheduler>();
  return scheduler;
}

Flowlet::Observable<float> Tweener::Play(TweenPtr tween) { return Play(std::move(tween), DefaultScheduler()); }

Flowlet::Observable<float> Tweener::Play(TweenPtr tween, SchedulerPtr scheduler) {
  // Over distance 1 a velocity means fractions per second: a uniform law at 0.5 takes 2 seconds.
  return PlayInternal(std::move(tween), 1.f, std::move(scheduler));
}

Flowlet::Observable<float> Tweener::PlayInternal(TweenPtr tween, float distance, SchedulerPtr scheduler) {
  // Nothing runs until a subscription reads its own start time.
  return Flowlet::defer([tween = std::move(tween), distance, scheduler = std::move(scheduler)] {
    const float start = scheduler->Now();
    const float first = tween->CalculatePosition(scheduler->Now() - start, distance);
    return Flowlet::ObservableEx::FromMicroCoroutineWithInitialValue<float>(
        [tween, start, distance, scheduler](Flowlet::ObserverPtr<float> observer, Flowlet::CancellationToken token) {
          return TweenCoroutine(tween, start, distance, scheduler, std::move(observer), std::move(token));
        },
        first, Flowlet::FrameCountType::Update);
  });
}

Flowlet::MicroRoutine Tweener::TweenCoroutine(TweenPtr tween, float start, float distance, SchedulerPtr scheduler,
                                              Flowlet::ObserverPtr<float> observer, Flowlet::CancellationToken token) {
  return [tween = std::move(tween), start, distance, scheduler = std::move(scheduler), observer = std::move(observer),
          token = std::move(token)] {
    // Checked before the pause, so a paused play can still be ended.
    if (token.isCancellationRequested()) {
      observer->onCompleted();
      return false;
    }
    // The start time is not shifted by a pause, so a play resumes where it was only if the
    // scheduler's clock stood still meanwhile.
    if (scheduler->Paused()) return true;
    const float elapsed = scheduler->Now() - start;
    // A finish time that is not a number never compares greater: such a play runs until disposed.
    if (tween->CalculateFinishTime(distance) < elapsed) {
      // Evaluates at the finish time rather than the late frame time. With a finish of 1 and
      // frames at 0.98 and 1.02, the values are those at 0.98 and 1.
      observer->onNext(tween->CalculatePosition(tween->CalculateFinishTime(distance), distance));
      observer->onCompleted();
      return false;
    }
    observer->onNext(tween->CalculatePosition(elapsed, distance));
    return true;
  };
}

Flowlet::Observable<Flowlet::Unit> Tweener::Sleep(float duration) { return Sleep(duration, DefaultScheduler()); }

Flowlet::Observable<Flowlet::Unit> Tweener::Sleep(float duration, SchedulerPtr scheduler) {
  return SleepInternal(duration, std::move(scheduler));
}

Flowlet::Observable<Flowlet::Unit> Tweener::SleepInternal(float duration, SchedulerPtr scheduler) {
  return Flowlet::defer([duration, scheduler = std::move(scheduler)] {
    const float start = scheduler->Now();
    return Flowlet::ObservableEx::FromMicroCoroutineWithInitialValue<Flowlet::Unit>(
        [start, duration, scheduler](Flowlet::ObserverPtr<Flowlet::Unit> observer, Flowlet::CancellationToken token) {
          return DelayCoroutine(start, duration, scheduler, std::move(observer), std::move(token));
        },
        Flowlet::Unit{}, Flowlet::FrameCountType::Update);
  });
}

Flowlet::MicroRoutine Tweener::DelayCoroutine(float start, float duration, SchedulerPtr scheduler,
                                              Flowlet::ObserverPtr<Flowlet::Unit> observer,
                                              Flowlet::CancellationToken token) {
  return [start, duration, scheduler = std::move(scheduler), observer = std::move(observer),
          token = std::move(token)] {
    if (token.isCancellationRequested()) {
      observer->onCompleted();
      return false;
    }
    if (scheduler->Paused()) return true;
    // Ticks on every unpaused step, including the one that completes.
    observer->onNext(Flowlet::Unit{});
    // Strictly less: at exactly the duration the sleep lasts one more step.
    if (duration < scheduler->Now() - start) {
      observer->onCompleted();
      return false;
    }
    return true;
  };
}

double Tweener::JoinSpeed(double measured, float easedDistance, float easedTime) {
  const double mean = (easedDistance > 0.f && easedTime > 0.f && std::isfinite(easedTime))
                          ? static_cast<double>(easedDistance) / easedTime
                          : 0.0;
  // A curve that meets the join at rest (a measured speed of the order of the difference step
  // itself) would stretch the constant-speed part over days.
  const double speed = std::fabs(measured);
  // Rejects speeds that are negligible absolutely or against the mean. For distance 2 in 4 seconds
  // the mean is 0.5 and the limit 0.0005, so 0.0001 yields 0.5 while -3 yields 3. A measurement
  // that is not a number also falls back to the mean.
  if (speed > 1e-6 && speed >= mean * 1e-3) return speed;
  return mean;
}

TweenPtr Tweener::ConstantSpeed(double measured, float easedDistance, float easedTime) {
  const double v = JoinSpeed(measured, easedDistance, easedTime);
  if (v > 0.0) return Easing::Linear(Velocity::FromPerSecond(v));
  // No speed to keep: the stretch takes as long as the eased segment.
  return Easing::Linear(easedTime);
}

TweenPtr Tweener::MiddleLaw(double vIn, double vOut, float distance, float fallbackDuration) {
  // Nearly equal speeds would give an acceleration close to 0, so their average is used at
  // constant speed.
  if (std::fabs(vIn - vOut) < EQUAL_DELTA) {
    const double v = (vIn + vOut) * 0.5;
    // Both ends at rest and nothing to measure them by.
    if (!(v > 0.0)) return Easing::Linear(fallbackDuration);
    return TweenMotion::Uniform(static_cast<float>(v));
  }
  // No middle to accelerate over: the segment is empty and only has to end.
  if (!(distance > 0.f)) return TweenMotion::Uniform(static_cast<float>(std::max(vIn, vOut)));
  const float twiceDistance = 2.f * distance;
  // From vOut² = vIn² + 2·a·d. Speeds 1 and 3 over distance 4 give (9 - 1) / 8 = 1, and the law
  // then takes (sqrt(9) - 1) / 1 = 2 seconds. When slowing down, the law's discriminant equals
  // vOut², so apart from rounding it reaches the end instead of stopping short.
  const double acceleration = (vOut * vOut - vIn * vIn) / twiceDistance;
  return TweenMotion::Acceleration(static_cast<float>(acceleration), static_cast<float>(vIn));
}

}  // namespace Forgeline::UniTween
