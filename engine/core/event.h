#pragma once
// A multicast event whose subscriptions are tokens; a subscription bound to an owner object is
// skipped and dropped once that owner is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  EventToken subscribe(std::function<void(Args...)> fn) { return add(nullptr, std::move(fn)); }
  EventToken subscribe(const Object& owner, std::function<void(Args...)> fn) { return add(owner.life(), std::move(fn)); }
  void unsubscribe(EventToken token) {
    for (auto& s : subs_)
      if (s.token == token) s.fn = nullptr;
  }
  // Calls a snapshot of the subscribers, so handlers may (un)subscribe while it runs.
  void invoke(Args... args) {
    auto snapshot = subs_;
    for (auto& s : snapshot) {
      if (!s.fn || (s.bound && (!s.owner || !s.owner->alive))) continue;
      if (!stillSubscribed(s.token)) continue;
      s.fn(args...);
    }
    std::erase_if(subs_, [](const Sub& s) { return !s.fn || (s.bound && (!s.owner || !s.owner->alive)); });
  }
  std::size_t size() const { return subs_.size(); }
  void clear() { subs_.clear(); }

 private:
  struct Sub {
    EventToken token;
    bool bound;
    std::shared_ptr<const Life> owner;
    std::function<void(Args...)> fn;
  };
  EventToken add(std::shared_ptr<const Life> owner, std::function<void(Args...)> fn) {
    bool bound = owner != nullptr;
    subs_.push_back({++next_, bound, std::move(owner), std::move(fn)});
    return next_;
  }
  bool stillSubscribed(EventToken t) const {
    for (auto& s : subs_)
      if (s.token == t) return s.fn != nullptr;
    return false;
  }
  std::vector<Sub> subs_;
  EventToken next_ = 0;
};

}  // namespace engine
