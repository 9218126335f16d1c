#pragma once
// Stream operators beside the foundation's frame-phase stream (foundation/observable_ex.h).
#include <algorithm>
#include <type_traits>
#include <vector>

#include "bindings/cache_observable.h"
#include "engine/rx/operators/repeat.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/operators/where.h"
#include "foundation/observable_ex.h"

namespace Flowlet {

namespace Operators {
// A stream that sends its initial value at once to each subscriber, then what a frame-by-frame
// routine sends; the same stream the tween engine plays on, on the update phase.
template <class T, class Coroutine>
using FromCoroutineWithInitialValueObservable = FromMicroCoroutineWithInitialValueObservable<T, Coroutine>;
}  // namespace Operators

namespace ObservableEx {

// Each x as the clamped fraction of the way from `min` to `max`; needs `min` below `max`.
inline Observable<float> Range(const Observable<float>& source, float min, float max) {
  return source | select([min, max](float x) { return std::clamp(x - min, 0.f, max - min) / (max - min); });
}

template <class T>
Operators::CacheObservable<T> Cache(const Observable<T>& source) {
  return Operators::CacheObservable<T>(source);
}
template <class T>
Operators::CacheAllObservable<T> CacheAll(const Observable<T>& source) {
  return Operators::CacheAllObservable<T>(source);
}

// On each subscription every element in order, then completion.
template <class T>
Observable<T> Returns(std::vector<T> values) {
  return fromValues(std::move(values));
}

// The values equal to T's default (null, zero).
template <class T>
Observable<T> IsDefault(const Observable<T>& source) {
  return source | where([](const T& v) { return v == T{}; });
}
// ...or whose `selector` result is its type's default; the selector is not called for a default value.
template <class T, class F>
Observable<T> IsDefault(const Observable<T>& source, F selector) {
  using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
  return source | where([selector](const T& v) { return v == T{} || selector(v) == R{}; });
}
template <class T>
Observable<T> IsNotDefault(const Observable<T>& source) {
  return source | where([](const T& v) { return !(v == T{}); });
}
template <class T, class F>
Observable<T> IsNotDefault(const Observable<T>& source, F selector) {
  using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
  return source | where([selector](const T& v) { return !(v == T{}) && !(selector(v) == R{}); });
}

// `coroutine(observer, token)` returns the step routine, which must test the token on every step.
template <class T, class Coroutine>
Observable<T> FromCoroutineWithInitialValue(Coroutine coroutine, T initialValue) {
  return FromMicroCoroutineWithInitialValue<T>(std::move(coroutine), std::move(initialValue), FrameCountType::Update);
}

// The source played again each time it completes, without end.
template <class T>
Observable<T> Loop(const Observable<T>& source) {
  return source | repeat();
}
// The source played `repeatCount` times in turn (0 or more), then completion.
template <class T>
Observable<T> Loop(const Observable<T>& source, int repeatCount) {
  return source | repeat(repeatCount);
}

}  // namespace ObservableEx
}  // namespace Flowlet
