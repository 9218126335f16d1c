// Draws the pictures of docs/ of the screens no tap reaches (the rate-us prompt, whose gate has no
// caller, the update notice, the message notice, the social invitation and the cloud comparison),
// off-screen over the main menu of a returning player on a throwaway profile. scripts/screenshots
// runs it:   notice_shots OUT_DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_backend.h"
#include "engine/sdk/sdk_simulator.h"
#include "level/controller/level_buttons.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: notice_shots OUT_DIR\n", stderr);
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  engine::SdlBackendOptions bo;
  bo.width = engine::Screen::width();
  bo.height = engine::Screen::height();
  bo.offscreen = true;
  std::string err;
  std::shared_ptr<engine::RenderBackend> backend = engine::createSdlBackend(bo, &err);
  if (!backend) {
    std::fprintf(stderr, "notice_shots: cannot render off-screen: %s\n", err.c_str());
    return 1;
  }
  const fs::path profile = fs::temp_directory_path() / "velgard-notice-shots";
  fs::create_directories(profile);
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  Data::StoryIntro(true);
  engine::Engine eng{engine::EngineOptions{}};
  engine::RenderSystem::of(eng).setBackend(backend);
  engine::installBridge(engine::SdkSimulator::fromAssets(eng.assetRoot(), profile, nullptr));
  auto frames = [&](int n) { engine::HeadlessRunner(eng).run(n, [] { return false; }); };
  // The boot hands over to the menu, which opens on its home.
  eng.scenes().loadSceneAsync("Boot");
  for (int i = 0; i < 600 && !(MenuController::instance && MenuController::instance->OpeningDone()); ++i) frames(1);
  frames(60);
  auto* popups = GamePopup::Instance();
  if (!popups || !MenuController::instance) {
    std::fputs("notice_shots: the main menu did not open\n", stderr);
    return 1;
  }
  int failures = 0;
  auto shot = [&](const char* name, const std::function<bool()>& open) {
    if (!open()) {
      std::fprintf(stderr, "notice_shots: %s: the screen did not open\n", name);
      ++failures;
      return;
    }
    frames(30);
    std::string e;
    auto image = backend->capture();
    const fs::path file = out / name;
    if (!image || !engine::writePng(*image, file, &e)) {
      std::fprintf(stderr, "notice_shots: %s: %s\n", file.c_str(), image ? e.c_str() : "nothing was drawn");
      ++failures;
    } else {
      std::printf("%s\n", file.c_str());
    }
    popups->Hide();
    frames(2);
  };
  auto shown = [](const GamePopup::Handler& h) { return h && h->ThisGameObject().activeSelf(); };
  shot("screenshot-menu-rate.png", [&] {
    popups->ShowRatePopup(nullptr, nullptr);
    return shown(popups->popupRateHandler);
  });
  shot("screenshot-menu-update.png", [&] {
    popups->ShowUpdatePopup("新关卡和新皮肤!\\nNew levels and new skins!", nullptr, nullptr);
    return shown(popups->popupUpdateHandler);
  });
  shot("screenshot-menu-notice.png", [&] {
    popups->ShowNotificationPopup(nullptr, LevelButtons::kValentineNotice);
    return shown(popups->popupHalloweenEndHander);
  });
  shot("screenshot-menu-social.png", [&] {
    MenuController::instance->OnFacebookButtonPressed();
    return shown(popups->popupOkNotificationHandler);
  });
  // A restore offer as the backend client words it: the server is ahead on level and skins, behind on coins.
  Utils::currentCoin = 5200;
  shot("screenshot-menu-cloud.png", [&] {
    popups->ShowOkCloseNotification(nullptr, nullptr, "你是否要将数据从服务器恢复到设备?\n\n设备中的数据将被覆盖", "恢复数据", 41,
                                    1800, 6, "設備數據", "服務器數據", false);
    return shown(popups->popupOkCloseHandler);
  });
  engine::installBridge(nullptr);
  return failures == 0 ? 0 : 1;
}
