// The velgard executable: opens the player profile, starts the engine, loads the first scene and
// drives frames: in a window in real time, headless with a fixed step, or off-screen with a fixed
// step ending in a screenshot.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/backend/backend_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/data_reader.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/platform_event.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_backend.h"
#include "engine/sdk/sdk_simulator.h"
#include "engine/sdk/ui_ad_presenter.h"
#include "foundation/random_seed.h"
#include "main/launch_options.h"
#include "main/level_checker.h"
#include "main/level_runner.h"
#include "main/window_input.h"

namespace {
constexpr int kScreenshotFrames = 5;
constexpr int kLevelFrames = 60 * 60;  // a level run gives up after a minute of play
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto opts = velgard::parseLaunchOptions(args);
  if (opts.help) {
    std::fputs(velgard::launchUsage().c_str(), stdout);
    return 0;
  }
  if (!opts.errors.empty()) {
    for (auto& e : opts.errors) std::fprintf(stderr, "velgard: %s\n", e.c_str());
    std::fputs(velgard::launchUsage().c_str(), stderr);
    return 2;
  }

  // The checker makes an engine and a throwaway profile per run of its own.
  if (opts.checkLevel != 0) {
    if (!opts.assetDir.empty()) setenv("VELGARD_ASSETS", opts.assetDir.string().c_str(), 1);
    engine::log::setLevel(engine::LogLevel::Warning);
    velgard::CheckOptions co;
    co.levelDir = opts.levelDir;
    if (!opts.scriptDir.empty()) co.scriptDir = opts.scriptDir;
    if (opts.seed) co.seed = *opts.seed;
    std::vector<velgard::LevelId> levels;
    if (opts.checkLevel > 0)
      levels.emplace_back(opts.checkLevel, opts.hard);
    else if (opts.hard)
      levels = velgard::HardLevelsToCheck(co);
    else
      for (int n = 1, last = velgard::CountLevels(co); n <= last; ++n) levels.emplace_back(n);
    std::vector<velgard::LevelReport> reports;
    for (const auto& id : levels) reports.push_back(velgard::CheckLevel(id, co));
    if (reports.size() == 1) std::fputs(velgard::ReportRuns(reports.front()).c_str(), stdout);
    std::fputs(velgard::ReportTable(reports).c_str(), stdout);
    const bool passed = std::all_of(reports.begin(), reports.end(), [](const auto& r) { return r.passed(); });
    return passed && !reports.empty() ? 0 : static_cast<int>(velgard::RunExit::OtherOutcome);
  }

  // A level run plays on a throwaway profile in a folder of its own unless one is named.
  const bool levelMode = opts.level > 0;
  auto profile = levelMode ? velgard::LevelRunner::ProfileFolder(opts.profileDir)
                 : opts.profileDir.empty() ? engine::Prefs::defaultDirectory()
                                           : opts.profileDir;
  // Said once and plainly: without a usable folder nothing of this run outlives it.
  if (auto problem = engine::profileDirProblem(profile))
    engine::log::error("the profile folder \"{}\" cannot be used ({}): progress, the log and analytics will not be "
                       "kept after this run (choose another with --profile-dir)",
                       profile.string(), *problem);
  engine::setProfileDir(profile);
  engine::startFileLog();
  // A level run is repeatable: the same seed and script give the same frames and outcome.
  if (opts.seed || levelMode) foundation::SeedRandom(opts.seed.value_or(velgard::kCheckSeed));
  engine::Prefs::install(levelMode && opts.profileDir.empty() ? engine::PreferenceStore::openInMemory()
                                                               : engine::PreferenceStore::open(profile));
  // A damaged profile that was restored (or lost) is told on the console as well as in the log.
  if (const std::string& notice = engine::Prefs::store().recoveryNotice(); !notice.empty())
    std::fprintf(stderr, "velgard: %s\n", notice.c_str());
  engine::log::info("velgard {} profile {}", engine::appVersion(), profile.string());

  // Online services: the command line wins over the environment and the settings file.
  BackendSettings::SetOverrides({std::nullopt, opts.backendUrl, opts.geoUrl});

  engine::EngineOptions eo;
  eo.assetRoot = opts.assetDir;
  engine::Engine eng(eo);

  // One back-end for the whole run: the window, an off-screen surface for a screenshot, or none.
  const bool screenshot = !opts.screenshot.empty();
  const bool windowed = !opts.headless && !screenshot;
  engine::SdlBackendOptions bo;
  bo.width = engine::Screen::width();
  bo.height = engine::Screen::height();
  bo.offscreen = screenshot;
  std::shared_ptr<engine::RenderBackend> backend;
  if (windowed || screenshot) {
    std::string err;
    backend = engine::createSdlBackend(bo, &err);
    if (!backend) {
      std::fprintf(stderr, "velgard: cannot %s: %s%s\n", windowed ? "open the window" : "render off-screen", err.c_str(),
                   windowed ? " (use --headless or --screenshot without a display)" : "");
      return 1;
    }
  }
  engine::RenderSystem::of(eng).setBackend(backend);
  // Sound plays in the window; headless runs and screenshots record it instead.
  if (windowed) engine::AudioSystem::chooseDevice();
  // The publisher SDK is the desktop simulator: its ads show over the window, headless they end
  // at once. Analytics go to <profile>/analytics.log.
  std::shared_ptr<engine::AdPresenter> adPresenter;
  if (windowed) adPresenter = std::make_shared<engine::UiAdPresenter>();
  engine::installBridge(engine::SdkSimulator::fromAssets(eng.assetRoot(), profile, adPresenter));

