#pragma once
// A stopwatch that sums the frame time steps while it plays. Nothing has to call it per frame: it
// runs on the reactive library's once-per-frame stream.
#include <memory>

#include "engine/rx/observable.h"
#include "foundation/subject_property.h"
#include "foundation/timer_scheduler.h"

namespace Forgeline::Timer {

class ITimeWatch {
 public:
  virtual ~ITimeWatch() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Resume() = 0;
  virtual void Pause() = 0;
  virtual bool IsPlaying() const = 0;
  virtual float Time() const = 0;
  virtual Flowlet::Observable<float> TimeAsObservable() const = 0;
  virtual Flowlet::Observable<bool> IsPlayingAsObservable() const = 0;
};

class TimeWatch final : public ITimeWatch {
 public:
  // Sums the engine's scaled frame step.
  TimeWatch();
  // Sums `scheduler`'s step, read anew each frame.
  explicit TimeWatch(std::shared_ptr<IScheduler> scheduler);
  // Sums the values of `oscillatorObservable`.
  explicit TimeWatch(Flowlet::Observable<float> oscillatorObservable);
  // A watch dropped while it plays stops: its per-frame subscription must not outlive it.
  ~TimeWatch() override;
  TimeWatch(const TimeWatch&) = delete;
  TimeWatch& operator=(const TimeWatch&) = delete;

  // Restarts from 0 (the time is 0 before Start returns) with exactly one summing subscription.
  void Start() override;
  // Ends the summing; the time keeps its last value.
  void Stop() override;
  // Switch the flag only: while paused the steps that arrive are dropped.
  void Resume() override;
  void Pause() override;
  bool IsPlaying() const override { return _isPlayingProperty->Value(); }
  float Time() const override { return TimeProperty.Value(); }
  // No replay: a subscriber sees later writes only, every write (also an unchanged value).
  Flowlet::Observable<float> TimeAsObservable() const override { return TimeProperty.AsObservable(); }
  Flowlet::Observable<bool> IsPlayingAsObservable() const override { return _isPlayingProperty->AsObservable(); }

  Flowlet::SubjectProperty<float> TimeProperty;
  const Flowlet::Observable<float> OscillatorObservable;
  // The running summing subscription; empty until the first Start.
  Flowlet::Disposable Subscription;

 private:
  // Shared with the summing stream's filter, which must never reach into a dropped watch.
  std::shared_ptr<Flowlet::SubjectProperty<bool>> _isPlayingProperty;
};

}  // namespace Forgeline::Timer
