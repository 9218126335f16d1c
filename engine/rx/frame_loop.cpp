#include "engine/rx/frame_loop.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/rx/frame_loop_system.h"

namespace Flowlet {

namespace {
// The attached loop of the current engine, cached because timers read the time on every step.
engine::Engine* cachedEngine = nullptr;
FrameLoop* cachedLoop = nullptr;
}  // namespace

FrameLoop& FrameLoop::main() {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) {
    static FrameLoop detached;
    return detached;
  }
  if (e != cachedEngine || !cachedLoop) {
    cachedLoop = &e->ensureSystem<FrameLoopSystem>(*e).loop();
    cachedEngine = e;
  }
  return *cachedLoop;
}

MicroRoutineRunner& FrameLoop::runner(FrameCountType phase) {
  switch (phase) {
    case FrameCountType::Update: return update_;
    case FrameCountType::FixedUpdate: return fixed_;
    case FrameCountType::EndOfFrame: return endOfFrame_;
  }
  throw engine::ArgumentError("Invalid FrameCountType:" + std::to_string(static_cast<int>(phase)));
}

FrameTime FrameLoop::time() const {
  if (!engine_) return manual_;
  FrameTime t;
  t.deltaTime = engine_->deltaTime();
  t.unscaledDeltaTime = engine_->unscaledDeltaTime();
  t.time = engine_->time();
  t.unscaledTime = engine_->unscaledTime();
  t.frameCount = engine_->frameCount();
  return t;
}

void FrameLoop::step(float dt) {
  if (engine_) throw engine::InvalidOperationError("An attached frame loop is stepped by its engine.");
  manual_.deltaTime = manual_.unscaledDeltaTime = dt;
  manual_.time += dt;
  manual_.unscaledTime += dt;
  ++manual_.frameCount;
  fixed_.run();
  update_.run();
  endOfFrame_.run();
}

void FrameLoop::clear() {
  update_.clear();
  fixed_.clear();
  endOfFrame_.clear();
}

std::size_t FrameLoop::count() const { return update_.count() + fixed_.count() + endOfFrame_.count(); }

FrameLoopSystem::FrameLoopSystem(engine::Engine& engine) : loop_(engine) {}

FrameLoopSystem::~FrameLoopSystem() {
  // Routines go first, while `main()` still finds this loop for whatever their captures do on the
  // way out (the engine's system list is being torn down around us).
  loop_.clear();
  if (cachedLoop == &loop_) {
    cachedLoop = nullptr;
    cachedEngine = nullptr;
  }
}

void FrameLoopSystem::onPhase(engine::FramePhase phase, engine::Engine&) {
  switch (phase) {
    case engine::FramePhase::AfterFixedStep: loop_.run(FrameCountType::FixedUpdate); break;
    case engine::FramePhase::Update: loop_.run(FrameCountType::Update); break;
    case engine::FramePhase::EndOfFrame: loop_.run(FrameCountType::EndOfFrame); break;
    default: break;
  }
}

}  // namespace Flowlet
