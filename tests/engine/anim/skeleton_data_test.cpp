// Skeleton data: loading by key (shared), lookups, and validation of bad files.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "support/engine_fixture.h"

namespace {

using SkeletonDataTest = testing_support::EngineTest;

TEST_F(SkeletonDataTest, LoadsByKeyOnceAndShares) {
  auto a = eng().assets().loadKeyNow<engine::SkeletonData>("HeroSkeleton");
  auto b = eng().assets().loadKeyNow<engine::SkeletonData>("HeroSkeleton");
  ASSERT_NE(a, nullptr);
  // The same pointer twice: the second load hands out the object of the first instead of parsing
  // the file again.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->name(), "hero");
  EXPECT_NE(a->findSkin("Boss1/Boss"), nullptr);
  // Lookups answer null for an unknown name and do not throw, so callers have to check the result.
  EXPECT_EQ(a->findSkin("Boss99/Boss"), nullptr);
  ASSERT_NE(a->findAnimation("Attack"), nullptr);
  EXPECT_EQ(a->findAnimation("Attack")->events.front().name, "attack");

  std::string error;
  // A failed load returns null and puts the reason in the optional error string.
  EXPECT_EQ(eng().assets().loadKeyNow<engine::SkeletonData>("NoSuchSkeleton", &error), nullptr);
  EXPECT_NE(error.find("unknown asset key \"NoSuchSkeleton\""), std::string::npos) << error;
  auto dragon = eng().assets().loadKeyNow<engine::SkeletonData>("DragonSkeleton");
  ASSERT_NE(dragon, nullptr);
  // A second skeleton with an animation of the same name but other events: animations belong to
  // their own data and are not shared by name.
  EXPECT_EQ(dragon->findAnimation("Attack")->events.size(), 2u);
}

TEST_F(SkeletonDataTest, DurationsAndMixes) {
  auto hero = eng().assets().loadKeyNow<engine::SkeletonData>("HeroSkeleton");
  ASSERT_NE(hero, nullptr);
  // An unknown or empty animation name has a duration of 0, so callers can ask without checking
  // that the animation exists.
  const std::pair<const char*, float> durations[] = {{"Attack", 0.75f}, {"Die", 1.25f}, {"Idle", 1.f}, {"Missing", 0.f}, {"", 0.f}};
  for (auto& [name, seconds] : durations) EXPECT_FLOAT_EQ(hero->animationDuration(name), seconds) << name;
  // This pair has a mix time of its own, while Run to Attack has none and gets the default. The
  // order of the names matters, as a mix goes from one animation to the other.
  EXPECT_FLOAT_EQ(hero->mixDuration("Idle", "Run"), 0.125f);
  EXPECT_FLOAT_EQ(hero->mixDuration("Run", "Attack"), hero->defaultMix());
}

TEST(SkeletonDataParse, EventsAndKeysAreSortedByTime) {
  // The events and the attachment keys are written out of order on purpose. Two events share 0.25
  // s, and they must keep their written order, so the sort has to be stable.
  auto d = anim_test::dataFrom(R"({"slots": [{"name": "s"}], "animations": [{"name": "A", "duration": 1,
      "events": [{"name": "late", "time": 0.75}, {"name": "early", "time": 0.25}, {"name": "early2", "time": 0.25}],
      "slots": {"s": {"attachment": [{"time": 0.5, "name": "b"}, {"time": 0, "name": "a"}]}}}]})");
  const auto& a = *d->findAnimation("A");
  ASSERT_EQ(a.events.size(), 3u);
  EXPECT_EQ(a.events[0].name, "early");
  EXPECT_EQ(a.events[1].name, "early2");
  EXPECT_EQ(a.events[2].name, "late");
  // The key at time 0 was written second and must come out first, as playback needs the keys in
  // time order.
  EXPECT_EQ(a.slots[0].attachments[0].name, "a");
  EXPECT_EQ(d->name(), "inline") << "the file name stands in for a missing name";
}

