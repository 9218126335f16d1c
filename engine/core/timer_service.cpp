#include "engine/core/timer_service.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

TimerService::Id TimerService::after(const Object& owner, float seconds, std::function<void()> fn, bool realtime) {
  auto* e = Engine::currentOrNull();
  float now = e ? (realtime ? e->unscaledTime() : e->time()) : (realtime ? realtime_ : time_);
  timers_.push_back({++next_, owner.life(), now + seconds, realtime, std::move(fn)});
  return next_;
}

void TimerService::cancel(Id id) {
  for (auto& t : timers_)
    if (t.id == id) t.fn = nullptr;
}

void TimerService::cancelAllOf(const Object& owner) {
  for (auto& t : timers_)
    if (t.owner == owner.life()) t.fn = nullptr;
}

void TimerService::step(float time, float realtime) {
  time_ = time;
  realtime_ = realtime;
  // Due timers fire in the order they were set; ones set while firing wait for the next step, and
  // one cancelled by an earlier callback of the same step does not fire.
  std::vector<Id> dueIds;
  for (auto& t : timers_)
    if (t.fn && t.owner->alive && (t.realtime ? realtime : time) + 1e-5f >= t.due) dueIds.push_back(t.id);
  for (Id id : dueIds) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Entry& t) { return t.id == id; });
    if (it == timers_.end() || !it->fn || !it->owner->alive) continue;
    auto fn = std::move(it->fn);
    it->fn = nullptr;
    fn();
  }
  std::erase_if(timers_, [](const Entry& t) { return !t.fn || !t.owner->alive; });
}

}  // namespace engine
