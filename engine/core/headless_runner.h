#pragma once
// HeadlessRunner: frames at a fixed dt with no window, for the executable's headless mode, the
// level suite, the benchmarks and tests.
//
// Contract: `frame()` steps the engine once by `dt`, then lets every worker action started so far
// (async::run) return before it comes back, so the frame on which a worker's result is taken up
// does not depend on how busy the machine is; a worker still running after `workerWait` is left
// behind (the frame count then does depend on the machine, which only a hung worker causes).
// `run()` stops on a condition or a frame limit and says which.
//
//   engine::HeadlessRunner runner(eng);
//   auto r = runner.run(600, [&] { return level.decided(); });   // asked after each frame
//   if (r.stop == engine::HeadlessStop::FrameLimit) ...
#include <chrono>
#include <functional>

namespace engine {

class Engine;

enum class HeadlessStop {
  Condition,   // the stop condition answered true
  FrameLimit,  // the frame limit was reached first
};

struct HeadlessRun {
  HeadlessStop stop = HeadlessStop::FrameLimit;
  int frames = 0;  // frames stepped by this run
  bool stoppedByCondition() const { return stop == HeadlessStop::Condition; }
};

class HeadlessRunner {
 public:
  static constexpr float kDefaultDt = 1.f / 60.f;
  // Long enough for a scene load under the sanitizers; only a hung worker waits this out.
  static constexpr std::chrono::milliseconds kDefaultWorkerWait{1000};

  explicit HeadlessRunner(Engine& engine, float dt = kDefaultDt,
                          std::chrono::milliseconds workerWait = kDefaultWorkerWait);

  float dt() const { return dt_; }

  // One frame, then the worker actions return.
  void frame();
  // Frames until `stop` (asked after each frame) answers true, or `limit` frames have run; a
  // negative limit means no limit. Without a condition it runs exactly `limit` frames.
  HeadlessRun run(int limit, const std::function<bool()>& stop = {});
  // As run(), but asks `done` before each frame too: when it already holds, no frame runs.
  HeadlessRun runUntil(const std::function<bool()>& done, int limit);

  // Waits (bounded) until no worker action of any engine is running.
  static void waitForWorkers(std::chrono::milliseconds bound = kDefaultWorkerWait);

 private:
  Engine& engine_;
  float dt_;
  std::chrono::milliseconds workerWait_;
};

}  // namespace engine
