#pragma once
// The play core and every play of the tween engine. A play is a cold stream: each subscription
// reads its clock's time as its start, sends the law's progress at elapsed time 0 inside the
// subscribe call, then one value per unpaused frame (update phase) on the foundation's per-frame
// stream, and, in the first frame whose elapsed time is past the law's finish, the progress at
// exactly the finish time; then it completes. Disposing a play makes it complete at its next step.
//
//   auto scale = Tweener::Play(Vec3{1, 1, 1}, Vec3{0.9f, 0.9f, 1}, Easing::OutQuad(0.1f), clock);
//   TransformLocalScaleExtensions::SubscribeToLocalScale(scale, button.transform());
//
// Typed plays exist for the five value types of tween_value.h. Forms without a scheduler play on
// DefaultScheduler (scaled game time).
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/rx/cancellation.h"
#include "engine/rx/micro_routine.h"
#include "engine/rx/observable.h"
#include "engine/rx/operators/concat.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/operators/switch_latest.h"
#include "engine/rx/unit.h"
#include "tween/composite_tween.h"
#include "tween/continue_with_last.h"
#include "tween/easing.h"
#include "tween/i_scheduler.h"
#include "tween/i_tween.h"
#include "tween/path_mapping.h"
#include "tween/tween_extensions.h"
#include "tween/tween_motion.h"
#include "tween/tween_value.h"

namespace Forgeline::UniTween {

namespace detail {
template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Flowlet::Observable<T>> : std::true_type {};
// What a hold may carry: anything but a stream or a clock (those pick the other overloads).
template <class T>
concept HoldValue = !IsObservable<std::decay_t<T>>::value && !std::is_convertible_v<T, SchedulerPtr>;
}  // namespace detail

class Tweener {
 public:
  // The step of the one-sided velocity differences (seconds).
  static constexpr double TIME_DELTA = 0.00001;
  // Joining velocities closer than this count as equal in PlayInOut.
  static constexpr double EQUAL_DELTA = 0.02;

  // One scaled-time clock for the whole run.
  static const SchedulerPtr& DefaultScheduler();

  // ---- Progress of a bare law over distance 1.
  static Flowlet::Observable<float> Play(TweenPtr tween);
  static Flowlet::Observable<float> Play(TweenPtr tween, SchedulerPtr scheduler);
  static Flowlet::Observable<float> PlayInternal(TweenPtr tween, float distance, SchedulerPtr scheduler);
  static Flowlet::MicroRoutine TweenCoroutine(TweenPtr tween, float start, float distance, SchedulerPtr scheduler,
                                              Flowlet::ObserverPtr<float> observer, Flowlet::CancellationToken token);

  // ---- Timed holds: a unit at subscription, one per unpaused frame, the last in the first frame
  // past `duration`, then completion.
  static Flowlet::Observable<Flowlet::Unit> Sleep(float duration);
  static Flowlet::Observable<Flowlet::Unit> Sleep(float duration, SchedulerPtr scheduler);
  static Flowlet::Observable<Flowlet::Unit> SleepInternal(float duration, SchedulerPtr scheduler);
  static Flowlet::MicroRoutine DelayCoroutine(float start, float duration, SchedulerPtr scheduler,
                                              Flowlet::ObserverPtr<Flowlet::Unit> observer,
                                              Flowlet::CancellationToken token);

  template <detail::HoldValue T>
  static Flowlet::Observable<T> Sleep(float duration, T value) {
    return Sleep(duration, std::move(value), DefaultScheduler());
  }
  template <detail::HoldValue T>
  static Flowlet::Observable<T> Sleep(float duration, T value, SchedulerPtr scheduler) {
    return SleepInternal(duration, std::move(scheduler)) | Flowlet::select([value](Flowlet::Unit) { return value; });
  }
  // `self`, then its last value held for `duration`; completion only when it sent none.
  template <class T>
  static Flowlet::Observable<T> Sleep(const Flowlet::Observable<T>& self, float duration) {
    return Sleep(self, duration, DefaultScheduler());
  }
  template <class T>
  static Flowlet::Observable<T> Sleep(const Flowlet::Observable<T>& self, float duration, SchedulerPtr scheduler) {
    return ContinueWithLast(self, [duration, scheduler](const T& last) { return Sleep(duration, last, scheduler); });
  }
  template <detail::HoldValue T>
  static Flowlet::Observable<T> Sleep(const Flowlet::Observable<T>& self, float duration, T value) {
    return Sleep(self, duration, std::move(value), DefaultScheduler());
  }
  template <detail::HoldValue T>
  static Flowlet::Observable<T> Sleep(const Flowlet::Observable<T>& self, float duration, T value,
                                      SchedulerPtr scheduler) {
    return Flowlet::concat(self, Sleep(duration, std::move(value), std::move(scheduler)));
  }
  template <detail::HoldValue T>
  static Flowlet::Observable<T> Stay(T value) {
    return Flowlet::just(std::move(value));
  }
  template <detail::HoldValue T>
  static Flowlet::Observable<T> Stay(const Flowlet::Observable<T>& self, T value) {
    return Flowlet::concat(self, Flowlet::just(std::move(value)));
  }