TEST(SkeletonDataParse, PartsFillTheFigureBoxUnlessTheySayOtherwise) {
  auto d = anim_test::dataFrom(R"({"size": [0.8, 1.6], "parts": {
      "plain": {"file": "art/plain.svg"},
      "arm": {"file": "art/arm.svg", "box": [0, 0.5, 0.2, 0.6], "pivot": [0.1, 1.1], "swing": -30, "bob": false}},
      "animations": [{"name": "Walk", "duration": 1}, {"name": "Stand", "duration": 1, "swing": 0.25}]})");
  ASSERT_TRUE(d->hasParts());
  EXPECT_EQ(d->findPart("missing"), nullptr);
  const engine::SkeletonPart* plain = d->findPart("plain");
  ASSERT_NE(plain, nullptr);
  // With size 0.8 x 1.6 the default box starts at x = -0.8 / 2 = -0.4 and y = 0, so the figure's
  // origin lies at the middle of its bottom edge.
  EXPECT_EQ(plain->box, (engine::Rect{-0.4f, 0, 0.8f, 1.6f}));
  // The default pivot is the middle of that box: x = -0.4 + 0.4 = 0 and y = 1.6 / 2 = 0.8. It is
  // measured from the figure's origin, not from the corner of the box.
  EXPECT_EQ(plain->pivot, (engine::Vec2{0, 0.8f}));
  EXPECT_FLOAT_EQ(plain->swing, 0);
  EXPECT_TRUE(plain->bob);
  const engine::SkeletonPart* arm = d->findPart("arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->box, (engine::Rect{0, 0.5f, 0.2f, 0.6f}));
  // In the same coordinates this is the middle of the arm's top edge: 0 + 0.2 / 2 = 0.1 and 0.5 +
  // 0.6 = 1.1, the point a hanging arm turns about.
  EXPECT_EQ(arm->pivot, (engine::Vec2{0.1f, 1.1f}));
  // A part's swing may be negative, unlike an animation's swing, which must lie from 0 to 1.
  EXPECT_FLOAT_EQ(arm->swing, -30);
  EXPECT_FALSE(arm->bob);
  EXPECT_FLOAT_EQ(d->findAnimation("Walk")->swing, 1) << "animations swing fully unless they say less";
  EXPECT_FLOAT_EQ(d->findAnimation("Stand")->swing, 0.25f);
  EXPECT_FALSE(anim_test::dataFrom(R"({"slots": [{"name": "s"}]})")->hasParts());
}

