#include "main/level_runner.h"

#include <cstdlib>

#include "app/bridge/bridge_data.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "level/controller/game_manager.h"
#include "level/hero/player_manager.h"

namespace velgard {

std::filesystem::path LevelRunner::ProfileFolder(const std::filesystem::path& named) {
  if (!named.empty()) return named;
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "velgard-level-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

LevelRunner::LevelRunner(engine::Engine& engine, int level, std::filesystem::path script)
    : engine_(engine), level_(level), scriptPath_(std::move(script)) {}

std::shared_ptr<engine::SceneLoadOperation> LevelRunner::begin(std::string* error) {
  if (!scriptPath_.empty()) {
    try {
      script_ = engine::readJsonFile(scriptPath_, scriptPath_.string());
      // Checked now, so a bad script fails before anything plays.
      engine::InputScript::fromJson(ToScreen(*script_, [](engine::Vec2 p) { return p; }), scriptPath_.string());
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return nullptr;
    }
  }
  Utils::isHardMode = false;
  Utils::CurrentLevel(level_ - 1);
  // The boot's asset bridge, which the gameplay scene takes its level from.
  if (!BridgeData::Instance()) {
    auto go = engine::GameObject::create("BridgeData");
    go->addComponent<BridgeData>().dontDestroy = true;
    engine::dontDestroyOnLoad(*go);
  }
  load_ = engine_.scenes().loadSceneAsync("MainGame");
  return load_;
}

nlohmann::json LevelRunner::ToScreen(nlohmann::json script, const std::function<engine::Vec2(engine::Vec2)>& toScreen) {
  if (!script.is_object() || script.value("space", std::string("screen")) != "world") return script;
  script.erase("space");
  if (!script.contains("steps") || !script["steps"].is_array()) return script;
  for (auto& step : script["steps"]) {
    if (!step.is_object()) continue;
    for (const char* name : {"press", "move", "release", "cancel", "tap"}) {
      auto it = step.find(name);
      if (it == step.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) continue;
      engine::Vec2 s = toScreen({(*it)[0].get<float>(), (*it)[1].get<float>()});
      *it = nlohmann::json::array({s.x, s.y});
    }
  }
  return script;
}

bool LevelRunner::afterFrame() {
  if (!load_ || !load_->isDone() || !load_->error().empty()) return false;
  if (!started_) {
    started_ = true;
    if (script_) {
      auto* cam = engine::render::Camera::main();
      auto screen = ToScreen(*script_, [cam](engine::Vec2 p) {
        if (!cam) return p;
        engine::Vec3 s = cam->worldToScreenPoint({p.x, p.y, 0});
        return engine::Vec2{s.x, s.y};
      });
      engine::InputSystem::of(engine_).play(engine::InputScript::fromJson(screen, scriptPath_.string()));
    }
    return false;
  }
  ++frames_;
  Observe();
  return outcome_.decided;
}

void LevelRunner::Observe() {
  outcome_.frames = frames_;
  auto* gm = GameManager::instance.get();
  if (!gm) return;
  outcome_.state = std::string(engine::enumName(gm->gameState));
  using GS = GameManager::GAMESTATE;
  outcome_.decided = gm->gameState == GS::WIN || gm->gameState == GS::LOSE;
  if (gm->gameState == GS::LOSE)
    if (auto* hero = PlayerManager::Instance.get(); hero && hero->state == EUnitState::Die)
      outcome_.cause = std::string(engine::enumName(hero->dieReason));
}

std::string LevelRunner::outcomeLine() const {
  return engine::format("level {}: state={} cause={} frames={}", level_, outcome_.state, outcome_.cause, outcome_.frames);
}

}  // namespace velgard
