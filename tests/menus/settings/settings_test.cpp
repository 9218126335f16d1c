// The settings screen's three switches (each writes its key and takes effect at once, its knob
// slides to the new side), knob slides that overlap, and the rate-us prompt: its counters and the
// level gaps between prompts for each answer the player can give.
#include <functional>
#include <limits>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/haptics/haptics.h"
#include "level/controller/game_manager.h"
#include "menus/menu_controller.h"
#include "menus/notices/popup_ok_notification.h"
#include "menus/settings/popup_rate.h"
#include "menus/settings/popup_setting.h"
#include "tests/menus/settings/settings_fixture.h"

namespace {

using settings_test::ScreensTest;

// Each callback passed to ShowSettingPopup bumps its own counter, so a test can tell which one ran
// and how often. GoogleTest builds a new fixture object for each test, so the counters start at
// zero.
class SettingsTest : public ScreensTest {
 protected:
  PopupSetting& Open() {
    popups_->ShowSettingPopup([this] { ++back_; }, [this] { ++sound_action_; }, [this] { ++music_action_; },
                              [this] { ++vibrate_action_; });
    // The dynamic_cast to a reference throws if the handler holds another screen type, so a wrong
    // popup fails here and not at some later member access.
    return screen<PopupSetting>(popups_->popupSettingHandler);
  }
  float KnobX(const engine::Ref<engine::Image>& knob) { return knob->transform().localPosition().x; }
  // Longer than any knob slide.
  void Settle() { frames(30); }

