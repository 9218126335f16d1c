// The sound manager on the recording audio back-end: the two settings muting and resuming
// effects and music, music chosen by the active scene; the small scene helpers.
#include <gtest/gtest.h>

#include "app/profile/data.h"
#include "app/boot/dummy_behaviour.h"
#include "app/boot/screenshot.h"
#include "app/sound/sound_manager.h"
#include "app/boot/zoomer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/platform/platform.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "tests/app/profile_fixture.h"

namespace {

// Each test starts in the MainMenu scene with a live manager, both audio sources already opened
// and an empty recording, so take() shows just the calls that the test itself caused.
class SoundManagerTest : public app_test::ProfileTest {
 protected:
  // The scene is made active before the template is instantiated, because the manager picks music
  // by the active scene. Instance() is read after one frame has run. A failed ASSERT here ends the
  // set-up, and GoogleTest then skips the test body.
  void SetUp() override {
    ProfileTest::SetUp();
    enterScene("MainMenu");
    auto tmpl = eng().assets().load<engine::Template>("SoundManager");
    ASSERT_TRUE(tmpl);
    engine::instantiate(*tmpl);
    frames(1);
    sound_ = SoundManager::Instance();
    ASSERT_TRUE(sound_);
    openSources();
  }
  // Opening a source records its volume and mute; open both first so the tests see only calls.
  void openSources() {
    // Fetched again although SetUp has just done so: SettingsAreReadFromTheStoreAtEachCall comes
    // here after restart() with a newly instantiated manager, when the pointer from SetUp is out
    // of date.
    sound_ = SoundManager::Instance();
    sound_->CheckSound();
    sound_->CheckBgMusic();
    // Clearing has to come last, or the lines recorded by the two checks would turn up in the
    // first take().
    recording().clear();
  }
  // An existing scene of that name is reused, so going from MainMenu to MainGame and back returns
  // to the first scene instead of adding a second MainMenu.
  void enterScene(const char* name) {
    auto& scenes = eng().scenes();
    auto* s = scenes.sceneByName(name);
    scenes.setActiveScene(s ? *s : scenes.createScene(name));
  }
  engine::RecordingAudioBackend& recording() { return *engine::AudioSystem::of(eng()).recording(); }
  // The lines are copied before the recording is cleared, so each call returns just what was
  // logged since the previous one.
  std::vector<std::string> take() {
    auto l = recording().lines();
    recording().clear();
    return l;
  }
  SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, TheShippedManagerNamesOnlyClipsThatExist) {
  auto& s = *sound_;
  // The single clip names are listed by hand and the coin clips appended from their container; a
  // new clip field has to be added here to be covered.
  std::vector<std::string> clips = {s.acMainMenuMusic, s.acGamePlayMusic, s.castleBackgroundClip, s.acClick, s.acWin,
                                    s.acLose, s.heroDie, s.acCutRope, s.acLavaOnWater, s.mineExplodeClip};
  clips.insert(clips.end(), s.acCoinApear.begin(), s.acCoinApear.end());
  for (const auto& c : clips) {
    EXPECT_TRUE(engine::AudioSystem::of(eng()).clip(c)) << c;
  }
  EXPECT_TRUE(engine::AudioSystem::of(eng()).missingClips().empty());
  EXPECT_TRUE(s.dontDestroy);
}

TEST_F(SoundManagerTest, SoundSettingMutesEffectsUntilTheNextSoundAfterItIsOn) {
  Data::UserSound(false);
  sound_->PlaySound(sound_->acClick);
  // With the setting off, PlaySound logs the mute and no one-shot at all, so nothing is left
  // waiting to be heard when the sound returns.
  EXPECT_EQ(take(), (std::vector<std::string>{"mute Effects"}));
  EXPECT_EQ(recording().oneShotsPlaying("Effects"), 0);
  Data::UserSound(true);
  sound_->PlaySound(sound_->acClick);
  sound_->PlaySound(sound_->acCoinApear[1]);
  // PlaySound applies the setting on each call, even when the source is already unmuted, so two
  // sounds give four lines. Index 1 of the coin clips is coin_2.
  EXPECT_EQ(take(), (std::vector<std::string>{"unmute Effects", "oneshot click on Effects", "unmute Effects",
                                              "oneshot coin_2 on Effects"}));
  Data::UserSound(false);
  sound_->CheckSound();
  EXPECT_EQ(take(), (std::vector<std::string>{"mute Effects"}));
}

TEST_F(SoundManagerTest, MusicFollowsTheActiveSceneAndTheMusicSetting) {
  sound_->PlayBackgroundMusic();
  EXPECT_EQ(take(), (std::vector<std::string>{"unmute Music", "play music_menu on Music loop"}));
  EXPECT_TRUE(sound_->IsBgPlaying());

  // Music off: the clip stays, only the source is muted.
  Data::UserMusic(false);
  // The scene changes while music is off, so the source still holds music_menu and the later
  // resume has to choose music_gameplay afresh.
  enterScene("MainGame");
  sound_->PlayBackgroundMusic();
  EXPECT_EQ(take(), (std::vector<std::string>{"mute Music"}));
  EXPECT_EQ(sound_->audioSouceBG->clip(), "music_menu");
  EXPECT_TRUE(sound_->IsBgPlaying()) << "a muted source plays on silently";

  // On again: the scene's clip from its start.
  Data::UserMusic(true);
  sound_->PlayBackgroundMusic();
  EXPECT_EQ(take(), (std::vector<std::string>{"unmute Music", "play music_gameplay on Music loop"}));
  // The castle and menu calls ignore the active scene, which is still MainGame here. The last call
  // plays music_menu again although that clip is already set: asking for music restarts it even
  // when the clip is the same.
  sound_->PlayCastlebackgroundMusic();
  sound_->PlayMenuBackgroundMusic();
  enterScene("MainMenu");
  sound_->PlayBackgroundMusic();
  EXPECT_EQ(take(), (std::vector<std::string>{"unmute Music", "play music_castle on Music loop", "unmute Music",
                                              "play music_menu on Music loop", "unmute Music",
                                              "play music_menu on Music loop"}));
  Data::UserMusic(false);
  // CheckBgMusic only switches the mute and logs no play line, so the clip carries on instead of
  // starting over as it does with PlayBackgroundMusic.
  sound_->CheckBgMusic();
  Data::UserMusic(true);
  sound_->CheckBgMusic();
  EXPECT_EQ(take(), (std::vector<std::string>{"mute Music", "unmute Music"}));
}

TEST_F(SoundManagerTest, SettingsAreReadFromTheStoreAtEachCall) {
  // The manager is built anew after the restart, so the steps of SetUp are repeated by hand before
  // the recording is used.
  restart();
  enterScene("MainMenu");
  engine::instantiate(*eng().assets().load<engine::Template>("SoundManager"));
  frames(1);
  openSources();
  Data::UserMusic(true);  // read now, not when the manager started
  sound_->PlayBackgroundMusic();
  // The same manager sees the setting change between two calls; a value cached at the first call
  // would log a second play instead of the mute.
  Data::UserMusic(false);
  sound_->PlayBackgroundMusic();
  EXPECT_EQ(take(), (std::vector<std::string>{"unmute Music", "play music_menu on Music loop", "mute Music"}));
}

class SceneHelpersTest : public app_test::ProfileTest {};

TEST_F(SceneHelpersTest, DummyBehaviourByLabel) {
  EXPECT_EQ(DummyBehaviour::Search("waiter"), nullptr);
  auto& made = DummyBehaviour::Create("Host", "waiter");
  EXPECT_EQ(made.gameObject().name(), "Host");
  auto hidden = spawn(R"({"name": "Hidden", "active": false, "children": [{"name": "Deep",
                          "components": [{"type": "DummyBehaviour", "label": "waiter"}]}]})");
  // Two components now carry the label; Search gives the one on Host, while SearchAll also finds
  // the one below the inactive parent.
  EXPECT_EQ(DummyBehaviour::Search("waiter"), &made);
  EXPECT_EQ(DummyBehaviour::SearchAll("waiter").size(), 2u) << "inactive ones count";
  EXPECT_EQ(DummyBehaviour::Search("Waiter"), nullptr) << "exact comparison";

  auto& kept = DummyBehaviour::Create("Kept", "kept");
  // Once an object is kept across scene loads, Search no longer finds it by its label.
  engine::dontDestroyOnLoad(kept.gameObject());
  EXPECT_EQ(DummyBehaviour::Search("kept"), nullptr);

  // Get returns a component that is already there and leaves its label alone; the label passed in
  // is used only when Get has to add one, as on Plain.
  auto& other = DummyBehaviour::Get(made.gameObject(), "another");
  EXPECT_EQ(&other, &made);
  EXPECT_EQ(other.label, "waiter");
  auto plain = engine::GameObject::create("Plain");
  EXPECT_EQ(DummyBehaviour::Get(*plain, "new").label, "new");
  EXPECT_TRUE(made.IsLabel("waiter"));
}

