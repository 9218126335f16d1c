#pragma once
// Filter chains: each filter's result feeds the next, in list order; an empty list leaves the
// stream as it is.
#include "bindings/binding_types.h"
#include "bindings/filter.h"

namespace ExtraFlowlet::Extensions::IObservableExtensions {

template <class T>
Flowlet::Observable<T> ApplyInputFilters(Flowlet::Observable<T> observable, const FilterList<T>& filters) {
  for (const auto& f : filters) observable = f->InputFilter(observable);
  return observable;
}

template <class T>
Flowlet::Observable<T> ApplyOutputFilters(Flowlet::Observable<T> observable, const FilterList<T>& filters) {
  for (const auto& f : filters) observable = f->OutputFilter(observable);
  return observable;
}

}  // namespace ExtraFlowlet::Extensions::IObservableExtensions
