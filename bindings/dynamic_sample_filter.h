#pragma once
// A sampling filter whose period can change while bindings run: every direction that uses it
// samples on its own timer, and setting `SampleRate()`'s value to a new period restarts each such
// timer with it. The property is fixed for the filter's life (only its value changes), so the
// period that the timers follow is always the one callers see.
#include "bindings/filter.h"
#include "bindings/time_values.h"
#include "engine/rx/operators/sample.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/operators/switch_latest.h"
#include "engine/rx/reactive_property.h"

namespace ExtraFlowlet::Filters {

template <class T>
class DynamicSampleFilter final : public IFilter<T> {
 public:
  explicit DynamicSampleFilter(TimeSpan sampleRate)
      : sampleRate_(sampleRate),
        _sampleRateObservable(sampleRate_.asObservable() |
                              Flowlet::select([](const TimeSpan& period) { return Flowlet::interval(toSeconds(period)); }) |
                              Flowlet::switchLatest()) {}

  const Flowlet::ReactiveProperty<TimeSpan>& SampleRate() const { return sampleRate_; }

  Flowlet::Observable<T> InputFilter(const Flowlet::Observable<T>& inputStream) override {
    return inputStream | Flowlet::sample(_sampleRateObservable);
  }
  Flowlet::Observable<T> OutputFilter(const Flowlet::Observable<T>& outputStream) override {
    return outputStream | Flowlet::sample(_sampleRateObservable);
  }
  // Completes the period property; running timers keep their last period.
  void Dispose() { sampleRate_.dispose(); }

 private:
  Flowlet::ReactiveProperty<TimeSpan> sampleRate_;
  Flowlet::Observable<std::int64_t> _sampleRateObservable;
};

}  // namespace ExtraFlowlet::Filters