 public:
  // Public because the table below forms &SettingsTest::sound_action_ inside a class derived from
  // this one, and C++ refuses that for a protected member named through the base.
  int back_ = 0, sound_action_ = 0, music_action_ = 0, vibrate_action_ = 0;
};

TEST_F(SettingsTest, EachSwitchWritesItsKeyAndTakesEffectAtOnce) {
  // One switch described as data. The widgets are fetched through functions taking the screen
  // because the table is built before any screen is open.
  struct Row {
    const char* key;
    int stored;  // the key's default, as the profile keeps it
    std::function<engine::Ref<Forgeline::UniUI::UniButton>(PopupSetting&)> button;
    std::function<engine::Ref<engine::Image>(PopupSetting&)> knob;
    std::function<engine::Ref<engine::Label>(PopupSetting&, bool)> caption;
    int SettingsTest::*action;
    // What else the switch changes, checked after each press with the new state.
    std::function<void(bool on)> effect;
  };
  // Row order matters little: each switch is flipped twice, so a row leaves its key at the value
  // it started with and the next row still finds the defaults.
  const std::vector<Row> rows = {
      {"sound_state", 1, [](PopupSetting& p) { return p.btnSound; }, [](PopupSetting& p) { return p.soundHandle; },
       [](PopupSetting& p, bool on) { return on ? p.txtSoundOn : p.txtSoundOff; }, &SettingsTest::sound_action_,
       [this](bool on) {
         // Effects follow at their next play; the music is left alone.
         sound_->PlaySound(sound_->acClick);
         EXPECT_EQ(sound_->audioSource->mute(), !on);
         EXPECT_FALSE(sound_->audioSouceBG->mute());
       }},
      {"music_state", 1, [](PopupSetting& p) { return p.btnMusic; }, [](PopupSetting& p) { return p.musicHandle; },
       [](PopupSetting& p, bool on) { return on ? p.txtMusicOn : p.txtMusicOff; }, &SettingsTest::music_action_,
       [this](bool on) {
         // No play call comes first here, unlike the effects check above: the music source has to
         // change its mute state at the press itself.
         EXPECT_EQ(sound_->audioSouceBG->mute(), !on);
         if (on) {
           EXPECT_TRUE(sound_->IsBgPlaying()) << "switching music on restarts it";
         }
       }},
      {"vibrate_state", 0, [](PopupSetting& p) { return p.btnVibration; }, [](PopupSetting& p) { return p.vibrateHandle; },
       [](PopupSetting& p, bool on) { return on ? p.txtVibrateOn : p.txtVibrateOff; }, &SettingsTest::vibrate_action_,
       [this](bool on) {
         auto& haptics = engine::Haptics::of(eng());
         EXPECT_EQ(haptics.enabled(), on);
         // One selection pulse when switched on, none when switched off.
         const std::vector<std::string> expected = on ? std::vector<std::string>{"pulse Selection"} : std::vector<std::string>{};
         // The whole list is compared, so a doubled pulse fails as surely as a missing one.
         EXPECT_EQ(haptics.lines(), expected);
         // Vibration starts off, so flip 1 expects one pulse and flip 2 expects none. Without this
         // clearing, the pulse of flip 1 would still be listed at flip 2.
         haptics.clearCalls();
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    PopupSetting& p = Open();
    // Drops any pulse recorded so far, so the first flip is judged only by what its own press
    // causes.
    engine::Haptics::of(eng()).clearCalls();
    bool on = r.stored > 0;
    auto knob = r.knob(p);
    // No frame has run since Open, so the knob must be placed directly on its side when the screen
    // opens, not slid there.
    EXPECT_EQ(KnobX(knob), on ? p.rightPosX : p.leftPosX) << "opened on the stored side";
    // Two flips cover both directions: sound goes 1, 0, 1 and vibration goes 0, 1, 0.
    for (int flip = 1; flip <= 2; ++flip) {
      const int actions = this->*r.action;
      press(r.button(p));
      on = !on;
      // The fallback of -1 is neither state, so a key that was never written cannot pass for a
      // stored 0.
      EXPECT_EQ(engine::Prefs::getInt(r.key, -1), on ? 1 : 0) << "written at the press";
      EXPECT_EQ(this->*r.action, actions + 1);
      // Runs before Settle, which proves the effect does not wait for the knob to arrive.
      r.effect(on);
      Settle();
      EXPECT_FLOAT_EQ(KnobX(knob), on ? p.rightPosX : p.leftPosX);
      EXPECT_EQ(knob->getSprite().key, (on ? p.ballSpriteOn : p.ballSpriteOff).key);
      EXPECT_EQ(r.button(p)->gameObject().getComponent<engine::Image>()->getSprite().key, (on ? p.spriteOn : p.spriteOff).key);
      EXPECT_TRUE(r.caption(p, on)->gameObject().activeSelf());
      // Together with the line above, this demands that the two captions swap; showing both at
      // once would fail.
      EXPECT_FALSE(r.caption(p, !on)->gameObject().activeSelf());
    }
    press(p.btnBack);
    EXPECT_FALSE(shown(popups_->popupSettingHandler));
  }
  // Three rows, each closed once by its back button.
  EXPECT_EQ(back_, 3);
}

// Sound and music start on and vibration starts off, so the first press sends the first two knobs
// left and the vibration knob right.
TEST_F(SettingsTest, KnobsEndAtTheirLastTargetWhenSlidesOverlap) {
  PopupSetting& p = Open();
  // Twice within two frames: the second slide starts where the first left the knob.
  press(p.btnMusic);
  // Two frames must land in the middle of the slide. The two strict comparisons that follow
  // confirm it, and they would fail if the slide became that short.
  frames(2);
  EXPECT_GT(KnobX(p.musicHandle), p.leftPosX);
  EXPECT_LT(KnobX(p.musicHandle), p.rightPosX);
  press(p.btnMusic);
  Settle();
  // The second press switched music on again, so the right side is the last target although the
  // first slide was heading left.
  EXPECT_FLOAT_EQ(KnobX(p.musicHandle), p.rightPosX);
  // Two switches in one frame: each knob slides all the way (one never stops the other halfway).
  press(p.btnSound);
  press(p.btnVibration);
  Settle();
  EXPECT_FLOAT_EQ(KnobX(p.soundHandle), p.leftPosX);
  EXPECT_FLOAT_EQ(KnobX(p.vibrateHandle), p.rightPosX);
}

// Uses one PopupSetting reference across both openings, so it relies on the manager reusing the
// same screen object.
TEST_F(SettingsTest, ReopeningPlacesKnobsFromTheProfileAndWiresEachButtonOnce) {
  PopupSetting& p = Open();
  press(p.btnSound);
  press(p.btnBack);  // closed while the knob is still sliding
  // Changed through the profile while the screen is closed, so only a fresh read at the next
  // opening can put the music knob on the left.
  Data::UserMusic(false);
  Open();
  // Checked before any frame runs: opening must snap the knob to the stored side even though its
  // slide was cut short.
  EXPECT_FLOAT_EQ(KnobX(p.soundHandle), p.leftPosX);
  EXPECT_FLOAT_EQ(KnobX(p.musicHandle), p.leftPosX);
  Settle();
  EXPECT_FLOAT_EQ(KnobX(p.soundHandle), p.leftPosX) << "the old slide does not carry the knob off again";
  press(p.btnSound);
  // One action came from the press before closing and one from this press. A listener added again
  // by the second Open would make it 3.
  EXPECT_EQ(sound_action_, 2) << "one press, one action";
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test; the next line demands that something follows the prefix.
  EXPECT_TRUE(p.txtVersion->text().rfind("版本 ", 0) == 0);
  EXPECT_NE(p.txtVersion->text(), "版本 ");
}

TEST_F(SettingsTest, TheStoreButtonAndTheRestoreCoverWork) {
  PopupSetting& p = Open();
  testing_support::LogCapture log;
  // Called by its name instead of through a button. The capture was created after Open, so only
  // messages from this call onwards are counted.
  p.invokeOperation("OnUpdateButtonPressed");
  EXPECT_EQ(log.count(engine::LogLevel::Info, "store:"), 1) << "the desktop has no store app; it says so";
  p.SetActiveBlock(true);
  EXPECT_TRUE(p.block->activeSelf());
  p.SetActiveBlock(false);
  EXPECT_FALSE(p.block->activeSelf());
}

TEST_F(SettingsTest, TheMenuButtonOpensTheScreenAndEveryCallbackClicks) {
  spawn(R"({"name": "Menu", "components": [{"type": "MenuController", "btnSetting": {"ref": "gear"}}],
            "children": [{"name": "Gear", "id": "gear", "components": [{"type": "RectTransform"}, {"type": "UniButton"}]}]})");
  frames(2);
  auto& audio = *engine::AudioSystem::of(eng()).recording();
  // Recounts the whole recording on each call, so the expected values below are running totals: 1
  // after opening, 3 after two switches, 4 after back, 5 after the invitation is closed.
  auto clicks = [&] {
    int n = 0;
    for (const auto& l : audio.lines()) n += l == "oneshot click on Effects";
    return n;
  };
  press(MenuController::instance->btnSetting);
  ASSERT_TRUE(shown(popups_->popupSettingHandler));
  EXPECT_EQ(popups_->popupSettingHandler->Canvas()->sortingOrder, 10);
  EXPECT_EQ(clicks(), 1);
  auto& p = screen<PopupSetting>(popups_->popupSettingHandler);
  press(p.btnMusic);
  press(p.btnVibration);
  EXPECT_EQ(clicks(), 3);
  press(p.btnBack);
  EXPECT_EQ(clicks(), 4);
  EXPECT_FALSE(shown(popups_->popupSettingHandler));
  // The social invitation, which a template may bind: its back clicks too.
  MenuController::instance->invokeOperation("OnFacebookButtonPressed");
  ASSERT_TRUE(shown(popups_->popupOkNotificationHandler));
  press(screen<PopupOkNotification>(popups_->popupOkNotificationHandler).btnBack);
  // Opening and closing the invitation together add a single click.
  EXPECT_EQ(clicks(), 5);
}

// The rate-us prompt, opened by the level's rate gate over a run of levels.
class RateTest : public ScreensTest {
 protected:
  // The base SetUp goes first because spawning needs the running engine. The config is a copy with
  // two fields replaced, and ScreensTest::TearDown uninstalls it, so it does not leak into other
  // tests.
  void SetUp() override {
    ScreensTest::SetUp();
    // The game object is inactive; the tests only borrow its component through gm() to call the
    // rate gate.
    game_ = spawn(R"({"name": "Game", "active": false, "components": [{"type": "GameManager"}]})");
    auto c = std::make_shared<Config>(Config::Get());
    c->rateConfigs = {3, 5, 10};
    c->storePageUrl = "https://store.example.com/velgard";
    ResourceAsset<Config>::Install(c);
  }
  GameManager& gm() { return *game_->getComponent<GameManager>(); }
  engine::Ref<engine::GameObject> game_;
};

TEST_F(RateTest, PromptsFollowTheGapsUntilThePlayerRatesOrDeclines) {
  enum class Answer { Later, LaterDontAsk, Rate, RateWithToggle };
  struct Row {
    const char* what;
    bool ratedBefore;
    Answer answer;
    std::vector<int> levels;  // levels at which the prompt opens, 0..40
    int storeOpened;
  };
  // Trace of the first row: 0 + 3 opens at level 3 and stores 4; 4 + 5 opens at 9 and stores 10;
  // 10 + 10 opens at 20 and stores 21; 21 + 10 opens at 31 and stores 32. The next would be 42,
  // past the loop's end.
  const std::vector<Row> rows = {
      // Gaps 3, 5, 10 (the last repeating), counted from the level after each prompt.
      {"later each time", false, Answer::Later, {3, 9, 20, 31}, 0},
      {"later, don't ask again", false, Answer::LaterDontAsk, {3}, 0},
      {"rate", false, Answer::Rate, {3}, 1},
      {"rate with the toggle on", false, Answer::RateWithToggle, {3}, 1},
      {"rated before", true, Answer::Later, {}, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one profile, so the counters and the rated flag are reset before each run of
    // levels.
    Data::CountShowRate(0);
    Data::LastLevelShowRate(0);
    Data::UserRated(r.ratedBefore);
    testing_support::LogCapture log;
    std::vector<int> opened;
    for (int level = 0; level <= 40; ++level) {
      Utils::CurrentLevel(level);
      gm().levelEndActions.CheckShowRate();
      // Works only because each prompt is closed before the next level; one left open would be
      // counted again here.
      if (!shown(popups_->popupRateHandler)) continue;
      opened.push_back(level);
      EXPECT_EQ(Data::CountShowRate(), static_cast<int>(opened.size())) << "counted when it opens";
      EXPECT_EQ(Data::LastLevelShowRate(), level + 1) << "the next gap counts from the following level";
      auto& p = screen<PopupRate>(popups_->popupRateHandler);
      p.toggleDontShow->setIsOn(r.answer == Answer::LaterDontAsk || r.answer == Answer::RateWithToggle);
      // Both "later" answers leave through the back button and both "rate" answers through OK; the
      // toggle alone separates the two within each pair.
      press(r.answer == Answer::Later || r.answer == Answer::LaterDontAsk ? p.btnBack : p.btnOk);
      EXPECT_FALSE(shown(popups_->popupRateHandler));
      // Cleared so that a ticked toggle does not carry over into the next row.
      p.toggleDontShow->setIsOn(false);
    }
    EXPECT_EQ(opened, r.levels);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "open url https://store.example.com/velgard"), r.storeOpened);
  }
}

TEST_F(RateTest, OkRunsItsActionOncePerOpeningAndACountAtTheTopStays) {
  int ok = 0;
  popups_->ShowRatePopup(nullptr, [&] { ++ok; });
  auto& p = screen<PopupRate>(popups_->popupRateHandler);
  // The handler is called directly, so the second call reaches it even though the first has
  // already answered the prompt.
  p.OnOkButtonPressed();
  p.OnOkButtonPressed();
  EXPECT_EQ(ok, 1);
  popups_->ShowRatePopup(nullptr, [&] { ++ok; });
  p.OnOkButtonPressed();
  EXPECT_EQ(ok, 2) << "armed again by the next opening";
}

TEST_F(RateTest, StoredValuesAtTheTopOfTheRangeNeitherWrapNorPrompt) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // The gate's sums would wrap past the largest int.
  EXPECT_EQ(LevelEndActions::RateDue(kTop, kTop, 0, {3}), LevelEndActions::RateStep::Nothing);
  // Smallest against largest int: here a plain difference would overflow too, not just a sum.
  EXPECT_EQ(LevelEndActions::RateDue(std::numeric_limits<int>::min(), kTop, 5, {3, 5}), LevelEndActions::RateStep::Nothing);
  // The prompt's own counters stay at the top.
  Data::CountShowRate(kTop);
  // The prompt normally stores the current level plus one, which would overflow at this level; the
  // stored value has to stop at the largest int.
  Utils::CurrentLevel(kTop);
  popups_->Hide();
  popups_->ShowRatePopup(nullptr, nullptr);
  EXPECT_EQ(Data::CountShowRate(), kTop);
  EXPECT_EQ(Data::LastLevelShowRate(), kTop);
}

}  // namespace
