#pragma once
#include <vector>

#include "engine/rx/operators/sequence_observer.h"

namespace Flowlet {

// The values of each source in turn; the next is subscribed when the one before completes.
template <class T>
Observable<T> concat(std::vector<Observable<T>> sources) {
  return detail::sequence(std::move(sources), 1);
}

template <class T, class... More>
Observable<T> concat(const Observable<T>& first, const More&... more) {
  return concat(std::vector<Observable<T>>{first, Observable<T>(more)...});
}

}  // namespace Flowlet
