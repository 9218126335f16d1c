#pragma once
// Helpers for the stream tests: an observer that writes its notifications as text ("1", "C" for
// the completion, "E:<message>" for an error), and a fixture that empties the detached frame loop.
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/frame_loop.h"
#include "support/exception_text.h"
#include "engine/rx/observable.h"

namespace rx_test {

inline std::string describe(std::exception_ptr e) { return testing_support::messageOf(e); }

template <class T>
class Recorder final : public Flowlet::IObserver<T> {
 public:
  void onNext(const T& v) override {
    std::ostringstream s;
    s << v;
    log.push_back(s.str());
  }
  void onError(std::exception_ptr e) override { log.push_back("E:" + describe(e)); }
  void onCompleted() override { log.push_back("C"); }
  std::string text() const {
    std::string out;
    for (auto& l : log) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  std::vector<std::string> log;
};

template <class T>
std::shared_ptr<Recorder<T>> record() {
  return std::make_shared<Recorder<T>>();
}

// Frame steps in these tests are 1/8 s, exact in binary, so sums of steps compare exactly.
inline constexpr float kDt = 0.125f;

class RxTest : public ::testing::Test {
 protected:
  void SetUp() override { Flowlet::FrameLoop::main().clear(); }
  void TearDown() override { Flowlet::FrameLoop::main().clear(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) Flowlet::FrameLoop::main().step(kDt);
  }
};

}  // namespace rx_test
