// The clip player: clip events call named operations on the object's components at their times.
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/clip_player.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/operations.h"
#include "engine/core/registry.h"
#include "support/engine_fixture.h"

namespace {

// Stands in for the level's animation-event receiver: hides its object and opens play, counts
// coin-fly events, and logs each call with the frame it came in.
std::vector<std::string> g_calls;
int g_state = 0;  // 0 BEGIN, 1 PLAYING

class TestEventReceiver : public engine::Component {
  VG_COMPONENT(TestEventReceiver)
 public:
  void disableLoading() {
    note("EventDisableLoading");
    gameObject().setActive(false);
    g_state = 1;
  }
  void coinFly() {
    note("EventCoinFly");
    ++coins;
  }
  bool invokeOperation(std::string_view name) override {
    static const engine::OperationTable<TestEventReceiver> ops{{"EventDisableLoading", &TestEventReceiver::disableLoading},
                                                               {"EventCoinFly", &TestEventReceiver::coinFly}};
    return ops.invoke(*this, name) || Component::invokeOperation(name);
  }
  int coins = 0;

 private:
  void note(const char* op) { g_calls.push_back(std::to_string(engine::Time::frameCount()) + ":" + op); }
};
VG_REGISTER_COMPONENT(TestEventReceiver);

// A derived receiver keeps its base's operations and adds one.
class TestLoudReceiver : public TestEventReceiver {
  VG_COMPONENT(TestLoudReceiver)
 public:
  bool invokeOperation(std::string_view name) override {
    if (name == "Shout") {
      ++shouts;
      return true;
    }
    return TestEventReceiver::invokeOperation(name);
  }
  int shouts = 0;
};
VG_REGISTER_COMPONENT(TestLoudReceiver);

class ClipPlayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
    g_state = 0;
  }
  engine::Ref<engine::GameObject> overlay(const std::string& clips) {
    return spawn(R"({"name": "Overlay", "components": [{"type": "TestEventReceiver"},
                   {"type": "ClipPlayer", "clips": )" + clips + "}]}");
  }
};

TEST_F(ClipPlayerTest, EventsCallOperationsAtTheirTimes) {
  struct Row {
    const char* clips;
    int frames;  // of 0.125 s
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      // The win panel's coin fly: five events, one per 0.25 s, the first at 0.
      {R"([{"name": "CoinFly", "duration": 1, "events": [{"time": 0, "operation": "EventCoinFly"},
          {"time": 0.25, "operation": "EventCoinFly"}, {"time": 0.5, "operation": "EventCoinFly"},
          {"time": 0.75, "operation": "EventCoinFly"}, {"time": 1, "operation": "EventCoinFly"}]}])",
       12, {"1:EventCoinFly", "2:EventCoinFly", "4:EventCoinFly", "6:EventCoinFly", "8:EventCoinFly"}},
      // A looping clip fires every pass; the key at its end and the one at 0 of the next both fire.
      {R"([{"name": "Pulse", "duration": 0.5, "loop": true, "events": [{"time": 0.25, "operation": "EventCoinFly"},
          {"time": 0.5, "operation": "EventCoinFly"}]}])",
       8, {"2:EventCoinFly", "4:EventCoinFly", "6:EventCoinFly", "8:EventCoinFly"}},
      // Events authored out of order play in time order.
      {R"([{"name": "Two", "duration": 1, "events": [{"time": 0.375, "operation": "EventCoinFly"},
          {"time": 0.125, "operation": "EventCoinFly"}]}])",
       4, {"1:EventCoinFly", "3:EventCoinFly"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.clips);
    g_calls.clear();
    auto obj = overlay(row.clips);
    std::uint64_t base = eng().frameCount();
    frames(row.frames, 0.125f);
    std::vector<std::string> rebased;
    for (auto& c : g_calls) {
      auto colon = c.find(':');
      rebased.push_back(std::to_string(std::stoull(c.substr(0, colon)) - base) + c.substr(colon));
    }
    EXPECT_EQ(rebased, row.calls);
    engine::destroy(obj);
    frames(1);
  }
}

