#include "main/level_runner.h"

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

LevelRunner::LevelRunner(engine::Engine& engine, int level, std::filesystem::path script)
    : engine_(engine), level_(level), scriptPath_(std::move(script)) {}

std::shared_ptr<engine::SceneLoadOperation> LevelRunner::begin(std::string* error) {
  if (!scriptPath_.empty()) {
    try {
      // Read now, so a bad script fails before anything plays.
      script_ = engine::InputScript::fromData(engine::DataNode::readFile(scriptPath_, scriptPath_.string()));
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

bool LevelRunner::afterFrame() {
  if (!load_ || !load_->isDone() || !load_->error().empty()) return false;
  if (!started_) {
    started_ = true;
    if (script_) {
      auto* cam = engine::render::Camera::main();
      engine::InputScript screen = *script_;
      if (script_->space() == engine::ScriptSpace::World && cam)
        screen = script_->toScreen([cam](engine::Vec2 p) {
          engine::Vec3 s = cam->worldToScreenPoint({p.x, p.y, 0});
          return engine::Vec2{s.x, s.y};
        });
      engine::InputSystem::of(engine_).play(screen);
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
