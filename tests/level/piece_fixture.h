#pragma once
// A small level scene for the tests of liquids, pools, goals, the hostage and the end panel: a
// fresh engine and in-memory profile, a level controller in test mode (it loads nothing), and
// helpers to place the shipped templates (hero, particles, items) and step fixed frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/profile/data_param.h"
#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/haptics/haptics.h"
#include "engine/prefs/prefs.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"
#include "support/engine_fixture.h"

namespace level_test {

class PieceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    Utils::currentCoin = 0;
    Utils::pauseUpdateFetchIcon = false;
    Utils::isHardMode = false;
    DataParam::currentHero = 0;
    DataParam::currentPrincess = 0;
    wins_ = losses_ = 0;
    EngineTest::SetUp();
    gm_ = spawn(R"({"name": "GameManager", "components": [{"type": "GameManager", "isTest": true}]})")
              ->getComponent<GameManager>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Prefs::install(nullptr);
  }

  GameManager& gm() { return *gm_; }

  // A copy of a catalogued template at a world position.
  engine::GameObject& place(std::string_view key, engine::Vec2 at) {
    auto t = eng().assets().loadKeyNow<engine::Template>(key);
    EXPECT_TRUE(t) << key;
    return *engine::instantiate(*t, {at.x, at.y, 0}, 0);
  }
  template <class T>
  T& placed(std::string_view key, engine::Vec2 at) {
    auto* c = place(key, at).getComponentInChildren<T>(true);
    EXPECT_TRUE(c) << key;
    return *c;
  }
  // The shipped hero, standing on nothing in particular (its body keeps still).
  PlayerManager& hero(engine::Vec2 at) {
    auto& h = placed<PlayerManager>("Hero", at);
    if (h._rig2D) h._rig2D->setBodyType(engine::RigidbodyType2D::Kinematic);
    return h;
  }
  // The level's manager with a quest, and the loss and win reports it makes.
  MapLevelManager& levelManager(const char* quest = "NONE") {
    // A piece test places its hostage or goal later, so the quest is set after the load checks.
    auto* m = spawn(R"({"name": "Level", "components": [{"type": "MapLevelManager"}]})")->getComponent<MapLevelManager>();
    for (const auto& e : engine::EnumNames<MapLevelManager::QUEST_TYPE>::entries())
      if (e.name == quest) m->questType = static_cast<MapLevelManager::QUEST_TYPE>(e.value);
    m->outcomeReported.subscribe([this](bool won) { (won ? wins_ : losses_)++; });
    return *m;
  }
  // A floor of the shipped wall template, its top at y = 0.
  void floorAt(float x, float width) {
    spawn(engine::format(R"({{"template": "Wall", "position": [{}, -0.5], "scale": [{}, 1]}})", x, width));
  }
  // A particle that floats where it is put.
  template <class T>
  T& particle(std::string_view key, engine::Vec2 at) {
    auto& u = placed<T>(key, at);
    if (u.rid) u.rid->setGravityScale(0);
    return u;
  }
  // The sound manager shipped in the resources, on the recording back-end.
  SoundManager& sounds() {
    if (auto* s = SoundManager::Instance()) return *s;
    auto t = eng().assets().load<engine::Template>("SoundManager");
    engine::instantiate(*t);
    auto* s = SoundManager::Instance();
    s->CheckSound();
    recording().clear();
    return *s;
  }
  engine::RecordingAudioBackend& recording() { return *engine::AudioSystem::of(eng()).recording(); }
  int played(std::string_view clip) {
    auto lines = recording().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind("oneshot ", 0) == 0 && l.substr(8, clip.size() + 1) == std::string(clip) + " ";
    }));
  }
  int pulses(engine::HapticPulse p) {
    const auto& calls = engine::Haptics::current().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::HapticCall& c) {
      return c.kind == engine::HapticCall::Kind::Pulse && c.pulse == p;
    }));
  }
  // Fixed physics steps: one frame of exactly one step each.
  void steps(int n) { frames(n, eng().fixedDeltaTime()); }

  engine::Ref<GameManager> gm_;
  int wins_ = 0, losses_ = 0;
};

}  // namespace level_test