// The gameplay overlay: its clip's event hides the overlay and opens play; the player stops with
// its object, so the events after it in that update do not run; showing it again replays.
TEST_F(ClipPlayerTest, LoadingOverlayEventHidesItAndOpensPlay) {
  auto obj = overlay(R"([{"name": "Loading", "duration": 1, "events": [
      {"time": 0.5, "operation": "EventDisableLoading"}, {"time": 0.5, "operation": "EventCoinFly"}]}])");
  auto& player = *obj->getComponent<engine::ClipPlayer>();
  EXPECT_TRUE(player.playing());
  EXPECT_EQ(player.currentClip(), "Loading");
  frames(3, 0.125f);
  EXPECT_EQ(g_state, 0);
  EXPECT_TRUE(obj->activeSelf());
  frames(1, 0.125f);
  EXPECT_EQ(g_state, 1);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(obj->getComponent<TestEventReceiver>()->coins, 0);
  frames(4, 0.125f);
  EXPECT_EQ(g_calls.size(), 1u);

  obj->setActive(true);  // switching it on starts the clip from 0
  EXPECT_TRUE(player.playing());
  EXPECT_FLOAT_EQ(player.time(), 0);
  frames(4, 0.125f);
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(ClipPlayerTest, PlayStopAndBadNames) {
  anim_test::LogCapture log;
  auto obj = spawn(R"({"name": "Panel", "components": [{"type": "TestEventReceiver"},
      {"type": "ClipPlayer", "playOnEnable": false, "clips": [
        {"name": "A", "duration": 0.5, "events": [{"time": 0.25, "operation": "EventCoinFly"},
                                                  {"time": 0.25, "operation": "Missing"},
                                                  {"time": 2, "operation": "EventCoinFly"}]},
        {"name": "B", "duration": 0.25}]}]})");
  auto& player = *obj->getComponent<engine::ClipPlayer>();
  auto& receiver = *obj->getComponent<TestEventReceiver>();
  EXPECT_FALSE(player.playing());
  EXPECT_TRUE(log.contains("clip \"A\": event \"EventCoinFly\" at 2 s lies outside the clip; moved to 0.5 s"));
  frames(4, 0.125f);
  EXPECT_EQ(receiver.coins, 0);

  player.play("A");
  frames(4, 0.125f);
  EXPECT_EQ(receiver.coins, 2);
  EXPECT_FALSE(player.playing()) << "a one-shot clip stops at its end";
  EXPECT_FLOAT_EQ(player.time(), 0.5f);
  player.play("A");
  frames(4, 0.125f);
  int missing = 0;
  for (auto& l : log.lines) missing += l.find("no component answers \"Missing\"") != std::string::npos;
  EXPECT_EQ(missing, 1) << "reported once";

  player.play("A");
  player.setSpeed(0.5f);
  frames(4, 0.125f);  // 0.25 s of clip time
  EXPECT_EQ(receiver.coins, 5);
  player.stop();
  frames(8, 0.125f);
  EXPECT_EQ(receiver.coins, 5);
  EXPECT_THROW(player.play("Nope"), engine::ArgumentError);
}

TEST_F(ClipPlayerTest, SendOperationReachesEveryEnabledAnswer) {
  auto obj = spawn(R"({"name": "Many", "components": [{"type": "TestEventReceiver"}, {"type": "TestLoudReceiver"},
                     {"type": "TestEventReceiver"}]})");
  auto comps = obj->getComponents<TestEventReceiver>();
  ASSERT_EQ(comps.size(), 3u);
  comps[2]->setEnabled(false);
  EXPECT_EQ(engine::sendOperation(*obj, "EventCoinFly"), 2u);
  EXPECT_EQ(comps[0]->coins, 1);
  EXPECT_EQ(comps[1]->coins, 1) << "the derived receiver keeps its base's operations";
  EXPECT_EQ(comps[2]->coins, 0) << "disabled components are skipped";
  EXPECT_EQ(engine::sendOperation(*obj, "Shout"), 1u);
  EXPECT_EQ(engine::sendOperation(*obj, "Nothing"), 0u);
}

}  // namespace
