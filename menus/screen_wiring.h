#pragma once
// What every screen does the same way: re-arming a button on each opening (the listeners code added
// before go, the template's stay, then one handler) and writing the profile when a screen has
// granted something whose claim is already recorded.
#include <functional>

#include "app/profile/data_controller.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace screen_wiring {

template <class B>
void Rewire(const engine::Ref<B>& button, const engine::Object& owner, std::function<void()> handler) {
  if (!button) return;
  button->onClick.removeAllListeners();
  button->onClick.addListener(owner, std::move(handler));
}

// Coins, skins and prizes live in the data controller's memory until its next save; a grant whose
// guard (claim date, day counter, prize flag) is written at once is saved with it, so a restart
// neither loses the prize nor offers it again.
inline void SaveGrant() {
  if (auto* dc = DataController::instance.get()) dc->SaveData();
}

template <class T>
void SetActive(const engine::Ref<T>& ref, bool on) {
  if (!ref) return;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    ref->setActive(on);
  else
    ref->gameObject().setActive(on);
}

}  // namespace screen_wiring
