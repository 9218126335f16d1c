#pragma once
// Selecting by tense. Each result is a cold view: subscribing to it subscribes to the source anew;
// completion and errors pass through.
#include <utility>

#include "engine/rx/operators/select.h"
#include "engine/rx/operators/where.h"
#include "engine/rx/unit.h"
#include "foundation/tense_subject.h"

namespace ExtraFlowlet {

// The values published with `tense`, in order.
template <class T>
Flowlet::Observable<T> When(const Flowlet::Observable<std::pair<T, Tense>>& source, Tense tense) {
  return source | Flowlet::where([tense](const std::pair<T, Tense>& p) { return p.second == tense; }) |
         Flowlet::select([](const std::pair<T, Tense>& p) { return p.first; });
}

// One unit value per incoming tense equal to `tense`.
inline Flowlet::Observable<Flowlet::Unit> When(const Flowlet::Observable<Tense>& source, Tense tense) {
  auto paired = source | Flowlet::select([](Tense t) { return std::pair<Flowlet::Unit, Tense>(Flowlet::Unit{}, t); });
  return When(paired, tense);
}

template <class T>
auto When(const TenseSubject<T>& source, Tense tense) {
  return When(source.AsObservable(), tense);
}

template <class S>
auto WhenWill(const S& source) {
  return When(source, Tense::Will);
}
template <class S>
auto WhenDo(const S& source) {
  return When(source, Tense::Do);
}
template <class S>
auto WhenDid(const S& source) {
  return When(source, Tense::Did);
}

}  // namespace ExtraFlowlet
