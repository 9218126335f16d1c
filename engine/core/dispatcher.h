#pragma once
// Thread-safe queue of actions run on the main thread at the frame's update step.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
 public:
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  // Runs what was queued before this call; actions queued while running wait for the next drain.
  void drain();
  std::size_t pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
