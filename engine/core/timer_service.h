#pragma once
// Calls an action once after a delay. Each call is bound to an owner object and is dropped when
// the owner is destroyed (which includes its scene unloading), so no callback reaches a dead level.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class TimerService {
 public:
  using Id = std::uint64_t;
  // `realtime`: count unscaled seconds.
  Id after(const Object& owner, float seconds, std::function<void()> fn, bool realtime = false);
  void cancel(Id id);
  void cancelAllOf(const Object& owner);
  void step(float time, float realtime);
  std::size_t pending() const { return timers_.size(); }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<const Life> owner;
    float due;
    bool realtime;
    std::function<void()> fn;
  };
  std::vector<Entry> timers_;
  Id next_ = 0;
  float time_ = 0, realtime_ = 0;
};

}  // namespace engine
