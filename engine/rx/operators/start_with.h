#pragma once
#include <vector>

#include "engine/rx/observable.h"

namespace Flowlet {

// The given values, sent inside the subscribe call, then the source.
template <class... V>
auto startWith(V... values) {
  return [... values = std::move(values)]<class T>(const Observable<T>& source) {
    std::vector<T> first{T(values)...};
    return create<T>([source, first = std::move(first)](const ObserverPtr<T>& o) {
      for (const auto& v : first) o->onNext(v);
      return source.subscribe(o);
    });
  };
}

}  // namespace Flowlet
