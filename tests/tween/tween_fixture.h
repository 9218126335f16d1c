#pragma once
// A fresh engine stepped with 1/4 s frames (exact in binary, so clock sums compare exactly) and a
// recorder of what a stream sends.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/rx/observable.h"
#include "support/engine_fixture.h"
#include "support/exception_text.h"

namespace tween_testing {

template <class T>
struct Recording {
  std::vector<T> values;
  bool completed = false;
  std::string error;
  Flowlet::Disposable subscription;
};

using testing_support::messageOf;

template <class T>
std::shared_ptr<Recording<T>> record(const Flowlet::Observable<T>& stream) {
  auto r = std::make_shared<Recording<T>>();
  r->subscription = stream.subscribe(Flowlet::makeObserver<T>(
      [r](const T& v) { r->values.push_back(v); }, [r](std::exception_ptr e) { r->error = messageOf(e); },
      [r] { r->completed = true; }));
  return r;
}

class TweenTest : public testing_support::EngineTest {
 protected:
  static constexpr float kDt = 0.25f;
  void step(int n = 1) { frames(n, kDt); }
};

}  // namespace tween_testing
