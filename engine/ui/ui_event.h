#pragma once
// A widget's event (a button's click, a slider's value). Two kinds of listener:
//   - authored ones from templates (persistent calls), which run first, in authored order, and
//     survive removeAllListeners: the template decided them;
//   - ones added by code, which run next, in the order added, and which removeAllListeners clears
//     (a screen re-arming its buttons each time it opens).
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/persistent_call.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  EventToken addListener(std::function<void(Args...)> fn) { return listeners_.subscribe(std::move(fn)); }
  // Dropped once `owner` is destroyed.
  EventToken addListener(const Object& owner, std::function<void(Args...)> fn) {
    return listeners_.subscribe(owner, std::move(fn));
  }
  void removeListener(EventToken token) { listeners_.unsubscribe(token); }
  void removeAllListeners() { listeners_.clear(); }

  void invoke(Args... args) {
    auto calls = persistent_;  // a listener may edit the list
    for (const auto& c : calls) c.invoke();
    listeners_.invoke(args...);
  }

  std::size_t listenerCount() const { return listeners_.size(); }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  void addPersistentCall(PersistentCall c) { persistent_.push_back(std::move(c)); }

 private:
  std::vector<PersistentCall> persistent_;
  Event<Args...> listeners_;
};

}  // namespace engine
