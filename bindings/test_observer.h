#pragma once
// An observer that counts and keeps what it receives, for checking streams by hand. It keeps
// counting after an error or a completion.
#include <exception>
#include <vector>

#include "engine/rx/observer.h"

namespace Flowlet {

template <class T>
class TestObserver final : public IObserver<T> {
 public:
  void onNext(const T& value) override {
    ++OnNextCount;
    OnNextValues.push_back(value);
  }
  void onError(std::exception_ptr error) override {
    ++OnErrorCount;
    OnErrorValues.push_back(error);
  }
  void onCompleted() override { ++OnCompletedCount; }

  // T's default when there is none.
  T OnNextLastValue() const { return OnNextValues.empty() ? T{} : OnNextValues.back(); }
  // Empty when there is none.
  std::exception_ptr OnErrorLastValue() const { return OnErrorValues.empty() ? nullptr : OnErrorValues.back(); }

  int OnCompletedCount = 0;
  int OnNextCount = 0;
  int OnErrorCount = 0;
  std::vector<T> OnNextValues;
  std::vector<std::exception_ptr> OnErrorValues;
};

}  // namespace Flowlet
