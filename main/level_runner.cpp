#include "main/level_runner.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "app/bridge/bridge_data.h"
#include "app/publisher/quorvel_manager.h"
#include "app/publisher/quorvel_sdk.h"
#include "app/profile/config.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/template.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/level_end/level_end_sequence.h"
#include "level/hero/player_manager.h"

namespace velgard {

namespace {
// The level is placed a few frames after the scene loads (it is fetched through the asset
// bridge); two seconds without it means its load failed.
constexpr std::uint64_t kPlacedBy = 120;
// The end panel shows half a second after the decision; a second more and it never will.
constexpr std::uint64_t kPanelBy = 90;
// The coins a first start has: the boot scene's profile controller.
constexpr int kBootCoins = 500;

// The descriptor named by $VELGARD_SAVE_MARKS, or -1.
int saveMarksFd() {
  const char* env = std::getenv("VELGARD_SAVE_MARKS");
  int fd = -1;
  if (!env || std::from_chars(env, env + std::strlen(env), fd).ec != std::errc()) return -1;
  return fd;
}
}  // namespace

RunExit ExitFor(const LevelOutcome& outcome, const std::optional<LevelExpect>& expect) {
  if (outcome.left) return RunExit::LeftLevel;
  if (!outcome.decided) return RunExit::TimedOut;
  if (!expect || expect->state.empty()) return RunExit::Expected;
  if (outcome.state != expect->state) return RunExit::OtherOutcome;
  if (!expect->cause.empty() && outcome.cause != expect->cause) return RunExit::OtherOutcome;
  return RunExit::Expected;
}

std::filesystem::path LevelRunner::ProfileFolder(const std::filesystem::path& named) {
  if (!named.empty()) return named;
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "velgard-level-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

LevelRunner::LevelRunner(engine::Engine& engine, LevelId level, std::filesystem::path script)
    : engine_(engine), level_(level), scriptPath_(std::move(script)) {}

LevelRunner::~LevelRunner() {
  if (unloaded_) engine_.scenes().sceneUnloaded.unsubscribe(unloaded_);
}

std::optional<LevelExpect> LevelRunner::ExpectOf(const engine::DataNode& script) {
  if (!script.isObject() || !script.has("expect")) return std::nullopt;
  const engine::DataNode e = script["expect"];
  e.requireObject();
  e.allowOnly({"state", "cause"});
  LevelExpect out{e.stringOr("state", ""), e.stringOr("cause", "")};
  if (!out.state.empty() && out.state != "WIN" && out.state != "LOSE") e["state"].fail("expected \"WIN\" or \"LOSE\"");
  return out;
}

void LevelRunner::Fail(std::string message) {
  loadFailed_ = true;
  loadError_ = std::move(message);
}

std::shared_ptr<engine::SceneLoadOperation> LevelRunner::begin(std::string* error) {
  if (!scriptPath_.empty()) {
    try {
      // Read now, so a bad script fails before anything plays.
      const auto doc = engine::DataNode::readFile(scriptPath_, scriptPath_.string());
      script_ = engine::InputScript::fromData(doc);
      expect_ = ExpectOf(doc);
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return nullptr;
    }
  }
  const std::string key = level_.Key();
  if (!levelFile_.empty()) engine_.assets().overrideKey(key, std::filesystem::absolute(levelFile_).string());
  // Past the Config's reach the bridge would rotate in another level under this number; past the
  // grid's last hard level the game would never play it.
  if (const int reach = Config::MaxLevelCanReach(); !level_.hard && level_.number > reach) {
    Fail(engine::format("level {} is past the last level the Config reaches ({}); register it in "
                        "assets/catalogue.json and raise maxLevelCanReach (docs/levels.md)", level_.number, reach));
  } else if (level_.hard && level_.number > kHardLevelCount) {
    Fail(engine::format("hard level {} is past the last hard level ({})", level_.number, kHardLevelCount));
  } else if (!engine_.assets().hasKey(key)) {
    Fail(engine::format("{} has no catalogue key \"{}\"", level_.Name(), key));
  } else {
    std::string err;
    if (!engine_.assets().loadKeyNow<engine::Template>(key, &err))
      Fail(engine::format("{} did not load: {}", level_.Name(), err.empty() ? "see the log" : err));
  }
  if (loadFailed_) {
    if (error) *error = loadError_;
    return nullptr;
  }
  // The gameplay scene takes a hard level by the hard-level index, a normal one by the level index.
  Utils::isHardMode = level_.hard;
  if (level_.hard)
    Utils::CurrentHardLevel(level_.number - 1);
  else
    Utils::CurrentLevel(level_.number - 1);
  // The boot's asset bridge, which the gameplay scene takes its level from.
  if (!BridgeData::Instance()) {
    auto go = engine::GameObject::create("BridgeData");
    go->addComponent<BridgeData>().dontDestroy = true;
    engine::dontDestroyOnLoad(*go);
  }
  if (playEnd_ && !DataController::instance.get()) {
    // Made inactive so its start-up reads the boot's coins, not the component's default.
    auto go = engine::GameObject::create("DataController");
    go->setActive(false);
    go->addComponent<DataController>().initCoin = kBootCoins;
    go->setActive(true);
  }
  if (const int fd = saveMarksFd(); playEnd_ && fd >= 0)
    LevelEndSequence::saveMarks = [fd](bool begins) {
      const char mark = begins ? 'B' : 'E';
      // A mark that cannot be written only leaves the watcher without it.
      [[maybe_unused]] const ssize_t n = write(fd, &mark, 1);
    };
  // The boot's publisher SDK and ad manager, so the end panel's video offers play as in the game.
  if (!Quorvel::Api::QuorvelSDK::initialized) Quorvel::Api::QuorvelSDK::initSDK();
  if (!QuorvelManager::Instance()) {
    auto go = engine::GameObject::create("QuorvelManager");
    go->addComponent<QuorvelManager>().dontDestroy = true;
    engine::dontDestroyOnLoad(*go);
  }
  // Replay, next and the HUD's menu button all unload the gameplay scene: what follows is no
  // longer this run.
  unloaded_ = engine_.scenes().sceneUnloaded.subscribe([this](engine::Scene& s) {
    if (started_ && s.name() == "MainGame" && !outcome_.decided) outcome_.left = true;
  });
  load_ = engine_.scenes().loadSceneAsync("MainGame");
  return load_;
}

void LevelRunner::playWorldScript(const engine::InputScript& script) {
  auto* cam = engine::Camera::main();
  engine::InputScript screen = script;
  if (script.space() == engine::ScriptSpace::World && cam)
    screen = script.toScreen([cam](engine::Vec2 p) {
      engine::Vec3 s = cam->worldToScreenPoint({p.x, p.y, 0});
      return engine::Vec2{s.x, s.y};
    });
  engine::InputSystem::of(engine_).play(screen);
}

bool LevelRunner::afterFrame() {
  if (loadFailed_ || !load_ || !load_->isDone() || !load_->error().empty()) return false;
  if (outcome_.left) return true;
  if (!started_) {
    started_ = true;
    if (scriptMaker_) script_ = scriptMaker_();
    if (script_) playWorldScript(*script_);
    return false;
  }
  ++frames_;
  Observe();
  if (!outcome_.decided && frames_ == kPlacedBy) {
    auto* gm = GameManager::instance.get();
    if (!gm || !gm->mapLevel) {
      Fail(engine::format("{} was not placed in the gameplay scene (see the log)", level_.Name()));
      return true;
    }
  }
  if (outcome_.left) return true;
  if (!outcome_.decided) return false;
  if (!playEnd_) return true;
  if (decidedAt_ == 0) decidedAt_ = frames_;
  auto* gm = GameManager::instance.get();
  const bool panelShown = gm && gm->gPanelWin && gm->gPanelWin->gameObject().activeSelf();
  return panelShown || frames_ - decidedAt_ >= kPanelBy;
}

void LevelRunner::Observe() {
  if (outcome_.left) return;
  outcome_.frames = frames_;
  auto* gm = GameManager::instance.get();
  if (!gm) return;
  using GS = GameManager::GAMESTATE;
  if (!watchingMap_ && gm->mapLevel) {
    watchingMap_ = true;
    engine::Ref<MapLevelManager> map = gm->mapLevel;
    gm->mapLevel->outcomeReported.subscribe(*gm->mapLevel, [this, map](bool won) {
      if (won && map && map->questType == MapLevelManager::QUEST_TYPE::KILL) killWon_ = true;
    });
  }
  const bool killWon = killWon_ && gm->gameState == GS::PLAYING;
  outcome_.state = killWon ? std::string("WIN") : std::string(engine::enumName(gm->gameState));
  outcome_.decided = killWon || gm->gameState == GS::WIN || gm->gameState == GS::LOSE;
  if (gm->gameState == GS::LOSE)
    if (auto* hero = PlayerManager::Instance.get(); hero && hero->state == EUnitState::Die)
      outcome_.cause = std::string(engine::enumName(hero->dieReason));
}

std::string LevelRunner::outcomeLine() const {
  if (loadFailed_) return engine::format("{}: load failed: {}", level_.Name(), loadError_);
  if (outcome_.left)
    return engine::format("{}: left the level before an outcome (frames={})", level_.Name(), outcome_.frames);
  return engine::format("{}: state={} cause={} frames={}{}", level_.Name(), outcome_.state, outcome_.cause,
                        outcome_.frames, outcome_.decided ? "" : " (timed out)");
}

}  // namespace velgard