TEST(SkeletonDataParse, BadDocumentsNameFileAndPlace) {
  struct Row {
    const char* json;
    // Only a piece of the full error text, found by search, so a row can leave out the file
    // position where it does not matter.
    const char* message;
  };
  // Lines and columns count from 1 and point at the value, not at its field name: in the colour
  // row the opening quote of "#12" is the 35th character. The object named is the animation when
  // the fault lies inside one, otherwise the skeleton, here "inline" after its file.
  const Row rows[] = {
      {R"([1, 2])", "inline.json:1:1: expected an object"},
      {R"({"slots": [{"name": "a"}, {"name": "a"}]})", "field slots[1].name: slot \"a\" is listed twice"},
      {R"({"slots": [{"attachment": "x"}]})", "field slots[0].name: is missing"},
      {R"({"slots": [{"name": "a", "color": "#12"}]})", "inline.json:1:35: object \"inline\", field slots[0].color: expected #RRGGBB or #RRGGBBAA"},
      {R"({"skins": [{"name": "s", "attachments": {"nope": {"a": "b"}}}]})", "field skins[0].attachments.nope: no slot \"nope\""},
      {R"({"skins": [{"name": "s"}, {"name": "s"}]})", "field skins[1].name: skin \"s\" is listed twice"},
      {R"({"animations": [{"name": "A"}]})", "object \"A\", field duration: is missing"},
      {R"({"animations": [{"name": "A", "duration": -1}]})", "object \"A\", field duration: expected a number of 0 or more"},
      {R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "e", "time": 2}]}]})",
       "object \"A\", field events[0].time: 2 is past the animation's duration 1"},
      {R"({"animations": [{"name": "A", "duration": 1, "events": {"name": "e"}}]})", "object \"A\", field events: expected a list"},
      {R"({"animations": [{"name": "A", "duration": 1, "slots": {"x": {}}}]})", "object \"A\", field slots.x: no slot \"x\""},
      {R"({"animations": [{"name": "A", "duration": 1}], "mixes": [{"from": "A", "to": "B", "duration": 1}]})",
       "field mixes[0].to: no animation \"B\""},
      {R"({"size": [0, 2]})", "field size: expected [width, height] above 0"},
      {R"({"animations": [{"name": "A", "duration": 1, "swing": 2}]})", "object \"A\", field swing: expected a number from 0 to 1"},
      {R"({"parts": {"a": {}}})", "field parts.a.file: is missing"},
      {R"({"parts": {"a": {"file": "../up.svg"}}})", "field parts.a.file: path leaves the asset folder"},
      {R"({"parts": {"a": {"file": "a.svg", "box": [0, 0, 1]}}})", "field parts.a.box: expected [x, y, width, height]"},
      {R"({"parts": {"a": {"file": "a.svg", "box": [0, 0, 0, 1]}}})", "field parts.a.box: expected a width and height above 0"},
      {R"({"parts": {"a": {"file": "a.svg", "pivot": 3}}})", "field parts.a.pivot: expected [x, y]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.json);
    try {
      anim_test::dataFrom(row.json);
      // Records a failure without leaving the loop, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(SkeletonDataTest, ABadFileFailsOnlyItsLoadAndUnknownFieldsWarn) {
  testing_support::TempDir dir;
  // Opening an ofstream does not create folders, so this one must exist before the files are
  // written.
  std::filesystem::create_directories(dir.path() / "skeletons");
  {
    // Each ofstream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the engine reads them.
    std::ofstream(dir.path() / "catalogue.json")
        << R"({"keys": {"Bad": "skeletons/bad.json", "Odd": "skeletons/odd.json", "Lost": "skeletons/lost.json"}})";
    // The picture named here is never written to the temporary folder, so this file is well formed
    // but must still fail to load.
    std::ofstream(dir.path() / "skeletons/lost.json") << R"({"parts": {"head": {"file": "skeletons/art/head.svg"}}})";
    std::ofstream(dir.path() / "skeletons/bad.json") << R"({"animations": [{"name": "A", "duration": "long"}]})";
    std::ofstream(dir.path() / "skeletons/odd.json") << R"({"name": "odd", "bones": []})";
  }
  // The fixture's engine goes first. Assigning the new one directly would build it while the old
  // one was still alive.
  engine_.reset();
  engine::EngineOptions options;
  options.assetRoot = dir.path();
  // The temporary folder holds only a catalogue and skeletons, no project settings.
  options.loadProjectSettings = false;
  engine_ = std::make_unique<engine::Engine>(options);
  anim_test::LogCapture log;
  std::string error;
  EXPECT_EQ(eng().assets().loadKeyNow<engine::SkeletonData>("Bad", &error), nullptr);
  // Column 43 is where the text "long" begins, the value that should have been a number.
  EXPECT_NE(error.find("skeletons/bad.json:1:43: object \"A\", field duration: expected a number"), std::string::npos) << error;
  // Loads in the same engine right after the failure, so one bad file does not block the others,
  // and an unknown field only warns.
  EXPECT_NE(eng().assets().loadKeyNow<engine::SkeletonData>("Odd"), nullptr);
  EXPECT_EQ(eng().assets().loadKeyNow<engine::SkeletonData>("Lost", &error), nullptr);
  // Pictures are looked for when the data loads, so a missing one shows up here and not at the
  // first drawing.
  EXPECT_NE(error.find("field parts.head.file: no picture at skeletons/art/head.svg"), std::string::npos) << error;
  // Column 26 is the opening bracket of the list, again the value and not the name "bones".
  EXPECT_TRUE(log.contains("skeletons/odd.json:1:26: object \"odd\", field bones: unknown field")) << testing::PrintToString(log.lines);
}

}  // namespace
