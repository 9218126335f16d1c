// Scene and UI skeleton components in a running engine: authored setup, timing through the frame,
// facing, sorting, time scales, re-initialising, fallbacks, and the figure's pictures.
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/scene_skeleton.h"
#include "engine/core/assets.h"
#include "engine/anim/skeleton_figure.h"
#include "engine/anim/ui_skeleton.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using SkeletonComponentTest = testing_support::EngineTest;

// The first test and the last one both spawn this text. Its unusual values (alpha 0.5, scaleX -1,
// order 3, a boss skin) come back unchanged in the pose, and the last test needs the same alpha,
// skin and facing for its pictures.
const char* kHero = R"({"name": "Hero", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
    "startingAnimation": "Run", "startingLoop": true, "initialSkin": "Boss1/Boss", "scaleX": -1,
    "color": [1, 1, 1, 0.5], "sortingLayer": "Character", "sortingOrder": 3}]})";

TEST_F(SkeletonComponentTest, AuthoredSkeletonPlaysThroughTheFrame) {
  auto obj = spawn(kHero);
  auto& sk = *obj->getComponent<engine::SceneSkeleton>();
  ASSERT_TRUE(sk.valid());
  anim_test::Recorder rec;
  // Spawning has already put Run on track 0 before the recorder attaches, yet one "start Run" is
  // still heard below. The start is therefore held until the first update, which gives code time
  // to subscribe after a spawn.
  rec.attach(sk.state());
  // Eight frames make 1.0 s, two full loops of Run, so 2 x 2 steps and 2 completes. Steps of 0.125
  // s are exact in binary, so the times land on the event times and the loop ends without
  // rounding.
  frames(8, 0.125f);  // Run: 0.5 s with steps at 0.125 and 0.375
  EXPECT_EQ(rec.count("event Run step"), 4);
  EXPECT_EQ(rec.count("complete Run"), 2);
  EXPECT_EQ(rec.count("start Run"), 1);

  const engine::SkeletonPose& pose = sk.pose();
  EXPECT_TRUE(pose.valid);
  EXPECT_FALSE(pose.ui);
  EXPECT_EQ(pose.skeleton, "hero");
  EXPECT_EQ(pose.skin, "Boss1/Boss");
  EXPECT_FLOAT_EQ(pose.scaleX, -1);
  EXPECT_FLOAT_EQ(pose.color.a, 0.5f);
  // The pose carries the layer as an index, not as its name, so the expected value is looked up in
  // the project settings.
  EXPECT_EQ(pose.sortingLayer, eng().settings().sortingLayerIndex("Character"));
  EXPECT_EQ(pose.sortingOrder, 3);
  ASSERT_EQ(pose.tracks.size(), 1u);
  EXPECT_EQ(pose.tracks[0].animation, "Run");
  EXPECT_TRUE(pose.tracks[0].loop);
  // At 1.0 s the second loop has just ended, and a looping track wraps to 0 there instead of
  // resting at 1.
  EXPECT_FLOAT_EQ(pose.tracks[0].normalizedTime, 0.f);
  EXPECT_EQ(sk.animationName(), "Run");
  // A track that plays nothing gives an empty name, not an error.
  EXPECT_EQ(sk.animationName(1), "");

  // Facing and sorting change at run time.
  sk.skeleton().setScaleX(1);
  // No frame runs between these changes and the checks, so pose() itself must pick them up when it
  // is called.
  sk.setSortingLayerName("UI");
  sk.sortingOrder = 10;
  EXPECT_FLOAT_EQ(sk.pose().scaleX, 1);
  EXPECT_EQ(sk.pose().sortingLayer, eng().settings().sortingLayerIndex("UI"));
  EXPECT_EQ(sk.pose().sortingOrder, 10);

  // Two instances share one data.
  auto other = spawn(kHero);
  // Comparing the pointers proves one shared object. Facing, skin and track times must therefore
  // live in the instance's skeleton and state, never in the data.
  EXPECT_EQ(other->getComponent<engine::SceneSkeleton>()->data(), sk.data());
}

