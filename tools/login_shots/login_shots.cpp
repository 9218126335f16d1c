// Draws the login popup and the country chooser over the main menu, off-screen with the game's
// own scenes and content on a throwaway profile, for docs/: the popup with a name typed, the
// popup refusing a name, and the chooser with a country ticked. No menu button of this tree opens
// them yet (the rankings ask for a name), so they are opened through the popup manager.
//   login_shots OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/profile/data.h"
#include "app/profile/data_controller.h"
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
#include "menus/game_popup.h"
#include "menus/login/flag_scroll_view.h"
#include "menus/login/popup_flag.h"
#include "menus/login/popup_login.h"

namespace fs = std::filesystem;

namespace {

int failures = 0;

void frames(engine::Engine& eng, int n) {
  engine::HeadlessRunner runner(eng);
  runner.run(n, [] { return false; });
}

void shot(engine::RenderBackend& backend, const fs::path& file) {
  std::string err;
  auto image = backend.capture();
  if (!image || !engine::writePng(*image, file, &err)) {
    std::fprintf(stderr, "login_shots: %s: %s\n", file.c_str(), image ? err.c_str() : "nothing was drawn");
    ++failures;
    return;
  }
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: login_shots OUT_DIR\n", stderr);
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
    std::fprintf(stderr, "login_shots: cannot render off-screen: %s\n", err.c_str());
    return 1;
  }
  const fs::path profile = fs::temp_directory_path() / "velgard-login-shots";
  fs::create_directories(profile);
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  // A returning player from Viet Nam with no ranking name yet; no backend is reached.
  Data::StoryIntro(true);
  Data::UserCountryCode("VN");
  {
    engine::Engine eng(engine::EngineOptions{});
    engine::RenderSystem::of(eng).setBackend(backend);
    engine::installBridge(engine::SdkSimulator::fromAssets(eng.assetRoot(), profile, nullptr));
    eng.scenes().loadSceneAsync("Boot");
    frames(eng, 240);  // the boot hands over to the menu
    auto* popups = GamePopup::Instance();
    if (!popups) {
      std::fputs("login_shots: the menu has no popup manager\n", stderr);
      return 1;
    }
    popups->ShowPopupLogin({});
    auto* login = dynamic_cast<PopupLogin*>(popups->popupLoginHandler.get());
    if (!login) {
      std::fputs("login_shots: the login popup did not open\n", stderr);
      return 1;
    }
    login->inputName->setText("Mia");
    login->inputName->setCaretPosition(3);  // where typing leaves it
    frames(eng, 40);
    shot(*backend, out / "screenshot-menu-login.png");
    login->inputName->setText("Mia_Li");
    login->inputName->setCaretPosition(6);
    login->OnNameOkButtonPressed();
    frames(eng, 40);
    shot(*backend, out / "screenshot-menu-login-refused.png");
    login->btnFlag->onClick.invoke();
    frames(eng, 10);
    if (auto* chooser = dynamic_cast<PopupFlag*>(popups->popupFlagHander.get())) {
      auto& content = chooser->container->transform();
      if (content.childCount() > 2)
        if (auto* cell = content.child(2).gameObject().getComponent<FlagScrollView>()) cell->OnClickButtonPressed();
      frames(eng, 30);
      shot(*backend, out / "screenshot-menu-flags.png");
    } else {
      std::fputs("login_shots: the country chooser did not open\n", stderr);
      ++failures;
    }
  }
  engine::installBridge(nullptr);
  return failures == 0 ? 0 : 1;
}