  bool running = true;
  auto& hub = engine::PlatformEventHub::instance();
  auto windowEvents = hub.subscribe([&](const engine::PlatformEvent& e) {
    using T = engine::PlatformEventType;
    switch (e.type) {
      case T::Quit: running = false; break;
      case T::FocusGained: eng.sendFocus(true); break;
      case T::FocusLost: eng.sendFocus(false); break;
      case T::Paused: eng.sendPause(true); break;
      case T::Resumed: eng.sendPause(false); break;
      default: break;
    }
  });

  // Pointer, touch, key and text events of the window reach the input system.
  std::optional<velgard::WindowInput> windowInput;
  if (windowed) windowInput.emplace(eng);

  eng.scenes().sceneLoaded.subscribe(
      [](engine::Scene& s, engine::LoadSceneMode) { engine::log::info("scene \"{}\" loaded", s.name()); });
  std::optional<velgard::LevelRunner> runner;
  std::shared_ptr<engine::SceneLoadOperation> first;
  if (levelMode) {
    const velgard::LevelId id(opts.level, opts.hard);
    runner.emplace(eng, id, opts.script);
    runner->setPlayEnd(opts.playEnd);
    if (!opts.levelDir.empty()) runner->setLevelFile(opts.levelDir / (id.Stem() + ".json"));
    std::string err;
    first = runner->begin(&err);
    if (!first) {
      std::fprintf(stderr, "velgard: %s\n", err.c_str());
      if (runner->loadFailed()) std::printf("%s\n", runner->outcomeLine().c_str());
      return static_cast<int>(runner->loadFailed() ? velgard::RunExit::LoadFailed : velgard::RunExit::Usage);
    }
  } else {
    first = eng.scenes().loadSceneAsync(opts.firstScene);
    // A scene's screens pictured by script: the taps that open them, from the first frame.
    if (!opts.script.empty()) {
      try {
        const auto doc = engine::DataNode::readFile(opts.script, opts.script.string());
        engine::InputSystem::of(eng).play(engine::InputScript::fromData(doc));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "velgard: %s\n", e.what());
        return static_cast<int>(velgard::RunExit::Usage);
      }
    }
  }

  int frames = opts.frames;
  if (screenshot && frames < 0) frames = kScreenshotFrames;
  if (levelMode && frames < 0) frames = kLevelFrames;
  constexpr float kFrame = 1.f / 60.f;
  int exitCode = 0;
  // After each frame: true to stop (the first scene failed, or the level was decided).
  auto afterFrame = [&]() -> bool {
    if (first && first->isDone()) {
      if (!first->error().empty()) {
        engine::log::error("cannot start: {}", first->error());
        exitCode = 1;
        return true;
      }
      first.reset();
    }
    // A screenshot of a level plays on to its frame count, so the end panel can be pictured.
    return runner && runner->afterFrame() && !screenshot;
  };
  if (windowed) {
    const auto kFrameTime = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    auto last = next;
    for (int frame = 0; running && (frames < 0 || frame < frames); ++frame) {
      backend->pumpEvents();
      if (!running) break;
      auto now = std::chrono::steady_clock::now();
      eng.step(std::chrono::duration<float>(now - last).count());
      windowInput->syncTextInput();
      last = now;
      next += kFrameTime;
      now = std::chrono::steady_clock::now();
      if (next < now - kFrameTime) next = now;  // fell behind (a stall): do not rush to catch up
      std::this_thread::sleep_until(next);
      if (afterFrame()) break;
    }
  } else if (running) {
    engine::HeadlessRunner(eng, kFrame).run(frames, [&] { return afterFrame() || !running; });
  }
  if (runner) std::printf("%s\n", runner->outcomeLine().c_str());
  hub.unsubscribe(windowEvents);

  if (screenshot && exitCode == 0) {
    std::string err;
    auto image = backend->capture();
    if (!image || !engine::writePng(*image, opts.screenshot, &err)) {
      engine::log::error("screenshot {}: {}", opts.screenshot.string(), image ? err : "nothing was drawn");
      exitCode = 1;
    } else {
      engine::log::info("screenshot {} ({}x{})", opts.screenshot.string(), image->width, image->height);
    }
  }
  // A level run's code says how the level ended (--help); a failed start or screenshot wins.
  if (runner && exitCode == 0)
    exitCode = static_cast<int>(runner->loadFailed() ? velgard::RunExit::LoadFailed
                                                     : velgard::ExitFor(runner->outcome(), runner->expect()));
  eng.sendQuit();
  engine::log::info("stopped after {} frames", eng.frameCount());
  engine::installBridge(nullptr);
  return exitCode;
}