TEST_F(SceneHelpersTest, ZoomerPopsFromZeroAndAlwaysEndsAtItsScale) {
  auto go = spawn(R"({"name": "Badge", "scale": [2, 2, 1], "components": [{"type": "Zoomer", "time": 0.5}]})");
  auto scale = [&] { return go->transform().localScale(); };
  EXPECT_EQ(scale(), (engine::Vec3{0, 0, 0}));
  // 15 frames of 1/60 s are half of the 0.5 s pop. The wide bounds leave the easing curve free to
  // change.
  frames(15, 1.f / 60);  // a quarter second: part grown
  EXPECT_GT(scale().x, 0.1f);
  EXPECT_LT(scale().x, 1.99f);
  go->setActive(false);  // cut short: back to full size at once
  EXPECT_EQ(scale(), (engine::Vec3{2, 2, 1}));
  go->setActive(true);
  // Five frames leave the badge partly grown. The restart must still aim for 2, not for the scale
  // it was cut off at, and 40 more frames (0.67 s) outlast the pop.
  frames(5, 1.f / 60);
  go->setActive(false);
  go->setActive(true);  // restarted within the pop
  EXPECT_EQ(scale(), (engine::Vec3{0, 0, 0}));
  frames(40, 1.f / 60);
  EXPECT_NEAR(scale().x, 2.f, 1e-4f);
  EXPECT_NEAR(scale().y, 2.f, 1e-4f);
  go->setActive(false);  // nothing running: the scale is left alone
  EXPECT_NEAR(scale().x, 2.f, 1e-4f);
}

