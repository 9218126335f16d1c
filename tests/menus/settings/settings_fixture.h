#pragma once
// The popup manager over the shipped templates of the settings screen, the rate-us prompt and the
// notices, with the shipped sound manager and a data controller: the screens as the game opens them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "app/sound/sound_manager.h"
#include "engine/core/assets.h"
#include "engine/core/template.h"
#include "engine/prefs/prefs.h"
#include "menus/game_popup.h"
#include "support/engine_fixture.h"

namespace settings_test {

constexpr const char* kScene = R"({"name": "Root", "children": [
  {"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]},
  {"name": "Popups", "id": "popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "GamePopup", "canvas": {"ref": "popups"}, "popupSettingPrefab": "PopupSetting", "popupRatePrefab": "PopupRate",
     "popupUpdatePrefab": "PopupUpdate", "popupNotificationPrefab": "PopupNotification",
     "popupOkNotificationPrefab": "PopupOkNotification", "popupOkCloseNotificationPrefab": "PopupOkCloseNotification"}]}]})";

class ScreensTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    Utils::currentCoin = 0;
    Utils::CurrentLevel(0);
    root_ = spawn(kScene);
    auto sound = eng().assets().load<engine::Template>("SoundManager");
    ASSERT_TRUE(sound);
    engine::instantiate(*sound);
    frames(1);
    popups_ = GamePopup::Instance();
    sound_ = SoundManager::Instance();
    ASSERT_TRUE(popups_ && sound_);
  }
  void TearDown() override {
    ResourceAsset<Config>::Install(nullptr);
    EngineTest::TearDown();
  }
  template <class Screen>
  Screen& screen(const GamePopup::Handler& h) {
    EXPECT_TRUE(h) << "the popup was made";
    return dynamic_cast<Screen&>(*h);
  }
  static bool shown(const GamePopup::Handler& h) { return h && h->ThisGameObject().activeSelf(); }
  // A press as the player makes it: the template's listeners, then the screen's own.
  template <class B>
  static void press(const engine::Ref<B>& button) {
    ASSERT_TRUE(button);
    button->onClick.invoke();
  }
  void UseUrls(const std::string& store, const std::string& social) {
    auto c = std::make_shared<Config>(Config::Get());
    c->storePageUrl = store;
    c->socialPageUrl = social;
    ResourceAsset<Config>::Install(c);
  }

  engine::Ref<engine::GameObject> root_;
  GamePopup* popups_ = nullptr;
  SoundManager* sound_ = nullptr;
};

}  // namespace settings_test