// The scene skeleton follows scaled time, a UI one may follow unscaled time; each has its own
// time scale on top (the shop freezes cards with 0, the hammer strikes at 3).
TEST_F(SkeletonComponentTest, TimeScalesAndClocks) {
  auto scene = spawn(R"({"name": "S", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
                        "startingAnimation": "Idle", "startingLoop": true}]})");
  auto ui = spawn(R"({"name": "U", "components": [{"type": "UiSkeleton", "skeletonData": "HeroSkeleton",
                     "startingAnimation": "Idle", "startingLoop": true, "unscaledTime": true}]})");
  auto& s = *scene->getComponent<engine::SceneSkeleton>();
  auto& u = *ui->getComponent<engine::UiSkeleton>();
  EXPECT_TRUE(u.pose().ui);
  // Four frames give 0.5 s of real time. The scene skeleton should advance by 0.5 x engineScale x
  // sceneScale, the UI one by 0.5 x uiScale alone.
  struct Row {
    float engineScale, sceneScale, uiScale;
    float sceneAdvance, uiAdvance;  // over 4 frames of 0.125 s
  };
  // The last row tells the factors apart: 0.5 x 0.5 x 2 gives the scene 0.5 s again, while the UI
  // scale of 0 stops the other. In the third row the UI runs 0.5 x 3 = 1.5 s.
  const Row rows[] = {{1, 1, 1, 0.5f, 0.5f}, {0, 1, 1, 0, 0.5f}, {1, 0, 3, 0, 1.5f}, {0.5f, 2, 0, 0.5f, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "engine " << row.engineScale << " scene " << row.sceneScale << " ui "
                                    << row.uiScale);
    eng().setTimeScale(row.engineScale);
    s.setTimeScale(row.sceneScale);
    u.setTimeScale(row.uiScale);
    // The same tracks run on through all the rows, so only the difference counts. Track time does
    // not wrap at a loop: the UI one goes from 1.0 to 2.5 in the third row although Idle lasts 1
    // s.
    float s0 = s.state().current(0)->trackTime(), u0 = u.state().current(0)->trackTime();
    frames(4, 0.125f);
    EXPECT_FLOAT_EQ(s.state().current(0)->trackTime() - s0, row.sceneAdvance);
    EXPECT_FLOAT_EQ(u.state().current(0)->trackTime() - u0, row.uiAdvance);
  }
}

TEST_F(SkeletonComponentTest, ReinitializeRestartsTheStartingAnimationAndKeepsTheRest) {
  auto obj = spawn(R"({"name": "Trap", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
                      "startingAnimation": "Idle", "startingLoop": true}]})");
  auto& sk = *obj->getComponent<engine::SceneSkeleton>();
  anim_test::Recorder rec;
  rec.attach(sk.state());
  sk.skeleton().setSkin("SuperMan/Boss");
  // A second track, to show that re-initialising clears more than track 0. Attack lasts 0.75 s, so
  // the three frames below bring it just to its end while it still holds its track.
  sk.state().setAnimation(1, "Attack", false);
  frames(3, 0.25f);
  EXPECT_FLOAT_EQ(sk.state().current(0)->trackTime(), 0.75f);

  // The game's "set the animation, then re-initialise": the new starting animation from frame 0.
  sk.setStartingAnimation("Die");
  sk.setStartingLoop(false);
  // Reads the two starting fields set just above, so they must be set first. Both tracks are
  // dropped and the slots reset, while the skin and the listeners stay.
  sk.reinitialize();
  EXPECT_EQ(sk.animationName(), "Die");
  EXPECT_FLOAT_EQ(sk.state().current(0)->trackTime(), 0);
  EXPECT_EQ(sk.state().current(1), nullptr);
  EXPECT_EQ(sk.skeleton().findSlot("weapon")->attachment, "") << "slots back to the setup pose";
  // Cleared after reinitialize(), so a notification sent during that call would be lost here. The
  // list below holds all three, which shows they wait for the next update.
  rec.lines.clear();
  rec.frame = 4;
  frames(1, 0.25f);
  // The old entries end in track order before the new one starts.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"4:end Idle", "4:end Attack", "4:start Die"}))
      << "listeners stay subscribed";
  EXPECT_EQ(sk.skeleton().skin()->name(), "SuperMan/Boss");
}

