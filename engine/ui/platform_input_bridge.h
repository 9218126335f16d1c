#pragma once
// Carries the window's events (render's platform hub, plain values) into the input system, and
// the input system's wish for text entry back to the window. The input layer knows no window and
// the window knows no input layer; this bridge, installed once by the runner, joins them.
#include "engine/core/engine.h"
#include "engine/render/platform_event.h"

namespace engine {

class InputSystem;

class PlatformInputBridge final : public FrameSystem {
 public:
  explicit PlatformInputBridge(Engine& engine);
  ~PlatformInputBridge() override;
  static PlatformInputBridge& install(Engine& engine);

  // One window event, as the hub delivers it.
  void handle(const render::PlatformEvent& e);

  void onPhase(FramePhase phase, Engine& engine) override;
  int order() const override { return -200; }  // before the input system reads its queue

 private:
  Engine& engine_;
  render::PlatformEventToken token_ = 0;
  bool textInputOn_ = false;
};

}  // namespace engine
