/*
 * Runs a countdown by comparing a stopwatch's time with a finish time held in a shared float.
 * Commands drive the watch and publish notices, while the derived streams map the watch's time
 * values and read the float at each one, so a changed finish reaches streams already subscribed.
 */
#include "foundation/timer.h"

#include <utility>

#include "engine/core/errors.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/operators/take.h"
#include "engine/rx/operators/where.h"

namespace Forgeline::Timer {

Timer::Timer() : Timer(std::make_unique<TimeWatch>()) {}

Timer::Timer(std::unique_ptr<ITimeWatch> timeWatch) : _timeWatch(std::move(timeWatch)) {
  if (!_timeWatch) throw engine::ArgumentNullError("Value cannot be null.", "timeWatch");
}

Timer::Timer(std::shared_ptr<IScheduler> scheduler) : Timer(std::make_unique<TimeWatch>(std::move(scheduler))) {}

void Timer::Start(float timeSeconds) {
  _timeWatch->Stop();
  *_currentFinishTime = timeSeconds;
  // The finish time must be set by now, because a TimeWatch publishes time 0 inside Start: against
  // a leftover finish of 0, FinishedAsObservable would fire at once.
  _timeWatch->Start();
  _startedSubject.onNext(Flowlet::Unit{});
}

void Timer::Stop() {
  // Published before the watch stops, so a handler that asks IsPlaying gets the state before the
  // stop.
  _stoppedTimeSubject.onNext(_timeWatch->Time());
  _timeWatch->Stop();
}

void Timer::Pause() {
  _pausedTimeSubject.onNext(_timeWatch->Time());
  _timeWatch->Pause();
}

void Timer::Resume() {
  _resumedSubject.onNext(Flowlet::Unit{});
  _timeWatch->Resume();
}

bool Timer::IsPlaying() const { return _timeWatch->IsPlaying() && _timeWatch->Time() < *_currentFinishTime; }

float Timer::GetElapsedTime() const { return _timeWatch->Time(); }

float Timer::GetRemainTime() const { return *_currentFinishTime - _timeWatch->Time(); }

// Publishes nothing itself, and a FinishedAsObservable stream that has already fired stays
// completed.
void Timer::IncreaseTime(float time) { *_currentFinishTime += time; }

void Timer::DecreaseTime(float time) { *_currentFinishTime -= time; }

Flowlet::Observable<float> Timer::ElapsedTimeAsObservable() const {
  return _timeWatch->TimeAsObservable() | Flowlet::select([finish = _currentFinishTime](float t) {
           return *finish < t ? *finish : t;
         });
}

Flowlet::Observable<float> Timer::RemainTimeAsObservable() const {
  return _timeWatch->TimeAsObservable() | Flowlet::select([finish = _currentFinishTime](float t) {
           const float remain = *finish - t;
           return remain > 0.f ? remain : 0.f;
         });
}

Flowlet::Observable<Flowlet::Unit> Timer::FinishedAsObservable() const {
  // Elapsed time is capped at the finish: 3.2 against 3 arrives as 3, which still passes the test.
  return ElapsedTimeAsObservable() |
         Flowlet::where([finish = _currentFinishTime](float t) { return t >= *finish; }) |
         Flowlet::select([](float) { return Flowlet::Unit{}; }) | Flowlet::take(1);
}

}  // namespace Forgeline::Timer