TEST_F(SkeletonComponentTest, BadAuthoredValuesFallBack) {
  // Must exist before the spawns, because the messages checked below are logged while the
  // components are set up.
  anim_test::LogCapture log;
  auto missing = spawn(R"({"name": "Ghost", "components": [{"type": "SceneSkeleton", "skeletonData": "NoSuchKey"}]})");
  auto& g = *missing->getComponent<engine::SceneSkeleton>();
  EXPECT_FALSE(g.valid());
  EXPECT_TRUE(log.contains("SceneSkeleton on \"Ghost\": skeleton data \"NoSuchKey\" not loaded"));
  // Reading the pose or the animation name works without data and gives an invalid pose and an
  // empty name. Only asking for the state throws.
  EXPECT_FALSE(g.pose().valid);
  EXPECT_TRUE(engine::skeletonFigure(g.pose()).empty());
  EXPECT_EQ(g.animationName(), "");
  EXPECT_THROW(g.state(), engine::InvalidOperationError);
  frames(2);  // updates without data do nothing

  auto odd = spawn(R"({"name": "Odd", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
                      "initialSkin": "Nope", "startingAnimation": "Fly", "sortingLayer": "Nowhere"}]})");
  auto& o = *odd->getComponent<engine::SceneSkeleton>();
  // A bad skin, animation or layer does not spoil the component. Each falls back by itself: the
  // default skin, no animation, layer 0.
  ASSERT_TRUE(o.valid());
  EXPECT_EQ(o.skeleton().skin()->name(), "default");
  EXPECT_EQ(o.animationName(), "");
  EXPECT_EQ(o.pose().sortingLayer, 0);
  EXPECT_TRUE(log.contains("SceneSkeleton on \"Odd\": skeleton \"hero\" has no skin \"Nope\""));
  EXPECT_TRUE(log.contains("has no animation \"Fly\""));
  EXPECT_TRUE(log.contains("unknown sorting layer \"Nowhere\""));
}

// A listener that destroys the skeleton's object stops the rest of that frame's notifications.
TEST_F(SkeletonComponentTest, DestroyedFromItsOwnListener) {
  auto obj = spawn(R"({"name": "Enemy", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
                      "startingAnimation": "Run", "startingLoop": true}]})");
  auto& sk = *obj->getComponent<engine::SceneSkeleton>();
  // Moves Run past its first step at 0.125 s before anyone listens, so that step is not counted.
  frames(1, 0.25f);
  std::vector<std::string> heard;
  sk.state().onEvent.subscribe([&](const engine::TrackEntry&, const engine::EventKey& k) {
    heard.push_back(k.name);
    // The object dies while its own state is still sending notifications. The reference sk dangles
    // from here on, so the checks below use only heard and obj.
    engine::destroyImmediate(*obj);
  });
  sk.state().onComplete.subscribe([&](const engine::TrackEntry&) { heard.push_back("complete"); });
  // Run goes from 0.25 to 0.5 s, passing the step at 0.375 and then the loop end at 0.5.
  frames(1, 0.25f);  // this frame holds the second step and the complete
  EXPECT_EQ(heard, (std::vector<std::string>{"step"}));
  // The handle notices the destruction and tests false, so it can still be asked safely.
  EXPECT_FALSE(obj);
  // One more frame shows that the engine no longer updates the destroyed component.
  frames(1);
}

TEST_F(SkeletonComponentTest, FigureFollowsSkinFacingAndAlpha) {
  auto obj = spawn(kHero);
  auto& sk = *obj->getComponent<engine::SceneSkeleton>();
  auto headOf = [](const std::vector<engine::FigurePicture>& f) {
    for (auto& p : f)
      if (p.slot == "head") return p;
    // With no head drawn, the empty picture has no file name, so the search for "boss1_head" fails
    // the test instead of crashing it.
    return engine::FigurePicture{};
  };
  auto left = engine::skeletonPictures(sk.pose());
  ASSERT_FALSE(left.empty());
  // The a entry of the placement is its x scale as long as the head is not turned, so its sign
  // gives the facing.
  EXPECT_LT(headOf(left).place.a, 0) << "scale x -1 faces left";
  EXPECT_NE(headOf(left).file.find("boss1_head"), std::string::npos) << "the skin picks the pictures";
  sk.skeleton().setScaleX(1);
  auto right = engine::skeletonPictures(sk.pose());
  EXPECT_GT(headOf(right).place.a, 0);
  EXPECT_FLOAT_EQ(headOf(right).color.a, 0.5f);
  // At alpha 0 the list is empty; no fully transparent pictures are passed on to be drawn.
  sk.skeleton().setColor(engine::Color(1, 1, 1, 0));
  EXPECT_TRUE(engine::skeletonPictures(sk.pose()).empty());
}

}  // namespace
