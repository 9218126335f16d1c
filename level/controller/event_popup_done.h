#pragma once
// Receiver of animation-clip events: the menu's loading animation loads the gameplay scene, the
// gameplay scene's loading overlay opens play.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class EventPopupDone : public engine::Component {
  VG_COMPONENT(EventPopupDone)
 public:
  void EventLoadScene();
  // Hides the overlay and opens play; only a level still in BEGIN is opened, so an early win or
  // loss is never turned back into play.
  void EventDisableLoading();
  // One step of the win panel's coin count-up.
  void EventCoinFly();

  bool invokeOperation(std::string_view name) override;
};
