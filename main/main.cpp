// The velgard executable: opens the player profile, starts the engine, loads the first scene and
// drives frames, headless with a fixed step or in real time.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "main/launch_options.h"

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

  auto profile = opts.profileDir.empty() ? engine::Prefs::defaultDirectory() : opts.profileDir;
  engine::platform::setProfileDir(profile);
  engine::platform::startFileLog();
  engine::Prefs::install(engine::PreferenceStore::open(profile));
  engine::log::info("velgard {} profile {}", engine::platform::appVersion(), profile.string());

  engine::EngineOptions eo;
  eo.assetRoot = opts.assetDir;
  engine::Engine eng(eo);
  eng.scenes().sceneLoaded.subscribe(
      [](engine::Scene& s, engine::LoadSceneMode) { engine::log::info("scene \"{}\" loaded", s.name()); });
  auto first = eng.scenes().loadSceneAsync(opts.firstScene);

  constexpr float kFrame = 1.f / 60.f;
  auto next = std::chrono::steady_clock::now();
  auto last = next;
  for (int frame = 0; opts.frames < 0 || frame < opts.frames; ++frame) {
    if (opts.headless) {
      eng.step(kFrame);
    } else {
      auto now = std::chrono::steady_clock::now();
      eng.step(std::chrono::duration<float>(now - last).count());
      last = now;
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    if (first && first->isDone()) {
      if (!first->error().empty()) {
        engine::log::error("cannot start: {}", first->error());
        return 1;
      }
      first.reset();
    }
  }
  eng.sendQuit();
  engine::log::info("stopped after {} frames", eng.frameCount());
  return 0;
}
