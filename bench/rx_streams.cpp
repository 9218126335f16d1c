// Per-frame stream costs at the tween engine's scale: N concurrent streams stepped by one frame,
// and the cost of starting and ending one. Runs on the detached frame loop (no engine).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/rx/frame_loop.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/operators/where.h"
#include "foundation/observable_ex.h"

namespace {

// A tween-shaped stream: progress from 0 by frame time over `duration`, then completion.
Flowlet::Observable<float> progress(float duration) {
  // The outer lambda runs to make a routine and returns the inner one, which is stepped per frame:
  // true keeps it for another frame, false ends it. The trailing 0.f is the initial value.
  return Flowlet::ObservableEx::FromMicroCoroutineWithInitialValue(
      [duration](Flowlet::ObserverPtr<float> o, Flowlet::CancellationToken token) {
        // `elapsed` lives in the closure, so each routine made here counts its own time from zero;
        // `mutable` lets it change between frames.
        return [o, token, duration, elapsed = 0.f]() mutable {
          // Cancellation is tested before time is added, so a cancelled routine completes without
          // sending another value.
          if (token.isCancellationRequested()) {
            o->onCompleted();
            return false;
          }
          elapsed += Flowlet::FrameLoop::main().time().deltaTime;
          // Strictly greater: with duration 1 and frames of 0.5 s the values are 0.5, 1, then a
          // final 1 with completion on the third frame. Overshoot is never sent, as the last value
          // is fixed at 1.
          if (elapsed > duration) {
            o->onNext(1.f);
            o->onCompleted();
            return false;
          }
          o->onNext(elapsed / duration);
          return true;
        };
      },
      0.f);
}

void BM_FrameOfTweenStreams(benchmark::State& state) {
  auto& loop = Flowlet::FrameLoop::main();
  loop.clear();
  // Sized once and never resized, because the subscribers below hold references to its elements.
  std::vector<float> sink(static_cast<std::size_t>(state.range(0)));
  std::vector<Flowlet::Disposable> subs;
  // A duration of 1e9 s cannot run out at 1/60 s per step, so every timed frame steps the full set
  // of streams.
  for (auto& slot : sink)
    subs.push_back((progress(1e9f) | Flowlet::select([](float p) { return 10.f * p; }))
                       .subscribe([&slot](float v) { slot = v; }));
  for (auto _ : state) loop.step(1.f / 60);
  benchmark::DoNotOptimize(sink.data());
  for (auto& d : subs) d.dispose();
  // Routines notice the disposal only when stepped, so this untimed frame lets them end while
  // `sink` still exists.
  loop.step(1.f / 60);
  // One iteration is one frame, so items are stream-frames: 1,000 streams over 50 frames count as
  // 50,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfTweenStreams)->Arg(1000)->Arg(10000);

void BM_FrameOfEveryUpdateChains(benchmark::State& state) {
  auto& loop = Flowlet::FrameLoop::main();
  loop.clear();
  std::int64_t total = 0;
  std::vector<Flowlet::Disposable> subs;
  for (int i = 0; i < state.range(0); ++i)
    subs.push_back((Flowlet::everyUpdate() | Flowlet::where([](std::int64_t n) { return n >= 0; }) |
                    Flowlet::select([](std::int64_t n) { return n + 1; }))
                       .subscribe([&total](std::int64_t n) { total += n; }));
  for (auto _ : state) loop.step(1.f / 60);
  benchmark::DoNotOptimize(total);
  for (auto& d : subs) d.dispose();
  loop.step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfEveryUpdateChains)->Arg(10000);

// Subscribe, one frame, dispose, the frame in which the routine ends.
void BM_StartAndEndOneTween(benchmark::State& state) {
  auto& loop = Flowlet::FrameLoop::main();
  loop.clear();
  // Built once outside the loop, so composing the operators is not part of the measured cost.
  auto stream = progress(1.f) | Flowlet::select([](float p) { return 2.f * p; });
  float sink = 0;
  for (auto _ : state) {
    auto d = stream.subscribe([&sink](float v) { sink = v; });
    loop.step(1.f / 60);
    d.dispose();
    // Without this step, the routine's end would fall into the next iteration's first frame.
    loop.step(1.f / 60);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_StartAndEndOneTween);

}  // namespace

BENCHMARK_MAIN();
