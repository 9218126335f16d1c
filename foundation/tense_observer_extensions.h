#pragma once
// Publishing with a tense: `Do(progress, 0.5f)` sends (0.5, Do); `Did(phases)` sends the bare Did.
// Accepts tense observers and the reactive library's observers of the same values.
#include <type_traits>

#include "engine/rx/observer.h"
#include "foundation/tense_subject.h"

namespace ExtraFlowlet {

template <class T>
void On(ITenseObserver<T>& observer, const std::type_identity_t<T>& value, Tense tense) {
  observer.OnNext(std::pair<T, Tense>(value, tense));
}
template <class T>
void On(Flowlet::IObserver<std::pair<T, Tense>>& observer, const std::type_identity_t<T>& value, Tense tense) {
  observer.onNext(std::pair<T, Tense>(value, tense));
}
inline void On(ITenseObserver<>& observer, Tense tense) { observer.OnNext(tense); }
inline void On(Flowlet::IObserver<Tense>& observer, Tense tense) { observer.onNext(tense); }

template <class O, class V>
void Will(O& observer, const V& value) {
  On(observer, value, Tense::Will);
}
template <class O, class V>
void Do(O& observer, const V& value) {
  On(observer, value, Tense::Do);
}
template <class O, class V>
void Did(O& observer, const V& value) {
  On(observer, value, Tense::Did);
}
template <class O>
void Will(O& observer) {
  On(observer, Tense::Will);
}
template <class O>
void Do(O& observer) {
  On(observer, Tense::Do);
}
template <class O>
void Did(O& observer) {
  On(observer, Tense::Did);
}

}  // namespace ExtraFlowlet
