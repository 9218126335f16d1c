// Draws the pictures of docs/ that no command-line script reaches, off-screen with the game's own
// scenes and content on a throwaway profile: the win panel after the x-coins video, a room-item
// level's reveal card and the room furnished after it, and the story intro. scripts/screenshots
// runs it:   house_shots OUT_DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_backend.h"
#include "engine/sdk/sdk_simulator.h"
#include "level/controller/game_manager.h"
#include "main/level_runner.h"
#include "menus/game_popup.h"
#include "menus/rooms/base_room.h"
#include "menus/rooms/open_item.h"

namespace fs = std::filesystem;

namespace {

struct Shots {
  fs::path out;
  std::shared_ptr<engine::RenderBackend> backend;
  int failures = 0;

  void frames(engine::Engine& eng, int n) {
    engine::HeadlessRunner runner(eng);
    runner.run(n, [] { return false; });
  }
  void shot(const std::string& name) {
    std::string err;
    auto image = backend->capture();
    const fs::path file = out / name;
    if (!image || !engine::writePng(*image, file, &err)) {
      std::fprintf(stderr, "house_shots: %s: %s\n", file.c_str(), image ? err.c_str() : "nothing was drawn");
      ++failures;
      return;
    }
    std::printf("%s\n", file.c_str());
  }
  // A fresh engine on a fresh in-memory profile, drawing off-screen.
  std::unique_ptr<engine::Engine> engineFor(const fs::path& profile) {
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{});
    engine::RenderSystem::of(*eng).setBackend(backend);
    fs::create_directories(profile);
    engine::installBridge(engine::SdkSimulator::fromAssets(eng->assetRoot(), profile, nullptr));
    // The boot's data controller, which keeps the unlock lists across scenes.
    auto data = engine::GameObject::create("DataController");
    data->addComponent<DataController>();
    engine::dontDestroyOnLoad(*data);
    return eng;
  }
  // Plays level `level` with its winning script until the win panel has settled.
  bool winLevel(engine::Engine& eng, velgard::LevelRunner& runner) {
    std::string err;
    if (!runner.begin(&err)) {
      std::fprintf(stderr, "house_shots: %s\n", err.c_str());
      return false;
    }
    engine::HeadlessRunner frameRunner(eng);
    frameRunner.run(60 * 20, [&] { return runner.afterFrame(); });
    auto* gm = GameManager::instance.get();
    return gm && gm->gameState == GameManager::GAMESTATE::WIN;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: house_shots OUT_DIR\n", stderr);
    return 2;
  }
  Shots s;
  s.out = argv[1];
  fs::create_directories(s.out);
  engine::SdlBackendOptions bo;
  bo.width = engine::Screen::width();
  bo.height = engine::Screen::height();
  bo.offscreen = true;
  std::string err;
  s.backend = engine::createSdlBackend(bo, &err);
  if (!s.backend) {
    std::fprintf(stderr, "house_shots: cannot render off-screen: %s\n", err.c_str());
    return 1;
  }
  const fs::path tmp = fs::temp_directory_path() / "velgard-house-shots";
  const fs::path scripts = fs::path(VELGARD_ASSET_DIR).parent_path() / "tests" / "levels";

  // The win panel once the x-coins video has paid.
  {
    auto eng = s.engineFor(tmp / "win");
    Utils::currentCoin = 0;
    velgard::LevelRunner runner(*eng, 1, scripts / "level1_win.json");
    if (s.winLevel(*eng, runner)) {
      s.frames(*eng, 60);
      GameManager::instance->levelEndActions.X2CoinRewarded();
      s.frames(*eng, 60);
      s.shot("screenshot-win-after-video.png");
    }
  }
  // A room-item level won: the reveal card in the first room, then the room with the piece.
  {
    auto eng = s.engineFor(tmp / "room");
    Utils::currentCoin = 0;
    velgard::LevelRunner runner(*eng, 12, scripts / "level27_win.json");
    runner.setLevelFile(fs::path(VELGARD_ASSET_DIR) / "levels" / "level27.json");
    // Some pieces of the first room are owned already, so the room shows furniture.
    if (s.winLevel(*eng, runner)) {
      if (auto* dc = DataController::instance.get())
        for (int slot : {0, 1, 2, 3, 5}) dc->saveItems[static_cast<std::size_t>(slot)].unlock = true;
      // The hero's open animation, the panel's half second, the room's load and the 1 s fade.
      for (int i = 0; i < 600; ++i) {
        auto* p = GamePopup::Instance();
        if (p && p->currentRoom && p->currentRoom->openItem && p->currentRoom->openItem->gameObject().activeSelf()) break;
        s.frames(*eng, 1);
      }
      s.frames(*eng, 20);
      s.shot("screenshot-reveal-card.png");
      auto* popups = GamePopup::Instance();
      if (popups && popups->currentRoom && popups->currentRoom->openItem) {
        popups->currentRoom->openItem->OnOpenButtonPressed();
        s.frames(*eng, 60 * 4);
        s.shot("screenshot-room.png");
      } else {
        std::fputs("house_shots: the room-item win showed no room\n", stderr);
        ++s.failures;
      }
    }
  }
  // The story intro as the menu plays it on the first run: outside, then inside the room.
  {
    auto eng = s.engineFor(tmp / "intro");
    auto camera = engine::GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<engine::Camera>().orthographicSize = 6.4f;
    auto popup = engine::GameObject::create("House");
    auto& popups = popup->addComponent<GamePopup>();
    auto canvasRoom = engine::GameObject::create("CanvasRoom");
    canvasRoom->addComponent<engine::RectTransform>();
    popups.canvasRoom = &canvasRoom->addComponent<engine::Canvas>();
    auto bridge = engine::GameObject::create("Bridge");
    auto& b = bridge->addComponent<BridgeData>();
    b.menuRoomPrefab = eng->assets().loadKeyNow<engine::Template>("Room1");
    Data::StoryIntro(false);
    popups.ShowRoom(true, false);
    auto intro = eng->assets().loadKeyNow<engine::Template>("Intros");
    if (intro) {
      engine::instantiate(*intro);
      s.frames(*eng, 20);
      s.shot("screenshot-intro.png");
      s.frames(*eng, 60 * 4);
      s.shot("screenshot-intro-inside.png");
    }
  }
  engine::installBridge(nullptr);
  return s.failures == 0 ? 0 : 1;
}
