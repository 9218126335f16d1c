#pragma once
// Plimb.Common.GUID.IIdGenerator: a source of fresh ids, also enumerable without end.
#include <exception>

#include "engine/core/errors.h"

namespace Plimb::Common::GUID {

template <class T>
class IIdGenerator;

// Endless enumerator over a generator: each step takes a new id. After a step whose GenerateId
// threw, every later step reports the end. Reset is not supported; disposing does nothing.
template <class T>
class IdEnumerator {
 public:
  explicit IdEnumerator(IIdGenerator<T>& generator) : generator_(&generator) {}

  bool MoveNext() {
    if (ended_) return false;
    try {
      current_ = generator_->GenerateId();
    } catch (...) {
      ended_ = true;
      throw;
    }
    return true;
  }
  const T& Current() const { return current_; }
  [[noreturn]] void Reset() { throw engine::NotSupportedError("Specified method is not supported."); }
  void Dispose() {}

 private:
  IIdGenerator<T>* generator_;
  T current_{};
  bool ended_ = false;
};

template <class T>
class IIdGenerator {
 public:
  virtual ~IIdGenerator() = default;
  virtual T GenerateId() = 0;
  IdEnumerator<T> GetEnumerator() { return IdEnumerator<T>(*this); }
};

}  // namespace Plimb::Common::GUID
