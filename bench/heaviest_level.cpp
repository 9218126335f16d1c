// The heaviest authored level (the one with the most liquid particles, at least 300) played
// headless from the gameplay scene with its winning script: 600 frames of 1/60 s through the
// whole frame (updates, the fixed physics steps and their contact dispatch, routines, timers,
// visibility; no drawing). Each frame is timed on its own; reported are the median frame time, its
// ratio to the 16.7 ms budget of a 60 fps frame, the slowest frame, the particle count and the
// process's peak resident memory (getrusage ru_maxrss).
// BM_HeaviestLevelDrawn plays the same frames with the off-screen SDL renderer drawing every one
// (what a screenshot uses); it also reports the median time spent in the back-end's drawing and
// that time's share of the frame. The Booted runs start the game from the Boot scene and open the
// level once the main menu is up, so the managers the boot makes (sound, publisher, backend, data)
// are there and answer the level's look-ups as in the game. Each run also reports the 99th
// percentile frame, the frames timed on the thread's CPU clock (steadier on a shared machine) and
// the indices of the five slowest of those.
// VELGARD_BENCH_LEVEL=N plays level N instead, whatever its particle count (a level whose load is
// enemies and a cannon rather than liquids). VELGARD_BENCH_TRACE=1 prints every timed frame with
// the world's dynamic and awake bodies and its contacts (all, touching). VELGARD_BENCH_SHOT=PREFIX
// writes each drawn run's last frame to PREFIX-drawn.png or PREFIX-booted-drawn.png, to compare
// what the runs draw.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/profile/utils.h"
#include "bench/frame_stats.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_backend.h"
#include "foundation/random_faster.h"
#include "level/controller/game_manager.h"
#include "level/liquids/unit.h"
#include "main/level_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr float kFrame = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kMinParticles = 300;

fs::path ScriptOf(int level) {
  return fs::path(__FILE__).parent_path().parent_path() / "tests" / "levels" / ("level" + std::to_string(level) + "_win.json");
}

// The liquid particles a level template holds once it is made (liquid groups fill themselves).
int ParticlesOf(engine::Engine& eng, int level) {
  auto t = eng.assets().loadKeyNow<engine::Template>("Level" + std::to_string(level));
  if (!t) return -1;
  auto copy = engine::instantiate(*t);
  int n = static_cast<int>(copy->getComponentsInChildren<Unit>(true).size());
  engine::destroyImmediate(*copy);
  return n;
}

struct Heaviest {
  int level = 0;
  int particles = 0;
};

// The level named by VELGARD_BENCH_LEVEL; 0 without one.
int ChosenLevel() {
  const char* env = std::getenv("VELGARD_BENCH_LEVEL");
  return env ? std::atoi(env) : 0;
}

Heaviest FindHeaviest() {
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  engine::Engine eng;
  Heaviest h;
  constexpr int kHighestLevel = 999;
  if (const int chosen = ChosenLevel(); chosen > 0) {
    h = {chosen, ParticlesOf(eng, chosen)};
  } else {
    // Levels are numbered in blocks that may land out of order: every key is looked at.
    for (int n = 1; n <= kHighestLevel; ++n) {
      if (!eng.assets().hasKey("Level" + std::to_string(n))) continue;
      int p = ParticlesOf(eng, n);
      if (p > h.particles) h = {n, p};
    }
  }
  engine::Prefs::install(nullptr);
  return h;
}

