#pragma once
// Fixture of the binding tests: a fresh engine stepped with 1/8 s frames (exact in binary, so
// sums of steps compare exactly with sampling periods).
#include <string>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "support/engine_fixture.h"

namespace bindings_test {

inline constexpr float kDt = 0.125f;

class BindingTest : public testing_support::EngineTest {
 protected:
  void step(int n = 1) { frames(n, kDt); }
};

// Every value a property publishes after `watch` (not the current one it replays at once).
template <class T>
struct Published {
  explicit Published(const Flowlet::ReactiveProperty<T>& p) {
    bool first = true;
    sub = p.subscribe([this, first](const T& v) mutable {
      if (first) {
        first = false;
        return;
      }
      values.push_back(v);
    });
  }
  ~Published() { sub.dispose(); }
  std::vector<T> values;
  Flowlet::Disposable sub;
};

}  // namespace bindings_test