// A screen of two pixels.
class TinyScreen final : public engine::RenderBackend {
 public:
  void renderFrame(const engine::DrawList&) override {}
  std::optional<engine::Bitmap> capture() override {
    // Red on the left and blue on the right, so each saved pixel tells which screen pixel it came
    // from.
    engine::Bitmap image(2, 1);
    image.at(0, 0) = {255, 0, 0, 255};
    image.at(1, 0) = {0, 0, 255, 255};
    return image;
  }
};

TEST_F(SceneHelpersTest, ScreenshotSavesTwiceTheScreenResolution) {
  auto go = spawn(R"({"name": "Shot", "components": [{"type": "screenshot"}]})");
  auto* shot = go->getComponent<screenshot>();
  EXPECT_FALSE(shot->Capture()) << "no screen, nothing saved";

  engine::setProfileDir(dir_.path());
  engine::RenderSystem::of(eng()).setBackend(std::make_shared<TinyScreen>());
  frames(3);
  auto file = shot->Capture();
  // Put back before the first ASSERT, which returns from the test on failure and would skip the
  // reset.
  engine::setProfileDir({});
  ASSERT_TRUE(file);
  EXPECT_EQ(file->parent_path(), dir_.path());
  EXPECT_TRUE(file->filename().string().starts_with("shot_"));
  auto image = engine::readPng(*file);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 4);
  ASSERT_EQ(image->height, 2);
  // The 2x1 screen becomes 4x2, each source pixel filling a 2x2 block: (1, 1) falls in the red
  // block and (2, 0) in the blue one, with no blending at the border.
  EXPECT_EQ(image->at(1, 1), (engine::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image->at(2, 0), (engine::Rgba8{0, 0, 255, 255}));

  // The Space key and TakeAShot act only in debug builds.
  shot->TakeAShot = true;
  frames(1);
  // In a build where kEnabled is true the frame clears the flag; otherwise it stays set. The
  // comparison holds in both.
  EXPECT_EQ(shot->TakeAShot, !screenshot::kEnabled);
}

}  // namespace
