// The scene loader frame by frame at a fixed 1/60 s: the simulated progress and its slow bands,
// activation held at 0.9 and released at the switch, the real-progress mode, the cover and bar
// fades, the tap-to-continue handler, tips, the scene-loaded handler, and loads that go wrong.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/loading/load_any_key_complete.h"
#include "app/loading/loader.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "tests/app/profile_fixture.h"
#include "tests/app/test_assets.h"

using Forgeline::Loading::Loader;
using Forgeline::Loading::SceneLoadedHandler;

namespace {

// The length of one frame, from which the tests derive the expected progress per frame.
constexpr float kDt = 1.f / 60.f;

class LoaderTest : public app_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    assets_.addScene("Next", R"({"name": "Next", "objects": [{"name": "Marker"}]})");
    assets_.addScene("Sub", R"({"name": "Sub", "objects": [{"name": "Extra"}]})");
    // The scenes are written first, because the replacement engine takes its options from the
    // asset folder. The old engine is gone before the new one is built.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(assets_.options());
  }

  // A loading screen with every element; `settings` are extra Loader fields ("key": value, ...).
  Loader& loader(const std::string& settings = "") {
    // The settings are spliced in behind the last built-in field of the Loader component, hence
    // the leading comma. They may refer to ids in this screen, such as "prompt" and "tap".
    std::string extra = settings.empty() ? "" : ", " + settings;
    // Replaces the remembered root, so after a second call the lookups below see the newer screen.
    // Root starts inactive, and it is Load that shows it.
    root_ = spawn(R"({"name": "LoadingCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Loading", "id": "loader", "components": [{"type": "RectTransform"},
          {"type": "Loader", "isProcessBar": true, "processBar": {"ref": "fill"},
           "canvasGroupProcessBar": {"ref": "bar"}, "isDisplayTextProcess": true, "processText": {"ref": "percent"},
           "tipText": {"ref": "tip"}, "rootUi": {"ref": "root"}, "fadeImageCanvas": {"ref": "cover"})" +
                  extra + R"(}],
         "children": [{"name": "Root", "id": "root", "active": false, "components": [{"type": "RectTransform"}],
           "children": [
             {"name": "Bar", "id": "bar", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
              "children": [
                {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"}]},
                {"name": "Percent", "id": "percent", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]},
             {"name": "Tip", "id": "tip", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
             {"name": "Prompt", "id": "prompt", "components": [{"type": "RectTransform"}]},
             {"name": "Tap", "id": "tap", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
             {"name": "Cover", "id": "cover", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Image"}]}]}]}]})");
    frames(1);  // the loader starts
    return *root_->getComponentInChildren<Loader>(true);
  }
  // Paths start below LoadingCanvas and must exist, since the result is dereferenced unchecked.
  engine::GameObject& find(const std::string& path) { return root_->transform().find(path)->gameObject(); }
  engine::Image& fill() { return *find("Loading/Root/Bar/Fill").getComponent<engine::Image>(); }
  engine::CanvasGroup& group(const std::string& path) { return *find(path).getComponent<engine::CanvasGroup>(); }
  std::string percent() { return find("Loading/Root/Bar/Percent").getComponent<engine::Label>()->text(); }
  bool inNext() { return eng().scenes().activeScene().name() == "Next"; }

  // Frames until the load has finished (bounded).
  int framesToFinish(Loader& l, int bound = 4000) {
    stepUntil([&] { return l.Finished(); }, bound);
    return steppedFrames();
  }

  app_test::TestAssets assets_;
  engine::Ref<engine::GameObject> root_;
};

TEST_F(LoaderTest, AFakeLoadWithNoActionsFillsInThreeSecondsWithActivationHeldAtNinetyPercent) {
  auto& l = loader(R"("loadingType": "Fake")");
  l.Load("Next", nullptr, std::vector<Loader::Action>{});
  EXPECT_TRUE(find("Loading/Root").activeSelf());
  EXPECT_FLOAT_EQ(group("Loading/Root/Cover").getAlpha(), 1.f);
  // With an empty action list there is nothing to wait for, so the bar runs at its full rate from
  // the first frame.
  EXPECT_FALSE(l.Paused());

  int n = 0;
  float last = -1;
  while (!l.Finished() && n < 400) {
    frames(1);
    ++n;
    ASSERT_GE(l.Progress(), last);
    last = l.Progress();
    if (!l.Finished()) {
      // The scene has been read but is kept from activating, which the engine reports as a
      // progress of 0.9 until the switch.
      EXPECT_FLOAT_EQ(l.Operation()->progress(), 0.9f);
      EXPECT_FALSE(inNext());
    }
    if (n == 30) {
      EXPECT_FLOAT_EQ(group("Loading/Root/Cover").getAlpha(), 0.f);  // 0.5 s at fadeOutSpeed 2
    }
  }
  // Three seconds at 60 frames per second are 180 frames.
  EXPECT_NEAR(n, 180, 2);
  EXPECT_GE(l.Progress(), 1.f);
  EXPECT_FLOAT_EQ(fill().getFillAmount(), l.Progress());
  stepUntil([&] { return inNext(); }, 3);  // the switch releases the held activation
  EXPECT_TRUE(inNext());
}

TEST_F(LoaderTest, WhileAnActionRunsTheBarSlowsAt42And80PercentAndStopsBelow95ThenFillsAtFullRate) {
  auto& l = loader(R"("loadingType": "Fake", "value": 3)");
  // The action runs on a worker thread until released; the guard releases it whatever happens.
  auto release = std::make_shared<std::atomic<bool>>(false);
  // A failed assertion leaves the test body early, and without this destructor the worker would go
  // on waiting. The flag is shared, so it stays valid for the worker even after the body has
  // ended.
  struct Release {
    std::shared_ptr<std::atomic<bool>> flag;
    ~Release() { *flag = true; }
  } guard{release};
  l.Load("Next", nullptr, std::vector<Loader::Action>{[release] {
           while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
         }});
  EXPECT_TRUE(l.Paused());
  // At a duration of 3 s the full rate is 1/180 per frame, about 0.0056.
  const float full = kDt / 3;
  struct Band {
    float below;
    float step;
  };
  // Ordered by rising limit, because the loop below takes the first band that the value before the
  // step falls into. At 0.5 that is the second one, with 1/2160 per frame.
  const std::vector<Band> bands = {{0.42f, full / 5}, {0.8f, full / 12}, {0.95f, full / 20}};
  float before = l.Progress();
  // Reaching 0.95 takes about 378 + 821 + 540 = 1739 frames, so the 2400 here also cover a good
  // stretch in which the bar stands still.
  for (int i = 0; i < 60 * 40; ++i) {  // 40 s of frames
    frames(1);
    float step = l.Progress() - before;
    for (const auto& b : bands)
      if (before < b.below) {
        EXPECT_NEAR(step, b.step, 1e-6f) << "at " << before;
        break;
      }
    if (before >= 0.95f) {
      EXPECT_EQ(step, 0.f);
    }
    before = l.Progress();
  }
  EXPECT_GT(l.Progress(), 0.94f);
  EXPECT_LT(l.Progress(), 0.96f);
  EXPECT_FALSE(l.Finished());

  *release = true;
  // Waiting for the worker isn't enough: the loader notices the finished action only in a later
  // frame, hence the stepping that follows.
  engine::HeadlessRunner::waitForWorkers();
  stepUntil([&] { return !l.Paused(); }, 20);
  ASSERT_FALSE(l.Paused());
  const float left = 1 - l.Progress();
  int n = framesToFinish(l);
  // About 0.05 is left, which at 1/180 per frame takes some 9 frames. At the slowest band's rate
  // it would take about 180.
  EXPECT_NEAR(n, left / full, 2);
}

TEST_F(LoaderTest, AnAsyncLoadFinishesWhenTheActionsHaveReturnedWhateverTheBarShows) {
  auto& l = loader(R"("loadingType": "Async", "completeType": "AnyKey",
                      "loadComplete": {"kind": "AnyKey", "objectAnyKey": {"ref": "prompt"}, "detect": {"ref": "tap"}})");
  l.Load("Next", nullptr, std::vector<Loader::Action>{[] {}});
  // The action has returned before the first frame is stepped, so the count below measures only
  // the loader's own delay.
  engine::HeadlessRunner::waitForWorkers();
  EXPECT_LE(framesToFinish(l, 30), 2);  // the task completes at an update step after the return
  // Two frames of easing have barely moved the bar, which shows that finishing doesn't depend on
  // it in this mode.
  EXPECT_LT(l.Progress(), 0.2f);
  const std::string atFinish = percent();
  // The bar eases toward the engine's progress plus 0.1; held, that is 1.0. The text stopped.
  for (int i = 0; i < 600; ++i) frames(1);
  EXPECT_NEAR(l.Progress(), 1.f, 1e-3f);
  EXPECT_NEAR(fill().getFillAmount(), 1.f, 1e-3f);
  EXPECT_EQ(percent(), atFinish);
  EXPECT_FALSE(inNext());  // waiting for the tap
}

TEST_F(LoaderTest, TheTapHandlerShowsThePromptAfterAQuarterSecondAndOnlyTheFirstTapSwitches) {
  auto& l = loader(R"("loadingType": "Fake", "value": 0.5, "completeType": "AnyKey",
                      "loadComplete": {"kind": "AnyKey", "timeFade": 0.25, "objectAnyKey": {"ref": "prompt"},
                                       "detect": {"ref": "tap"}}, "fadeInSpeed": 7)");
  // The additive mode keeps the loading screen alive through the switch, so its prompt, button and
  // cover can still be examined afterwards.
  l.Load("Next", engine::LoadSceneMode::Additive, nullptr);
  EXPECT_FALSE(find("Loading/Root/Prompt").activeSelf());  // Setup hid it
  framesToFinish(l);
  auto& tap = *find("Loading/Root/Tap").getComponent<engine::Button>();
  EXPECT_TRUE(tap.interactable());
  int shownAfter = 0;
  while (!find("Loading/Root/Prompt").activeSelf() && shownAfter < 60) {
    frames(1);
    ++shownAfter;
  }
  // 0.25 s at 60 frames per second are 15 frames.
  EXPECT_NEAR(shownAfter, 15, 1);
  EXPECT_FALSE(eng().scenes().sceneByName("Next"));

  tap.click();
  EXPECT_FALSE(find("Loading/Root/Prompt").activeSelf());
  EXPECT_FALSE(tap.interactable());
  // The first tap removes its own listener, so the second finds nothing to call and can't start
  // another switch.
  EXPECT_EQ(tap.onClick.listenerCount(), 0u);
  tap.click();  // nothing more
  frames(3);
  EXPECT_TRUE(eng().scenes().sceneByName("Next"));
  // The cover went opaque at once and clears at fadeInSpeed; then the screen closes.
  for (int i = 0; i < 20; ++i) frames(1);
  EXPECT_FLOAT_EQ(group("Loading/Root/Cover").getAlpha(), 0.f);
  EXPECT_FALSE(find("Loading/Root").activeSelf());
}

TEST_F(LoaderTest, AnInstantSwitchMakesTheCoverOpaqueAndTheBarVanishAtOnceThenClearsTheCover) {
  auto& l = loader(R"("loadingType": "Fake", "value": 0.5, "fadeInSpeed": 2)");
  l.Load("Next", engine::LoadSceneMode::Additive, nullptr);
  framesToFinish(l);
  frames(1);  // the switch's first step
  EXPECT_FLOAT_EQ(group("Loading/Root/Bar").getAlpha(), 0.f);
  // Not exactly 1, because the same step may already take 2/60, about 0.03, off the cover.
  EXPECT_GT(group("Loading/Root/Cover").getAlpha(), 0.95f);
  int n = 0;
  while (find("Loading/Root").activeSelf() && n < 120) {
    frames(1);
    ++n;
  }
  EXPECT_NEAR(n, 31, 2);  // 0.5 s at 2 per second
  EXPECT_TRUE(eng().scenes().sceneByName("Next"));
}

TEST_F(LoaderTest, ThePercentNeverPassesOneHundredAndASecondLoadFirstShowsTheLastValue) {
  // Waiting for a tap keeps the screen open after the load has finished, so that its text can be
  // read and a second load started on it.
  auto& l = loader(R"("loadingType": "Fake", "value": 0.5, "completeType": "AnyKey",
                      "loadComplete": {"kind": "AnyKey", "objectAnyKey": {"ref": "prompt"}, "detect": {"ref": "tap"}})");
  l.Load("Next", engine::LoadSceneMode::Additive, nullptr);
  for (int i = 0; i < 200 && !l.Finished(); ++i) {
    frames(1);
    // "Loading " is eight characters long, and stoi stops at the percent sign.
    EXPECT_LE(std::stoi(percent().substr(8)), 100) << percent();
  }
  ASSERT_TRUE(l.Finished());
  // The raw progress may overshoot 1, so the limit of 100 belongs to the text alone.
  EXPECT_GE(l.Progress(), 1.f);
  l.Load("Next", engine::LoadSceneMode::Additive, nullptr);
  // Load doesn't refresh the label itself; the old text stays until the next frame.
  EXPECT_EQ(percent(), "Loading 100%");
  frames(1);
  EXPECT_NE(percent(), "Loading 100%");  // the simulated progress starts again from 0
}

TEST_F(LoaderTest, TipsFadeInStayFadeOutAndComeBackAfterAPause) {
  // A 10 s simulated load, longer than the tips are watched.
  auto& l = loader(R"("isTip": true, "timePerTip": 1.5, "tipFadeSpeed": 2, "value": 10)");
  l.InitializeTips({"Pull the pins", "Cut the ropes"});
  auto& tip = *find("Loading/Root/Tip").getComponent<engine::Label>();
  // Starts transparent, so that the alpha at frame 15 measures the fade alone: 15/60 s at 2 per
  // second is 0.5.
  tip.setColor({1, 1, 1, 0});
  l.Load("Next", engine::LoadSceneMode::Additive, nullptr);
  std::vector<std::pair<int, float>> alpha;  // (frame, alpha)
  std::vector<std::string> texts;
  for (int f = 1; f <= 60 * 6; ++f) {
    frames(1);
    alpha.push_back({f, tip.getColor().a});
    // Only changes are recorded, so a text that stays for many frames takes one entry, and the
    // same tip shown twice still counts twice because an empty text lies between.
    if (texts.empty() || texts.back() != tip.text()) texts.push_back(tip.text());
  }
  auto at = [&](int f) { return alpha[static_cast<std::size_t>(f - 1)].second; };
  EXPECT_NEAR(at(15), 0.5f, 0.05f);           // fading in at 2 per second
  EXPECT_GE(at(40), 1.f);                     // shown
  // The tip is full from about frame 30 and stays for 90 more, so fading out begins near frame 120
  // and is over well before frame 180.
  EXPECT_GE(at(110), 1.f);                    // still shown within the 1.5 s
  EXPECT_LT(at(150), 0.5f);                   // fading out
  EXPECT_LE(at(180), 0.f);                    // gone, text cleared
  EXPECT_GT(at(260), 0.f);                    // the next tip
  // Skips an empty text from before the first tip. The three entries needed from there are a tip,
  // the cleared text and the next tip.
  auto first = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
  ASSERT_GE(texts.end() - first, 3);
  // Which tip comes first isn't fixed, so either is accepted in both places.
  for (auto t : {first, first + 2}) EXPECT_TRUE(*t == "Pull the pins" || *t == "Cut the ropes") << *t;
  EXPECT_EQ(first[1], "");
}

TEST_F(LoaderTest, TheSceneLoadedHandlerHearsEveryLaterLoadOnlyWhileItsOwnerLives) {
  // An object apart from the loading screen, so that the handler's life can be ended without
  // touching the loader.
  auto owner = spawn(R"({"name": "Owner"})");
  auto& l = loader(R"("loadingType": "Fake", "value": 0.5)");
  std::vector<std::string> heard;
  l.Load("Next", engine::LoadSceneMode::Additive,
         SceneLoadedHandler(*owner, [&](engine::Scene& s, engine::LoadSceneMode) { heard.push_back(s.name()); }));
  framesToFinish(l);
  frames(3);
  eng().scenes().loadSceneAsync("Next", engine::LoadSceneMode::Additive);  // a load without the loader
  frames(2);
  // One entry comes from the loader's own load and one from the direct load, so the handler
  // listens to the scene manager and not just to the load it was passed to.
  EXPECT_EQ(heard, (std::vector<std::string>{"Next", "Next"}));
  engine::destroyImmediate(*owner);
  eng().scenes().loadSceneAsync("Next", engine::LoadSceneMode::Additive);
  frames(2);
  // The third load went through after the owner was destroyed, and the count stayed at 2.
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LoaderTest, AFailingActionIsLoggedAndCountsAsDoneAndAMissingSceneTakesTheScreenDown) {
  auto& l = loader(R"("loadingType": "Async")");
  // The exception is thrown inside the action. It has to count as finished, or the load would wait
  // for that action without end.
  l.Load("Next", engine::LoadSceneMode::Additive, nullptr,
         std::vector<Loader::Action>{[] { throw std::runtime_error("asset server gone"); }});
  EXPECT_LE(framesToFinish(l, 30), 2);
  EXPECT_EQ(logged(engine::LogLevel::Error, "asset server gone"), 1);
  for (int i = 0; i < 60; ++i) frames(1);
  EXPECT_TRUE(eng().scenes().sceneByName("Next"));

  // This call points the lookups at a new screen, so the check below concerns the failed load and
  // not the first one.
  auto& again = loader(R"("loadingType": "Fake")");
  again.Load("Nowhere", engine::LoadSceneMode::Additive, nullptr);
  frames(3);
  EXPECT_FALSE(find("Loading/Root").activeSelf());
  EXPECT_EQ(logged(engine::LogLevel::Error, "staying in this scene"), 1);
}

// Counts itself as done after n frames. The counter is written through a pointer at the very end,
// so it must outlive the task.
engine::Task<void> framesOf(int n, int* done) {
  for (int i = 0; i < n; ++i) co_await engine::async::NextFrame{};
  ++*done;
}

TEST_F(LoaderTest, ASubSceneLoadWaitsForItsTasksAndAnUnloadRunsItsActionsAfterwards) {
  auto& l = loader(R"("loadingType": "Async")");
  int done = 0;
  std::vector<engine::Task<void>> tasks;
  tasks.push_back(framesOf(5, &done));
  tasks.push_back(framesOf(8, &done));
  l.Load("Next", "Sub", nullptr, std::move(tasks));
  int n = framesToFinish(l, 60);
  EXPECT_EQ(done, 2);
  // The tasks run side by side: 8 frames are needed, where one after the other would take 13.
  EXPECT_NEAR(n, 8, 1);  // the longer task
  for (int i = 0; i < 5; ++i) frames(1);
  ASSERT_TRUE(eng().scenes().sceneByName("Next"));
  ASSERT_TRUE(eng().scenes().sceneByName("Sub"));

  // The single load replaced the old screen; a loader in the new scene unloads the sub-scene.
  auto ran = std::make_shared<std::atomic<bool>>(false);
  // A bare loader with no screen elements, which is enough for unloading.
  auto keeper = spawn(R"({"name": "Keeper", "components": [{"type": "Loader"}]})");
  keeper->getComponent<Loader>()->UnLoad("Sub", std::vector<Loader::Action>{[ran] { *ran = true; }});
  // The action isn't run by the call itself; it has to wait until the sub-scene is gone.
  EXPECT_FALSE(*ran);
  stepUntil([&] { return ran->load(); }, 10);
  EXPECT_TRUE(*ran);
  EXPECT_FALSE(eng().scenes().sceneByName("Sub"));
  // An index with no scene behind it throws at the call instead of returning a failed operation.
  EXPECT_THROW(Forgeline::Loading::LoaderUtility::LoadAsync(99, engine::LoadSceneMode::Additive),
               engine::ArgumentOutOfRangeError);
}

}  // namespace
