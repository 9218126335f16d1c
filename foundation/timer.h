#pragma once
// A countdown: a stopwatch run against a finish time, with its start, stop, pause, resume, elapsed
// and remaining time and the moment of finishing as streams. The watch does not stop at the finish;
// it sums on until Stop, and IsPlaying turns false once the time reaches the finish.
#include <memory>

#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "foundation/time_watch.h"

namespace Forgeline::Timer {

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void Start(float timeSeconds) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual Flowlet::Observable<float> TimeAsObservable() const = 0;
  virtual Flowlet::Observable<Flowlet::Unit> StartedAsObservable() const = 0;
  virtual Flowlet::Observable<float> StoppedTimeAsObservable() const = 0;
  virtual Flowlet::Observable<float> PausedTimeAsObservable() const = 0;
  virtual Flowlet::Observable<Flowlet::Unit> ResumedAsObservable() const = 0;
  virtual Flowlet::Observable<Flowlet::Unit> FinishedAsObservable() const = 0;
  virtual Flowlet::Observable<float> RemainTimeAsObservable() const = 0;
  virtual Flowlet::Observable<float> ElapsedTimeAsObservable() const = 0;
  virtual Flowlet::Observable<bool> IsPlayingAsObservable() const = 0;
  virtual float CurrentFinishTime() const = 0;
  virtual bool IsPlaying() const = 0;
};

class Timer final : public ITimer {
 public:
  // A new watch on the scaled frame step.
  Timer();
  explicit Timer(std::unique_ptr<ITimeWatch> timeWatch);
  // A new watch on `scheduler`.
  explicit Timer(std::shared_ptr<IScheduler> scheduler);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Restarts the watch from 0 (without a stop notice), then publishes on StartedAsObservable.
  void Start(float timeSeconds) override;
  void Stop() override;
  void Pause() override;
  void Resume() override;

  // True while the watch plays and its time is below the finish time.
  bool IsPlaying() const override;
  float GetElapsedTime() const;
  // Not clamped: negative once the time has passed the finish.
  float GetRemainTime() const;
  void IncreaseTime(float time);
  void DecreaseTime(float time);
  float CurrentFinishTime() const override { return *_currentFinishTime; }
  void CurrentFinishTime(float seconds) { *_currentFinishTime = seconds; }

  Flowlet::Observable<float> TimeAsObservable() const override { return _timeWatch->TimeAsObservable(); }
  Flowlet::Observable<bool> IsPlayingAsObservable() const override { return _timeWatch->IsPlayingAsObservable(); }
  Flowlet::Observable<Flowlet::Unit> StartedAsObservable() const override { return _startedSubject; }
  Flowlet::Observable<float> StoppedTimeAsObservable() const override { return _stoppedTimeSubject; }
  Flowlet::Observable<float> PausedTimeAsObservable() const override { return _pausedTimeSubject; }
  Flowlet::Observable<Flowlet::Unit> ResumedAsObservable() const override { return _resumedSubject; }
  // Each call builds a new stream over the watch's time; the finish time is read at each value.
  Flowlet::Observable<float> ElapsedTimeAsObservable() const override;
  Flowlet::Observable<float> RemainTimeAsObservable() const override;
  // One unit value the first time a published time reaches the finish, then completion.
  Flowlet::Observable<Flowlet::Unit> FinishedAsObservable() const override;
  Flowlet::Observable<float> GetElapsedTimeAsObservable() const { return ElapsedTimeAsObservable(); }
  Flowlet::Observable<float> GetRemainTimeAsObservable() const { return RemainTimeAsObservable(); }
  Flowlet::Observable<Flowlet::Unit> GetFinishedAsObservable() const { return FinishedAsObservable(); }

 private:
  Flowlet::Subject<Flowlet::Unit> _startedSubject;
  Flowlet::Subject<float> _stoppedTimeSubject;
  Flowlet::Subject<float> _pausedTimeSubject;
  Flowlet::Subject<Flowlet::Unit> _resumedSubject;
  // Owned; destroying the timer stops a watch that still plays.
  std::unique_ptr<ITimeWatch> _timeWatch;
  // Shared with the streams built above, which may outlive the timer.
  std::shared_ptr<float> _currentFinishTime = std::make_shared<float>(0.f);
};

}  // namespace Forgeline::Timer
