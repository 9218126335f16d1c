#pragma once
// Fixed steps take no real time; a worker action (the loader's) is let return before the next
// frame, as the headless runner does, so frame counts do not depend on the machine's load.
#include <chrono>
#include <thread>

#include "engine/core/task.h"

namespace app_test {

inline void waitForWorkers() {
  for (int spin = 0; engine::async::runningWorkers() > 0 && spin < 20000; ++spin)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
}

}  // namespace app_test
