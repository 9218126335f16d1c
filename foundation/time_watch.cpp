#include "foundation/time_watch.h"

#include <utility>

#include "engine/rx/frame_streams.h"
#include "engine/rx/operators/scan.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/operators/start_with.h"
#include "engine/rx/operators/where.h"
#include "engine/rx/single_assignment_disposable.h"

namespace Forgeline::Timer {

namespace {
Flowlet::Observable<float> stepsOf(std::shared_ptr<IScheduler> scheduler) {
  return Flowlet::everyUpdate() | Flowlet::select([scheduler](std::int64_t) { return scheduler->Delta(); });
}
}  // namespace

TimeWatch::TimeWatch() : TimeWatch(std::make_shared<TimeScheduler>()) {}

TimeWatch::TimeWatch(std::shared_ptr<IScheduler> scheduler) : TimeWatch(stepsOf(std::move(scheduler))) {}

TimeWatch::TimeWatch(Flowlet::Observable<float> oscillatorObservable)
    : OscillatorObservable(std::move(oscillatorObservable)),
      _isPlayingProperty(std::make_shared<Flowlet::SubjectProperty<bool>>()) {}

TimeWatch::~TimeWatch() { Subscription.dispose(); }

void TimeWatch::Start() {
  if (!Subscription.isDisposed()) Stop();
  _isPlayingProperty->Value(true);
  // The first sum (0) is published inside subscribe, and a handler of it may Stop the watch. The
  // slot is stored first, so that Stop disposes it and the subscription made afterwards is disposed
  // as it is assigned, instead of being left running behind a stale handle.
  Flowlet::SingleAssignmentDisposable slot;
  Subscription = slot;
  slot.set((OscillatorObservable | Flowlet::startWith(0.f) |
            Flowlet::where([playing = _isPlayingProperty](float) { return playing->Value(); }) |
            Flowlet::scan([](float total, float step) { return total + step; }))
               .subscribe(TimeProperty.AsObserver()));
}

void TimeWatch::Stop() {
  _isPlayingProperty->Value(false);
  Subscription.dispose();
}

void TimeWatch::Resume() { _isPlayingProperty->Value(true); }

void TimeWatch::Pause() { _isPlayingProperty->Value(false); }

}  // namespace Forgeline::Timer
