#pragma once
// Lowers the rate of a binding's writes: at the end of each period of `SampleRate` (scaled frame
// time) the latest value that arrived during it, if any, is passed on. The period is read when the
// filter is applied, that is when a binding is made; a later change affects later bindings only.
#include "bindings/filter.h"
#include "bindings/time_values.h"
#include "engine/rx/operators/sample.h"

namespace ExtraFlowlet::Filters {

template <class T>
class SampleFilter final : public IFilter<T> {
 public:
  explicit SampleFilter(TimeSpan sampleRate) : SampleRate(sampleRate) {}

  Flowlet::Observable<T> InputFilter(const Flowlet::Observable<T>& inputStream) override { return sampled(inputStream); }
  Flowlet::Observable<T> OutputFilter(const Flowlet::Observable<T>& outputStream) override {
    return sampled(outputStream);
  }

  TimeSpan SampleRate;

 private:
  Flowlet::Observable<T> sampled(const Flowlet::Observable<T>& s) const { return s | Flowlet::sample(toSeconds(SampleRate)); }
};

}  // namespace ExtraFlowlet::Filters
