#pragma once
// A fresh engine over a real preference store in a temporary directory, which a test can close and
// reopen as the next start of the game would; the log lines written meanwhile; clean run statics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "support/engine_fixture.h"

namespace app_test {

class ProfileTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::log::setSink([this](engine::LogLevel level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
    resetStatics();
    openStore();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Prefs::install(nullptr);
    engine::log::setSink(nullptr);
  }

  void openStore() { engine::Prefs::install(engine::PreferenceStore::open(dir_.path())); }
  // Quits the run: the engine goes (its objects with it), the store is closed, then both start
  // again as on the next launch.
  void restart() {
    engine_.reset();
    engine::Prefs::install(nullptr);
    resetStatics();
    openStore();
    engine_ = std::make_unique<engine::Engine>();
  }
  static void resetStatics() {
    Utils::currentCoin = 0;
    Utils::pauseUpdateFetchIcon = false;
    DataParam::currentHero = 0;
    DataParam::currentPrincess = 0;
    DataParam::firsttime = 0;
  }

  int logged(engine::LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level && l.text.find(needle) != std::string::npos;
    return n;
  }
  int loggedExactly(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) n += l.text == text;
    return n;
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  testing_support::TempDir dir_;
  std::vector<Line> lines_;
};

}  // namespace app_test
