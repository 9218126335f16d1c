// Draws the pictures of docs/ of the popups no tap of the menu reaches, off-screen over the main
// menu of a returning player on a throwaway profile: the rate-us prompt (its gate has no caller),
// the update, message and social notices, the cloud comparison, and the login popup with the
// country chooser (opened through the popup manager, as a ranking would). scripts/screenshots runs it:
//   popup_shots OUT_DIR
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
#include "menus/login/flag_scroll_view.h"
#include "menus/login/popup_flag.h"
#include "menus/login/popup_login.h"
#include "menus/menu_controller.h"

namespace fs = std::filesystem;

namespace {

struct Shots {
  engine::Engine& eng;
  engine::RenderBackend& backend;
  GamePopup& popups;
  fs::path out;
  int failures = 0;

  void frames(int n) { engine::HeadlessRunner(eng).run(n, [] { return false; }); }
  void fail(const std::string& what) {
    std::fprintf(stderr, "popup_shots: %s\n", what.c_str());
    ++failures;
  }
  void capture(const char* name) {
    std::string e;
    auto image = backend.capture();
    const fs::path file = out / name;
    if (!image || !engine::writePng(*image, file, &e))
      fail(file.string() + ": " + (image ? e : "nothing was drawn"));
    else
      std::printf("%s\n", file.c_str());
  }
  // Opens a screen, draws it and closes it again.
  void notice(const char* name, const std::function<bool()>& open) {
    if (!open()) return fail(std::string(name) + ": the screen did not open");
    frames(30);
    capture(name);
    popups.Hide();
    frames(2);
  }
  static bool shown(const GamePopup::Handler& h) { return h && h->ThisGameObject().activeSelf(); }

  void Notices() {
    notice("screenshot-menu-rate.png", [&] {
      popups.ShowRatePopup(nullptr, nullptr);
      return shown(popups.popupRateHandler);
    });
    notice("screenshot-menu-update.png", [&] {
      popups.ShowUpdatePopup("新关卡和新皮肤!\\nNew levels and new skins!", nullptr, nullptr);
      return shown(popups.popupUpdateHandler);
    });
    notice("screenshot-menu-notice.png", [&] {
      popups.ShowNotificationPopup(nullptr, LevelButtons::kValentineNotice);
      return shown(popups.popupHalloweenEndHander);
    });
    notice("screenshot-menu-social.png", [&] {
      MenuController::instance->OnFacebookButtonPressed();
      return shown(popups.popupOkNotificationHandler);
    });
    // A restore offer as the backend client words it: the server is ahead on level and skins, behind on coins.
    Utils::currentCoin = 5200;
    notice("screenshot-menu-cloud.png", [&] {
      popups.ShowOkCloseNotification(nullptr, nullptr, "你是否要将数据从服务器恢复到设备?\n\n设备中的数据将被覆盖", "恢复数据", 41,
                                     1800, 6, "設備數據", "服務器數據", false);
      return shown(popups.popupOkCloseHandler);
    });
  }

  // The login popup with a name typed, refusing a name, and the chooser with a country ticked.
  void Login() {
    popups.ShowPopupLogin({});
    auto* login = dynamic_cast<PopupLogin*>(popups.popupLoginHandler.get());
    if (!login) return fail("the login popup did not open");
    login->inputName->setText("Mia");
    login->inputName->setCaretPosition(3);  // where typing leaves it
    frames(40);
    capture("screenshot-menu-login.png");
    login->inputName->setText("Mia_Li");
    login->inputName->setCaretPosition(6);
    login->OnNameOkButtonPressed();
    frames(40);
    capture("screenshot-menu-login-refused.png");
    login->btnFlag->onClick.invoke();
    frames(10);
    auto* chooser = dynamic_cast<PopupFlag*>(popups.popupFlagHander.get());
    if (!chooser) return fail("the country chooser did not open");
    auto& content = chooser->container->transform();
    if (content.childCount() > 2)
      if (auto* cell = content.child(2).gameObject().getComponent<FlagScrollView>()) cell->OnClickButtonPressed();
    frames(30);
    capture("screenshot-menu-flags.png");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: popup_shots OUT_DIR\n", stderr);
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
    std::fprintf(stderr, "popup_shots: cannot render off-screen: %s\n", err.c_str());
    return 1;
  }
  const fs::path profile = fs::temp_directory_path() / "velgard-popup-shots";
  fs::create_directories(profile);
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  // A returning player from Viet Nam with no ranking name yet; no backend is reached.
  Data::StoryIntro(true);
  Data::UserCountryCode("VN");
  int failures = 0;
  {
    engine::Engine eng{engine::EngineOptions{}};
    engine::RenderSystem::of(eng).setBackend(backend);
    engine::installBridge(engine::SdkSimulator::fromAssets(eng.assetRoot(), profile, nullptr));
    // The boot hands over to the menu, which opens on its home.
    eng.scenes().loadSceneAsync("Boot");
    for (int i = 0; i < 600 && !(MenuController::instance && MenuController::instance->OpeningDone()); ++i)
      engine::HeadlessRunner(eng).run(1, [] { return false; });
    auto* popups = GamePopup::Instance();
    if (!popups || !MenuController::instance) {
      std::fputs("popup_shots: the main menu did not open\n", stderr);
      engine::installBridge(nullptr);
      return 1;
    }
    Shots shots{eng, *backend, *popups, out};
    shots.frames(60);
    shots.Notices();
    shots.Login();
    failures = shots.failures;
  }
  engine::installBridge(nullptr);
  return failures == 0 ? 0 : 1;
}
