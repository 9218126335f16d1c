// 10,000 float tweens running at once, stepped for 120 frames of 1/60 s on the frame loop's update
// runner (no engine: the loop is stepped by hand). Each tween plays 0 -> 1 over 3 s with OutQuad,
// so all of them run through every frame; a value costs one law evaluation and one mapping.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/rx/frame_loop.h"
#include "tween/easing.h"
#include "tween/tweener.h"

using namespace Forgeline::UniTween;

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 120;

void subscribeAll(std::vector<Flowlet::Disposable>& subs, float& sink) {
  auto law = Easing::OutQuad(3.f);
  for (int i = 0; i < kTweens; ++i)
    subs.push_back(Tweener::Play(0.f, 1.f + i * 1e-4f, law).subscribe([&sink](float v) { sink += v; }));
}

// Stepping only: the subscriptions are made and dropped outside the timing.
void BM_TweenMany_Step120Frames(benchmark::State& state) {
  auto& loop = Flowlet::FrameLoop::main();
  float sink = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Flowlet::Disposable> subs;
    subs.reserve(kTweens);
    subscribeAll(subs, sink);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) loop.step(1.f / 60.f);
    state.PauseTiming();
    loop.clear();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sink);
  state.counters["tween_frames"] =
      benchmark::Counter(double(kTweens) * kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TweenMany_Step120Frames)->Unit(benchmark::kMillisecond);

// Subscribing the 10,000 plays (first value inside subscribe) and stepping them.
void BM_TweenMany_SubscribeAndStep(benchmark::State& state) {
  auto& loop = Flowlet::FrameLoop::main();
  float sink = 0;
  for (auto _ : state) {
    std::vector<Flowlet::Disposable> subs;
    subs.reserve(kTweens);
    subscribeAll(subs, sink);
    for (int f = 0; f < kFrames; ++f) loop.step(1.f / 60.f);
    loop.clear();
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenMany_SubscribeAndStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
