#pragma once
// A filter reshapes the stream of one direction of a binding: `InputFilter` the values flowing from
// side B into side A, `OutputFilter` those flowing back.
#include "engine/rx/observable.h"

namespace ExtraFlowlet::Filters {

template <class T>
class IFilter {
 public:
  virtual ~IFilter() = default;
  virtual Flowlet::Observable<T> InputFilter(const Flowlet::Observable<T>& inputStream) = 0;
  virtual Flowlet::Observable<T> OutputFilter(const Flowlet::Observable<T>& outputStream) = 0;
};

}  // namespace ExtraFlowlet::Filters
