/*
 * Swaps the queue out under the lock and runs the batch unlocked, so a running action can post
 * without deadlock.
 */
#include "engine/core/dispatcher.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

void Dispatcher::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      log::error("main-thread action failed: {}", e.what());
    }
  }
}

}  // namespace engine
