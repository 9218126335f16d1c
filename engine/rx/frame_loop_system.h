#pragma once
// Hooks the frame loop's runners into the engine's phases: physics step after each fixed step,
// update after the components' update, end of frame after late update.
#include "engine/core/engine.h"
#include "engine/rx/frame_loop.h"

namespace Flowlet {

class FrameLoopSystem final : public engine::FrameSystem {
 public:
  explicit FrameLoopSystem(engine::Engine& engine);
  ~FrameLoopSystem() override;
  void onPhase(engine::FramePhase phase, engine::Engine& engine) override;
  FrameLoop& loop() { return loop_; }

 private:
  FrameLoop loop_;
};

}  // namespace Flowlet
