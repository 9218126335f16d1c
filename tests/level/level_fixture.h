#pragma once
// Small levels built from inline JSON over the shared templates (Hero, Pin, Wall, ...), with a
// camera, a test-mode gameplay controller (the level placed starts itself) and the touch input;
// stepped with a fixed frame time and driven by scripted pointer input in world coordinates.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"
#include "level/pins/stick_barrier.h"
#include "support/engine_fixture.h"

namespace level_test {

inline constexpr float kFrame = 1.f / 60.f;

class LevelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    Utils::isHardMode = false;
    Utils::currentCoin = 0;
    DataParam::currentHero = 0;
    EngineTest::SetUp();
    spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 6.4}]})");
    controller_ = spawn(R"({"name": "GameManager", "components": [
        {"type": "GameManager", "isTest": true},
        {"type": "TouchManager", "lmTouch": ["Stick", "Rope"]}]})");
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Prefs::install(nullptr);
  }

  GameManager& gm() { return *GameManager::instance; }
  PlayerManager& hero() { return *PlayerManager::Instance; }
  MapLevelManager& map() { return *MapLevelManager::Instance; }

  // A level: `children` is the JSON list body of the level root's children.
  engine::Ref<engine::GameObject> level(const std::string& children, const std::string& quest = "NONE") {
    return spawn(R"({"name": "Level", "components": [{"type": "LevelMap"}, {"type": "MapLevelManager", "questType": ")" +
                 quest + R"("}], "children": [)" + children + "]}");
  }

  static engine::Vec2 screen(engine::Vec2 world) {
    auto* cam = engine::Camera::main();
    engine::Vec3 s = cam->worldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  // Scripts in world coordinates, frame 0 being the next frame stepped.
  void tap(int frame, engine::Vec2 world) { script_.tap(frame, screen(world)); }
  void pressRelease(int frame, engine::Vec2 world) {
    script_.press(frame, screen(world)).release(frame, screen(world));
  }
  void swipe(int from, int to, engine::Vec2 a, engine::Vec2 b) { script_.drag(from, to, screen(a), screen(b)); }
  void play() {
    engine::InputSystem::of(eng()).play(script_);
    script_ = {};
  }

  // Steps until `done` holds (checked after each frame); the frames stepped, or -1.
  int stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      frames(1, kFrame);
      if (done()) return i;
    }
    return -1;
  }
  float seconds(float s) {
    frames(static_cast<int>(s / kFrame + 0.5f), kFrame);
    return s;
  }

  engine::Ref<engine::GameObject> controller_;
  engine::InputScript script_;
};

// Level pieces.
inline std::string floorAt(float y, float width = 14) {
  return R"({"template": "Wall", "name": "Floor", "position": [0, )" + std::to_string(y - 0.5f) + R"(], "scale": [)" +
         std::to_string(width) + ", 1]}";
}
// The hero standing at (x, y), facing right (+1) or left (-1).
inline std::string heroAt(float x, float y, int facing = 1) {
  return R"({"template": "Hero", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "overrides": {"Skeleton": {"components": [{"type": "SceneSkeleton", "scaleX": )" + std::to_string(facing) +
         "}]}}}";
}
// A pin at (x, y) turned by `rotation` degrees, with StickBarrier fields (JSON members).
inline std::string pinAt(float x, float y, float rotation, const std::string& fields, const std::string& name = "Pin") {
  return R"({"template": "Pin", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "rotation": )" + std::to_string(rotation) +
         R"(, "components": [{"type": "StickBarrier")" + (fields.empty() ? "" : ", " + fields) + "}]}";
}

}  // namespace level_test