// Times each frame the wrapped back-end draws.
class TimedBackend : public engine::RenderBackend {
 public:
  explicit TimedBackend(std::unique_ptr<engine::RenderBackend> inner) : inner_(std::move(inner)) {}
  void renderFrame(const engine::DrawList& frame) override {
    auto t0 = std::chrono::steady_clock::now();
    inner_->renderFrame(frame);
    lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  std::optional<engine::Bitmap> capture() override { return inner_->capture(); }
  double lastMs = 0;

 private:
  std::unique_ptr<engine::RenderBackend> inner_;
};

void RunHeaviestLevel(benchmark::State& state, bool drawn, bool booted) {
  engine::log::setLevel(engine::LogLevel::Warning);
  const Heaviest heaviest = FindHeaviest();
  if (heaviest.particles < 0 || (ChosenLevel() == 0 && heaviest.particles < kMinParticles)) {
    state.SkipWithError(("the heaviest level has only " + std::to_string(heaviest.particles) + " particles").c_str());
    return;
  }
  std::vector<double> frameMs, drawMs, cpuMs;
  for (auto _ : state) {
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    Forgeline::Utility::RandomInstance::This().Reinitialise(20240601);
    engine::Engine eng;
    std::shared_ptr<TimedBackend> backend;
    if (drawn) {
      engine::SdlBackendOptions bo;
      bo.width = engine::Screen::width();
      bo.height = engine::Screen::height();
      bo.offscreen = true;
      std::string err;
      auto sdl = engine::createSdlBackend(bo, &err);
      if (!sdl) {
        state.SkipWithError(("cannot render off-screen: " + err).c_str());
        return;
      }
      backend = std::make_shared<TimedBackend>(std::move(sdl));
      engine::RenderSystem::of(eng).setBackend(backend);
    }
    if (booted) {
      // The launcher hands over to the main menu once the boot's managers are made.
      eng.scenes().loadSceneAsync("Boot");
      engine::HeadlessRunner(eng, kFrame).run(1200, [&] { return eng.scenes().activeScene().name() == "MainMenu"; });
      if (eng.scenes().activeScene().name() != "MainMenu") {
        state.SkipWithError("the boot did not reach the main menu");
        return;
      }
    }
    velgard::LevelRunner runner(eng, heaviest.level, ScriptOf(heaviest.level));
    std::string error;
    auto load = runner.begin(&error);
    if (!load) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Until the level is in play: the scene load and the level's instantiation are not timed.
    auto inPlay = [&] { return load->isDone() && GameManager::instance && GameManager::instance->mapLevel; };
    if (!inPlay()) engine::HeadlessRunner(eng, kFrame).run(600, [&] {
      runner.afterFrame();
      return inPlay();
    });
    frameMs.clear();
    drawMs.clear();
    cpuMs.clear();
    double total = 0;
    const bool trace = std::getenv("VELGARD_BENCH_TRACE") != nullptr;
    // Timed frames step bare: a wait for a worker (the next level's preload) would be timed too.
    for (int f = 0; f < kFrames; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      double c0 = bench::threadCpuMs();
      eng.step(kFrame);
      runner.afterFrame();
      cpuMs.push_back(bench::threadCpuMs() - c0);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      frameMs.push_back(ms);
      if (backend) drawMs.push_back(backend->lastMs);
      if (trace) {
        b2World& w = engine::PhysicsWorld::get().impl().world();
        int awake = 0, dynamic = 0, touching = 0, contacts = 0;
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
          if (b->GetType() == b2_dynamicBody) {
            ++dynamic;
            awake += b->IsAwake() ? 1 : 0;
          }
        for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
          ++contacts;
          touching += c->IsTouching() ? 1 : 0;
        }
        std::printf("trace %d %.3f ms dynamic %d awake %d contacts %d touching %d\n", f, cpuMs.back(), dynamic, awake,
                    contacts, touching);
      }
      total += ms;
    }
    state.SetIterationTime(total / 1000.0);
    if (const char* shot = std::getenv("VELGARD_BENCH_SHOT"); shot && backend) {
      const std::string file = std::string(shot) + (booted ? "-booted-drawn.png" : "-drawn.png");
      std::string err;
      auto image = backend->capture();
      if (!image || !engine::writePng(*image, file, &err)) std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), err.c_str());
    }
    engine::RenderSystem::of(eng).setBackend(nullptr);
    engine::Prefs::install(nullptr);
  }
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["level"] = heaviest.level;
  state.counters["particles"] = heaviest.particles;
  state.counters["median_frame_ms"] = median;
  state.counters["budget_ratio"] = median / kBudgetMs;
  state.counters["slowest_frame_ms"] = sorted.back();
  const double p99 = bench::statsOf(frameMs).p99;
  state.counters["p99_frame_ms"] = p99;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::printf("level %d, %d particles, %d frames%s%s: median %.3f ms (%.3f of the 16.7 ms budget), p99 %.3f ms, "
              "slowest %.3f ms, peak memory %.1f MB\n",
              heaviest.level, heaviest.particles, kFrames, booted ? " booted" : "", drawn ? " drawn" : "", median,
              median / kBudgetMs, p99, sorted.back(), static_cast<double>(usage.ru_maxrss) / 1024.0);
  const bench::FrameStats cpu = bench::statsOf(cpuMs);
  // Which frames the slowest are tells what part of the level they belong to (a pour, a landing).
  std::vector<int> order(cpuMs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const std::size_t shown = std::min<std::size_t>(5, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                    [&](int a, int b) { return cpuMs[a] > cpuMs[b]; });
  std::printf("  slowest frames on the thread's CPU clock:");
  for (std::size_t i = 0; i < shown; ++i) std::printf(" #%d %.2f ms", order[i], cpuMs[order[i]]);
  std::printf("\n");
  state.counters["cpu_median_frame_ms"] = cpu.median;
  state.counters["cpu_p99_frame_ms"] = cpu.p99;
  state.counters["cpu_slowest_frame_ms"] = cpu.slowest;
  std::printf("  on the thread's CPU clock: median %.3f ms, p99 %.3f ms, slowest %.3f ms\n", cpu.median, cpu.p99,
              cpu.slowest);
  if (drawn && !drawMs.empty()) {
    std::sort(drawMs.begin(), drawMs.end());
    const double drawMedian = drawMs[drawMs.size() / 2];
    state.counters["median_draw_ms"] = drawMedian;
    state.counters["draw_share"] = drawMedian / median;
    std::printf("  drawing (the back-end): median %.3f ms, %.0f%% of the median frame\n", drawMedian,
                100.0 * drawMedian / median);
  }
}

void BM_HeaviestLevel(benchmark::State& state) { RunHeaviestLevel(state, false, false); }
void BM_HeaviestLevelDrawn(benchmark::State& state) { RunHeaviestLevel(state, true, false); }
void BM_HeaviestLevelBooted(benchmark::State& state) { RunHeaviestLevel(state, false, true); }
void BM_HeaviestLevelBootedDrawn(benchmark::State& state) { RunHeaviestLevel(state, true, true); }
BENCHMARK(BM_HeaviestLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestLevelDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestLevelBooted)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestLevelBootedDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
