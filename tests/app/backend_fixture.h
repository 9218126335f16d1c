#pragma once
// A profile test with the loopback backend serving on 127.0.0.1 and the game's settings pointing
// at it. Answers come back on real worker threads, so `pumpUntil` steps frames with a short pause
// between them, bounded by a few seconds of real time.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/backend/backend_settings.h"
#include "app/profile/config.h"
#include "engine/core/engine.h"
#include "tests/app/profile_fixture.h"
#include "tools/backend/loopback_backend.h"

namespace app_test {

class BackendTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    ASSERT_TRUE(server_.start());
    useSettings(server_.url(), server_.url());
  }
  void TearDown() override {
    ResourceAsset<BackendSettings>::Install(nullptr);
    BackendSettings::SetOverrides({});
    ProfileTest::TearDown();
    server_.stop();
  }

  // Backend and geolocation addresses ("" switches one off), with short time-outs.
  void useSettings(std::string base, std::string geo, int timeoutMs = 3000) {
    auto s = std::make_shared<BackendSettings>();
    s->titleId = "VELGARD";
    s->baseUrl = std::move(base);
    s->geoServiceUrl = std::move(geo);
    s->timeoutMs = timeoutMs;
    s->connectTimeoutMs = std::min(timeoutMs, 1000);
    ResourceAsset<BackendSettings>::Install(s);
  }

  // Steps frames until `done` holds; false when it did not within the bound.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(8)) {
    auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      eng().step(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A port on this machine where nothing listens.
  static std::string closedPortUrl() {
    velgard::backend::LoopbackBackend probe;
    probe.start();
    std::string url = probe.url();
    probe.stop();
    return url;
  }

  // The game's title lets clients post statistics and ask for locations.
  velgard::backend::LoopbackBackend server_{{"127.0.0.1", 0, "VELGARD", "VN", true, true}};
};

}  // namespace app_test
