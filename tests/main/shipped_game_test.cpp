// The shipped scenes played from the boot: the sound manager and the reminder console live in them,
// so from the boot through the menu into level 1 the music and a level's sounds reach the audio
// back-end and sixty reminders are planned; the boot logs no error.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"

#include "app/boot/scene_hand_over.h"
#include "menus/menu_controller.h"
#include "app/notifications/notification_console.h"
#include "app/sound/sound_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/notify/notification_hub.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "level/controller/game_manager.h"
#include "tests/app/profile_fixture.h"
#include "engine/core/headless_runner.h"

namespace {

class ShippedGameTest : public app_test::ProfileTest {
 protected:
  std::string scene() { return eng().scenes().activeScene().name(); }
  bool stepUntil(const std::function<bool()>& done, int bound) {
    return engine::HeadlessRunner(eng()).runUntil(done, bound).stoppedByCondition();
  }
  bool heard(const std::string& line) {
    auto l = engine::AudioSystem::of(eng()).recording()->lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  std::string heardAll() { return testing::PrintToString(engine::AudioSystem::of(eng()).recording()->lines()); }
  static std::size_t planned() {
    auto* hub = engine::findObjectOfType<engine::NotificationHub>();
    return hub && hub->initialized() ? hub->backend()->scheduled().size() : 0u;
  }
};

TEST_F(ShippedGameTest, FromTheBootIntoALevelSoundPlaysAndRemindersArePlanned) {
  eng().scenes().loadSceneAsync("Boot");
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }, 600));
  frames(2);
  // A boot to the menu is quiet: the story intro and the menu's room load without a word, and
  // the ad SDK's chatter stays at debug level.
  EXPECT_EQ(logged(engine::LogLevel::Error, ""), 0);
  EXPECT_EQ(logged(engine::LogLevel::Warning, "\"Intros\""), 0);
  EXPECT_EQ(logged(engine::LogLevel::Warning, "\"Room1\""), 0);
  ASSERT_TRUE(BridgeData::Instance());
  EXPECT_TRUE(BridgeData::Instance()->introPrefab);
  EXPECT_TRUE(BridgeData::Instance()->menuRoomPrefab);
  EXPECT_EQ(logged(engine::LogLevel::Info, "orlet:") + logged(engine::LogLevel::Info, "quorvelsdk"), 0);
  ASSERT_TRUE(SoundManager::Instance());
  EXPECT_TRUE(heard("play music_menu on Music loop")) << heardAll();
  EXPECT_EQ(planned(), std::size_t(Extend::NotificationConsole::COUNT_RELAY));

  engine::AudioSystem::of(eng()).recording()->clear();
  auto* menu = MenuController::instance.get();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(stepUntil([&] { return menu->OpeningDone(); }, 10));
  // A first run plays the story intro; the start button shows with the home view after it.
  ASSERT_TRUE(stepUntil([&] { return menu->homeGameObject && menu->homeGameObject->activeInHierarchy(); }, 60 * 60));
  EXPECT_TRUE(Data::StoryIntro());
  menu->btnStartLevel->click();
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainGame"; }, 60));
  ASSERT_TRUE(stepUntil([] {
    auto* gm = GameManager::instance.get();
    return gm && gm->gameState == GameManager::GAMESTATE::PLAYING;
  }, 300));
  ASSERT_TRUE(SoundManager::Instance()) << "the sound manager survives the scene loads";
  EXPECT_TRUE(heard("play music_gameplay on Music loop")) << heardAll();
  EXPECT_EQ(planned(), std::size_t(Extend::NotificationConsole::COUNT_RELAY));

  // Level 1's gate pin, pulled with the mouse; the hero walks to the gems and wins.
  engine::Vec3 at = engine::Camera::main()->worldToScreenPoint({0.2f, -1.f, 0});
  auto& input = engine::InputSystem::of(eng());
  input.feedPointer({engine::kMousePointerId, engine::PointerPhase::Down, {at.x, at.y}});
  frames(1);
  input.feedPointer({engine::kMousePointerId, engine::PointerPhase::Up, {at.x, at.y}});
  ASSERT_TRUE(stepUntil([] { return GameManager::instance->gameState == GameManager::GAMESTATE::WIN; }, 600));
  frames(120);
  EXPECT_TRUE(heard("oneshot move_stick on Effects")) << heardAll();
  EXPECT_TRUE(heard("oneshot win on Effects")) << heardAll();
}

}  // namespace