  // ---- Plays from values.
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(T from, T to, TweenPtr tween) {
    return Play(from, to, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(T from, T to, TweenPtr tween, SchedulerPtr scheduler) {
    const float d = TweenValue<T>::Distance(from, to);
    return PlayInternal(std::move(tween), d, std::move(scheduler)) |
           Flowlet::select([from, to](float p) { return TweenValue<T>::Lerp(from, to, p); });
  }

  // Along a path of at least two points (else the stream fails with IndexOutOfRangeError at
  // subscription). The points are copied at the call.
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(std::vector<T> path, TweenPtr tween) {
    return Play(std::move(path), std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(std::vector<T> path, TweenPtr tween, SchedulerPtr scheduler) {
    PathMapping<T> mapping(std::move(path));
    const float total = mapping.total();
    return PlayInternal(std::move(tween), total, std::move(scheduler)) | Flowlet::select(std::move(mapping));
  }

  // Eases in to inEnd, then carries on to `to` at the speed reached.
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayIn(T from, T inEnd, T to, TweenPtr inTween) {
    return PlayIn(from, inEnd, to, std::move(inTween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayIn(T from, T inEnd, T to, TweenPtr inTween, SchedulerPtr scheduler) {
    const float d1 = TweenValue<T>::Distance(inEnd, from), d2 = TweenValue<T>::Distance(to, inEnd);
    const double v = TweenExtensions::CalculateFinishVelocity(*inTween, d1).PerSecond();
    const float t1 = inTween->CalculateFinishTime(d1);
    auto law = std::make_shared<CompositeTween>(
        std::vector<CompositeTween::Segment>{{inTween, d1}, {ConstantSpeed(v, d1, t1), d2}});
    return Play(std::vector<T>{from, inEnd, to}, std::move(law), std::move(scheduler));
  }

  // Moves at the out-law's starting speed to outStart, then eases out to `to`.
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayOut(T from, T outStart, T to, TweenPtr outTween) {
    return PlayOut(from, outStart, to, std::move(outTween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayOut(T from, T outStart, T to, TweenPtr outTween, SchedulerPtr scheduler) {
    const float d1 = TweenValue<T>::Distance(outStart, from), d2 = TweenValue<T>::Distance(to, outStart);
    const double v = TweenExtensions::CalculateStartVelocity(*outTween, d2).PerSecond();
    const float t2 = outTween->CalculateFinishTime(d2);
    auto law = std::make_shared<CompositeTween>(
        std::vector<CompositeTween::Segment>{{ConstantSpeed(v, d2, t2), d1}, {outTween, d2}});
    return Play(std::vector<T>{from, outStart, to}, std::move(law), std::move(scheduler));
  }

  // Eases in, crosses the middle at constant speed (or evenly accelerating between the two
  // joining speeds), and eases out.
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayInOut(T from, T inEnd, T outStart, T to, TweenPtr inTween, TweenPtr outTween) {
    return PlayInOut(from, inEnd, outStart, to, std::move(inTween), std::move(outTween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayInOut(T from, T inEnd, T outStart, T to, TweenPtr inTween, TweenPtr outTween,
                                          SchedulerPtr scheduler) {
    const float d1 = TweenValue<T>::Distance(inEnd, from);
    const float d2 = TweenValue<T>::Distance(outStart, inEnd);
    const float d3 = TweenValue<T>::Distance(to, outStart);
    const float t1 = inTween->CalculateFinishTime(d1), t3 = outTween->CalculateFinishTime(d3);
    const double vIn = JoinSpeed(TweenExtensions::CalculateFinishVelocity(*inTween, d1).PerSecond(), d1, t1);
    const double vOut = JoinSpeed(TweenExtensions::CalculateStartVelocity(*outTween, d3).PerSecond(), d3, t3);
    auto law = std::make_shared<CompositeTween>(std::vector<CompositeTween::Segment>{
        {inTween, d1}, {MiddleLaw(vIn, vOut, d2, std::max(t1, t3)), d2}, {outTween, d3}});
    return Play(std::vector<T>{from, inEnd, outStart, to}, std::move(law), std::move(scheduler));
  }

  template <TweenValueType T>
  static Flowlet::Observable<T> PlayRelative(T from, T relative, TweenPtr tween) {
    return PlayRelative(from, relative, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayRelative(T from, T relative, TweenPtr tween, SchedulerPtr scheduler) {
    return Play(from, TweenValue<T>::Add(from, relative), std::move(tween), std::move(scheduler));
  }

  // Any progress stream mapped onto two values, unclamped; no clock of its own.
  template <TweenValueType T>
  static Flowlet::Observable<T> Lerp(const Flowlet::Observable<float>& self, T from, T to) {
    return self | Flowlet::select([from, to](float p) { return TweenValue<T>::Lerp(from, to, p); });
  }

  // ---- Forms that continue a stream of values.
  // `self`, then the two-point play (its clock starts when `self` completes).
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, T from, T to, TweenPtr tween) {
    return Play(self, from, to, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, T from, T to, TweenPtr tween,
                                     SchedulerPtr scheduler) {
    return Flowlet::concat(self, Play(from, to, std::move(tween), std::move(scheduler)));
  }
  // `self`, then the play along `from` followed by `path`.
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, T from, const std::vector<T>& path,
                                     TweenPtr tween) {
    return Play(self, from, path, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, T from, const std::vector<T>& path,
                                     TweenPtr tween, SchedulerPtr scheduler) {
    return Flowlet::concat(self, Play(Prepend(from, path), std::move(tween), std::move(scheduler)));
  }
  // `self`'s values, then a play from its last value to `to`.
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, T to, TweenPtr tween) {
    return Play(self, to, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, T to, TweenPtr tween,
                                     SchedulerPtr scheduler) {
    return ContinueWithLast(self, [to, tween, scheduler](const T& last) { return Play(last, to, tween, scheduler); });
  }
  // For each value x of `self`: x, then the play along x followed by `path`; a newer x replaces it.
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, const std::vector<T>& path, TweenPtr tween) {
    return Play(self, path, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> Play(const Flowlet::Observable<T>& self, const std::vector<T>& path, TweenPtr tween,
                                     SchedulerPtr scheduler) {
    return self | Flowlet::select([path, tween, scheduler](const T& x) {
             return Flowlet::concat(Flowlet::just(x), Play(Prepend(x, path), tween, scheduler));
           }) |
           Flowlet::switchLatest();
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayRelative(const Flowlet::Observable<T>& self, T from, T relative, TweenPtr tween) {
    return PlayRelative(self, from, relative, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayRelative(const Flowlet::Observable<T>& self, T from, T relative, TweenPtr tween,
                                             SchedulerPtr scheduler) {
    return Flowlet::concat(self, PlayRelative(from, relative, std::move(tween), std::move(scheduler)));
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayRelative(const Flowlet::Observable<T>& self, T relative, TweenPtr tween) {
    return PlayRelative(self, relative, std::move(tween), DefaultScheduler());
  }
  template <TweenValueType T>
  static Flowlet::Observable<T> PlayRelative(const Flowlet::Observable<T>& self, T relative, TweenPtr tween,
                                             SchedulerPtr scheduler) {
    return ContinueWithLast(self, [relative, tween, scheduler](const T& last) {
      return PlayRelative(last, relative, tween, scheduler);
    });
  }

  template <TweenValueType T>
  static std::vector<T> Prepend(const T& first, const std::vector<T>& rest) {
    std::vector<T> out;
    out.reserve(rest.size() + 1);
    out.push_back(first);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  }

 private:
  // A joining speed of (about) 0 would leave the constant-speed stretch without an end: the eased
  // segment's mean speed stands in for one below a thousandth of it, and with no movement there
  // either, 0 stays.
  static double JoinSpeed(double measured, float easedDistance, float easedTime);
  // The constant-speed stretch after (or before) an eased segment; when no speed can be had it
  // lasts as long as the eased segment.
  static TweenPtr ConstantSpeed(double measured, float easedDistance, float easedTime);
  static TweenPtr MiddleLaw(double vIn, double vOut, float distance, float fallbackDuration);
};

}  // namespace Forgeline::UniTween
