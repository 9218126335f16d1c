#pragma once
// The three routine runners that the engine's frame loop steps: update (once per frame), physics step
// (once per fixed step) and end of frame (once per frame, after rendering). With an engine running,
// `FrameLoop::main()` is that engine's loop (attached on first use, gone with the engine); without
// one it is a detached loop that tests step by hand.
#include <cstdint>

#include "engine/rx/micro_routine_runner.h"

namespace engine {
class Engine;
}

namespace Flowlet {

enum class FrameCountType : int { Update = 0, FixedUpdate = 1, EndOfFrame = 2 };

// Which clock a timer counts: scaled game time (stops at time scale 0) or real time.
enum class TimeBase { Scaled, Unscaled };

struct FrameTime {
  float deltaTime = 0;  // the fixed step inside a physics step
  float unscaledDeltaTime = 0;
  float time = 0;
  float unscaledTime = 0;
  std::uint64_t frameCount = 0;
  float delta(TimeBase base) const { return base == TimeBase::Scaled ? deltaTime : unscaledDeltaTime; }
};

class FrameLoop {
 public:
  static FrameLoop& main();

  FrameLoop() = default;
  explicit FrameLoop(engine::Engine& engine) : engine_(&engine) {}
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Any other phase value is an argument error "Invalid FrameCountType:<value>".
  MicroRoutineRunner& runner(FrameCountType phase);
  void start(MicroRoutine routine, FrameCountType phase = FrameCountType::Update) {
    runner(phase).add(std::move(routine));
  }
  void run(FrameCountType phase) { runner(phase).run(); }

  // The engine's current times when attached, else the hand-set ones.
  FrameTime time() const;

  // Detached loops only: one frame of `dt` seconds (scaled and unscaled alike): the physics-step
  // runner once, then update, then end of frame.
  void step(float dt);
  void setTime(const FrameTime& t) { manual_ = t; }

  void clear();
  std::size_t count() const;

 private:
  engine::Engine* engine_ = nullptr;
  FrameTime manual_;
  MicroRoutineRunner update_, fixed_, endOfFrame_;
};

}  // namespace Flowlet
