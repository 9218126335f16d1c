#pragma once
#include <string>

#include "engine/core/errors.h"
#include "engine/rx/operators/sequence_observer.h"

namespace Flowlet {

// The source subscribed again each time it completes, without end. A source that completes inside
// its subscribe call never lets the call return (unless a take downstream ends it). The subscription
// holds the source to subscribe it again, so a repeat over a hot source lives until it is disposed.
inline auto repeat() {
  return []<class T>(const Observable<T>& source) { return detail::sequence<T>({source}, 0); };
}

// The source played `count` times, one after another, then completion.
inline auto repeat(int count) {
  if (count < 0)
    throw engine::ArgumentOutOfRangeError("Specified argument was out of the range of valid values.", "count",
                                          std::to_string(count));
  return [count]<class T>(const Observable<T>& source) {
    if (count == 0) return empty<T>();
    return detail::sequence<T>({source}, count);
  };
}

}  // namespace Flowlet
