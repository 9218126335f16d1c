// How the cost of a liquid grows with its particles: one block of water particles (the game's
// WaterUnit template) in a box of three walls, 100 to 3,000 particles, 300 frames of 1/60 s through
// the whole frame. "At rest" lets the block settle on the floor untimed until every particle
// sleeps (at most 1,800 frames; the frames it took are reported); "dropped" lets it fall 3 units
// onto the floor in the timed frames. Reported per run: median
// frame, 99th percentile, slowest frame and the median's cost per particle, on the thread's CPU
// clock (the wall-clock median too), and how many particles are awake after the last frame; at the end a table with the growth exponent between
// neighbouring sizes (1 = linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/frame_stats.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"

namespace {

constexpr int kFrames = 300;
constexpr int kMaxSettleFrames = 1800;
constexpr float kFrame = 1.f / 60.f;
constexpr float kSpacing = 0.19f;  // a little over a particle's diameter (0.18)
constexpr float kDropHeight = 3;
constexpr int kGroundLayer = 13;

struct Row {
  double median, p99, slowest;
  int awake;
  int settled;  // untimed frames until all slept (at rest)
};
std::map<std::pair<bool, int>, Row> g_rows;

void wall(float x, float y, float w, float h) {
  auto o = engine::GameObject::create("Wall");
  o->setLayer(kGroundLayer);
  o->transform().setLocalPosition({x, y, 0});
  o->addComponent<engine::BoxCollider2D>().setSize({w, h});
}

void RunBlock(benchmark::State& state, bool dropped) {
  engine::log::setLevel(engine::LogLevel::Warning);
  const int n = static_cast<int>(state.range(0));
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const float width = static_cast<float>(columns) * kSpacing;
  bench::FrameStats stats, wallStats;
  int contacts = 0, awake = 0, settled = 0;
  for (auto _ : state) {
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    {
      engine::Engine eng;
      auto water = eng.assets().loadKeyNow<engine::Template>("WaterUnit");
      if (!water) {
        state.SkipWithError("no WaterUnit template");
        return;
      }
      wall(0, -0.25f, width + 2, 0.5f);
      wall(-width / 2 - 0.75f, 10, 0.5f, 20);
      wall(width / 2 + 0.75f, 10, 0.5f, 20);
      auto liquid = engine::GameObject::create("Liquid");
      const float base = (dropped ? kDropHeight : 0) + kSpacing / 2;
      for (int i = 0; i < n; ++i) {
        float x = -width / 2 + kSpacing * (static_cast<float>(i % columns) + 0.5f);
        float y = base + kSpacing * static_cast<float>(i / columns);
        engine::instantiate(*water, {x, y, 0}, 0, &liquid->transform());
      }
      eng.step(0);
      auto awakeCount = [&] {
        int a = 0;
        for (auto* rb : liquid->getComponentsInChildren<engine::Rigidbody2D>(true)) a += rb->isAwake() ? 1 : 0;
        return a;
      };
      settled = 0;
      if (!dropped)
        while (settled < kMaxSettleFrames && (settled % 30 != 0 || settled < 60 || awakeCount() > 0)) {
          eng.step(kFrame);
          ++settled;
        }
      std::vector<double> cpuMs, wallMs;
      for (int f = 0; f < kFrames; ++f) {
        bench::FrameTime t = bench::timeMs([&] { eng.step(kFrame); });
        cpuMs.push_back(t.cpu);
        wallMs.push_back(t.wall);
      }
      stats = bench::statsOf(cpuMs);
      wallStats = bench::statsOf(wallMs);
      contacts = engine::PhysicsWorld::get().contactCount();
      awake = awakeCount();
      state.SetIterationTime(wallStats.total / 1000.0);
    }
    engine::Prefs::install(nullptr);
  }
  state.counters["particles"] = n;
  state.counters["median_ms"] = stats.median;
  state.counters["wall_median_ms"] = wallStats.median;
  state.counters["p99_ms"] = stats.p99;
  state.counters["slowest_ms"] = stats.slowest;
  state.counters["us_per_particle"] = 1000.0 * stats.median / n;
  state.counters["touching"] = contacts;
  state.counters["awake"] = awake;
  if (!dropped) state.counters["settle_frames"] = settled;
  g_rows[{dropped, n}] = {stats.median, stats.p99, stats.slowest, awake, settled};
}

void BM_WaterBlockAtRest(benchmark::State& state) { RunBlock(state, false); }
void BM_WaterBlockDropped(benchmark::State& state) { RunBlock(state, true); }
BENCHMARK(BM_WaterBlockAtRest)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaterBlockDropped)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (bool dropped : {false, true}) {
    std::printf("%s (thread CPU): particles, median ms, p99 ms, slowest ms, us per particle, exponent of the median, awake at the end%s\n",
                dropped ? "dropped" : "at rest", dropped ? "" : ", frames to settle");
    const Row* last = nullptr;
    int lastN = 0;
    for (auto& [key, row] : g_rows) {
      if (key.first != dropped) continue;
      double exponent = last ? std::log(row.median / last->median) / std::log(double(key.second) / lastN) : 0;
      std::printf("  %5d  %8.3f  %8.3f  %8.3f  %6.3f  %4s  %5d", key.second, row.median, row.p99, row.slowest,
                  1000.0 * row.median / key.second, last ? std::to_string(exponent).substr(0, 4).c_str() : "-", row.awake);
      if (dropped)
        std::printf("\n");
      else
        std::printf("  %5d\n", row.settled);
      last = &row;
      lastN = key.second;
    }
  }
  return 0;
}
