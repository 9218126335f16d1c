/*
 * Delivers window events to subscribed callbacks in subscription order, and forwards text-entry
 * switches to a handler if one is installed. Tokens count up from 1 and identify a subscription
 * for removal.
 */
#include "engine/render/platform_event.h"

#include <algorithm>

namespace engine {

PlatformEventHub& PlatformEventHub::instance() {
  static PlatformEventHub hub;
  return hub;
}

PlatformEventToken PlatformEventHub::subscribe(std::function<void(const PlatformEvent&)> fn) {
  subs_.push_back({++next_, std::move(fn)});
  return next_;
}

void PlatformEventHub::unsubscribe(PlatformEventToken token) {
  std::erase_if(subs_, [&](const Sub& s) { return s.token == token; });
}

void PlatformEventHub::dispatch(const PlatformEvent& e) {
  // A snapshot, so a listener may subscribe or unsubscribe while the event is delivered.
  auto snapshot = subs_;
  // Rechecking the live list skips a listener removed earlier in this delivery; one added during
  // it waits for the next event.
  for (auto& s : snapshot)
    if (std::any_of(subs_.begin(), subs_.end(), [&](const Sub& x) { return x.token == s.token; })) s.fn(e);
}

void PlatformEventHub::setTextInputActive(bool on) {
  textInputActive_ = on;
  if (textInput_) textInput_(on);
}

}  // namespace engine
