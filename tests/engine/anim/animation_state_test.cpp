// Animation state: event and completion timing over loops, queues, mixes and the order in which
// notifications arrive. Every dt is a binary fraction, so times add up exactly.
#include <algorithm>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animation_state.h"
#include "engine/core/errors.h"

namespace {

using anim_test::Recorder;

const char* kData = R"({
  "name": "t",
  "slots": [{"name": "a", "attachment": "x"}, {"name": "b", "attachment": "y", "color": "#FFFFFF"}],
  "animations": [
    {"name": "Loop", "duration": 0.5,
     "events": [{"name": "end", "time": 0.5}, {"name": "zero", "time": 0}, {"name": "mid", "time": 0.25}]},
    {"name": "Shot", "duration": 0.75, "events": [{"name": "hit", "time": 0.375}],
     "slots": {"a": {"attachment": [{"time": 0, "name": "aim"}, {"time": 0.5, "name": null}]}}},
    {"name": "Next", "duration": 1, "events": [{"name": "begin", "time": 0}]},
    {"name": "Fade", "duration": 1,
     "slots": {"b": {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}}},
    {"name": "Zero", "duration": 0, "events": [{"name": "now", "time": 0}]}
  ],
  "mixes": [{"from": "Loop", "to": "Next", "duration": 0.25}]
})";

class AnimationStateTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::SkeletonData> data = anim_test::dataFrom(kData);
  engine::AnimationState state{data};
  Recorder rec;
  void SetUp() override { rec.attach(state); }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
      ++rec.frame;
      state.update(dt);
    }
  }
};

struct TimingRow {
  const char* animation;
  bool loop;
  float dt;
  int frames;
  float timeScale;
  int zero, mid, end, completions;
};

// Keys at 0 and at the end of a pass both fire; each loop end completes once, a one-shot once.
TEST_F(AnimationStateTest, EventCountsAndCompletionsOverLoops) {
  const TimingRow rows[] = {
      {"Loop", true, 0.125f, 8, 1, 3, 2, 2, 2},    // 1 s: keys at 0, .25, .5 (x2 passes), 0 of the third
      {"Loop", false, 0.125f, 8, 1, 1, 1, 1, 1},   // one pass, held at the end
      {"Loop", true, 0.375f, 4, 1, 4, 3, 3, 3},    // 1.5 s in frames that straddle pass ends
      {"Loop", true, 0.125f, 4, 2, 3, 2, 2, 2},    // time scale 2 plays 1 s in 0.5 s
      {"Loop", true, 1.25f, 1, 1, 3, 3, 2, 2},     // one long frame crosses several passes
      {"Loop", true, 0.125f, 8, 0, 0, 0, 0, 0},    // frozen: nothing fires
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.animation << " loop " << row.loop << " dt " << row.dt << " x" << row.frames
                                    << " scale " << row.timeScale);
    engine::AnimationState s(data);
    Recorder r;
    r.attach(s);
    s.setTimeScale(row.timeScale);
    engine::TrackEntry& e = s.setAnimation(0, row.animation, row.loop);
    for (int i = 0; i < row.frames; ++i) s.update(row.dt);
    EXPECT_EQ(r.count("event Loop zero"), row.zero);
    EXPECT_EQ(r.count("event Loop mid"), row.mid);
    EXPECT_EQ(r.count("event Loop end"), row.end);
    EXPECT_EQ(r.count("complete Loop"), row.completions);
    EXPECT_EQ(e.completions(), row.completions);
    EXPECT_EQ(r.count("start Loop"), 1);  // delivered even while frozen
  }
}

TEST_F(AnimationStateTest, NotificationsArriveInTimeOrderFrameByFrame) {
  state.setAnimation(0, "Loop", true);
  frames(3, 0.25f);
  std::vector<std::string> want = {"1:start Loop",    "1:event Loop zero", "1:event Loop mid", "2:event Loop end",
                                   "2:complete Loop", "2:event Loop zero", "3:event Loop mid"};
  EXPECT_EQ(rec.lines, want);
  EXPECT_FLOAT_EQ(state.current(0)->animationTime(), 0.25f);
  EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0.75f);
}

struct QueueRow {
  const char* first;
  bool firstLoops;
  float delay;
  int startFrame;        // frame whose update starts "Next"
  float nextTimeAfter;   // Next's track time at the end of that frame
};

// A queued animation starts `delay` after the end of the first pass of the one before it, with
// the rest of that frame's time already played.
TEST_F(AnimationStateTest, QueuedAnimationStartsAfterTheFirstCompletes) {
  const QueueRow rows[] = {
      {"Shot", false, 0, 3, 0},           // Shot ends at 0.75, exactly at the end of frame 3
      {"Shot", false, 0.125f, 4, 0.125f}, // starts at 0.875, inside frame 4
      {"Shot", false, 0.5f, 5, 0},
      {"Loop", true, 0, 2, 0},            // after the first loop of a looping entry
      {nullptr, false, 0.25f, 1, 0},      // on an empty track: after the delay alone
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.first ? row.first : "(empty)") << " delay " << row.delay);
    engine::AnimationState s(data);
    Recorder r;
    r.attach(s);
    if (row.first) s.setAnimation(0, row.first, row.firstLoops);
    s.queueAnimation(0, "Next", false, row.delay, 0);
    EXPECT_EQ(s.queuedCount(0), row.delay > 0 || row.first ? 1u : 0u);
    for (r.frame = 1; r.frame <= row.startFrame; ++r.frame) s.update(0.25f);
    ASSERT_NE(s.current(0), nullptr);
    EXPECT_EQ(s.current(0)->animationName(), "Next");
    EXPECT_FLOAT_EQ(s.current(0)->trackTime(), row.nextTimeAfter);
    auto at = [&](const std::string& line) {
      return std::find(r.lines.begin(), r.lines.end(), line) - r.lines.begin();
    };
    std::string f = std::to_string(row.startFrame) + ":";
    ASSERT_LT(at(f + "start Next"), static_cast<long>(r.lines.size()));
    EXPECT_LT(at(f + "start Next"), at(f + "event Next begin"));  // its key at 0 fires as it starts
    if (row.first) {
      std::string first = row.first;
      EXPECT_EQ(r.count("complete " + first), 1);
      EXPECT_EQ(at(f + "end " + first) + 1, at(f + "start Next")) << "the hand-over ends the old entry first";
    }
  }
}

TEST_F(AnimationStateTest, QueueChainsAndSetAnimationDropsTheQueue) {
  state.setAnimation(0, "Shot", false);
  state.queueAnimation(0, "Loop", false);
  state.queueAnimation(0, "Next", false);
  EXPECT_EQ(state.queuedCount(0), 2u);
  frames(5, 0.25f);  // Shot ends at 0.75, Loop at 1.25
  EXPECT_EQ(state.current(0)->animationName(), "Next");
  EXPECT_EQ(rec.count("start Loop"), 1);

  state.queueAnimation(0, "Shot", false);
  state.setAnimation(0, "Loop", true);
  EXPECT_EQ(state.queuedCount(0), 0u);
  frames(8, 0.25f);
  EXPECT_EQ(rec.count("start Shot"), 1) << "the dropped entry never starts";
}

TEST_F(AnimationStateTest, ReplacingEndsTheOldEntryBeforeTheNewStarts) {
  state.setAnimation(0, "Shot", false);
  frames(1, 0.25f);
  rec.lines.clear();
  state.setAnimation(0, "Loop", true);
  frames(1, 0.125f);
  std::vector<std::string> want = {"2:end Shot", "2:start Loop", "2:event Loop zero"};
  EXPECT_EQ(rec.lines, want);
}

// The empty animation fades the track out: the old entry keeps its pose (not its events) while
// its weight falls, ends when the mix is over, and the track is empty afterwards.
TEST_F(AnimationStateTest, EmptyAnimationMixesTheTrackOut) {
  state.setAnimation(1, "Loop", true);
  frames(1, 0.125f);
  state.setEmptyAnimation(1, 0.5f);
  ASSERT_NE(state.current(1), nullptr);
  EXPECT_TRUE(state.current(1)->isEmpty());
  ASSERT_NE(state.mixingFrom(1), nullptr);
  EXPECT_EQ(state.mixingFrom(1)->animationName(), "Loop");
  rec.lines.clear();

  std::vector<float> progress;
  for (int i = 0; i < 3; ++i) {
    frames(1, 0.125f);
    progress.push_back(state.current(1)->mixProgress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_TRUE(rec.lines.empty()) << "a fading entry fires no events";
  frames(1, 0.125f);
  EXPECT_EQ(state.current(1), nullptr);
  EXPECT_EQ(state.mixingFrom(1), nullptr);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{std::to_string(rec.frame) + ":end Loop"}));

  // No mix: the track empties at once; an empty track ignores it.
  state.setAnimation(0, "Shot", false);
  state.setEmptyAnimation(0, 0);
  EXPECT_EQ(state.current(0), nullptr);
  state.setEmptyAnimation(2, 0.25f);
  EXPECT_EQ(state.current(2), nullptr);
  EXPECT_THROW(state.setEmptyAnimation(0, -1), engine::ArgumentOutOfRangeError);
}

TEST_F(AnimationStateTest, MixBetweenAnimationsFadesAndPoses) {
  state.setAnimation(0, "Fade", false);
  frames(2, 0.25f);  // b's alpha 0.5
  engine::Skeleton skeleton(data);
  state.apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.findSlot("b")->color.a, 0.5f);

  // Data mix from Loop to Next is 0.25 s; an explicit mix overrides it.
  state.setAnimation(1, "Loop", true);
  engine::TrackEntry& next = state.setAnimation(1, "Next", false);
  EXPECT_FLOAT_EQ(next.mixDuration(), 0.25f);
  EXPECT_EQ(state.setAnimation(1, "Next", false, 0.5f).mixDuration(), 0.5f);

  // Fading out Fade toward the setup colour: halfway through the mix, half of its key shows.
  state.setEmptyAnimation(0, 0.5f);
  frames(1, 0.25f);
  state.apply(skeleton);
  // Fade sits at 0.75 s (alpha 0.25) with weight 0.5: 1 + (0.25 - 1) * 0.5.
  EXPECT_FLOAT_EQ(skeleton.findSlot("b")->color.a, 0.625f);
}

TEST_F(AnimationStateTest, HigherTracksPoseOverLowerOnes) {
  engine::Skeleton skeleton(data);
  state.setAnimation(0, "Shot", false);
  state.update(0.125f);
  state.apply(skeleton);
  EXPECT_EQ(skeleton.findSlot("a")->attachment, "aim");
  state.update(0.5f);  // past the key that hides it
  state.apply(skeleton);
  EXPECT_EQ(skeleton.findSlot("a")->attachment, "");
  skeleton.setSlotsToSetupPose();
  EXPECT_EQ(skeleton.findSlot("a")->attachment, "x");
  state.setAnimation(1, "Shot", false);
  state.setAnimation(0, "Loop", true);  // keys nothing on a: track 1 decides
  state.update(0.125f);
  state.apply(skeleton);
  EXPECT_EQ(skeleton.findSlot("a")->attachment, "aim");
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateDuringDelivery) {
  // Complete -> play Next: its start and first key arrive in the same update.
  auto token = state.onComplete.subscribe([&](const engine::TrackEntry& e) {
    if (e.animationName() == "Shot") state.setAnimation(0, "Next", false);
  });
  int starts = 0;
  engine::EventToken self = 0;
  self = state.onStart.subscribe([&](const engine::TrackEntry&) {
    ++starts;
    state.onStart.unsubscribe(self);  // removes itself mid-delivery; others still hear it
  });
  state.setAnimation(0, "Shot", false);
  frames(3, 0.25f);
  EXPECT_EQ(starts, 1);
  std::vector<std::string> tail(rec.lines.end() - 3, rec.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"3:complete Shot", "3:end Shot", "3:start Next"}));
  frames(1, 0.25f);  // Next had no time yet in frame 3: its key at 0 comes with its first advance
  EXPECT_EQ(rec.lines.back(), "4:event Next begin");
  state.onComplete.unsubscribe(token);

  state.onEvent.subscribe([&](const engine::TrackEntry&, const engine::EventKey&) { state.update(0.1f); });
  state.setAnimation(0, "Next", false);
  EXPECT_THROW(state.update(0.25f), engine::InvalidOperationError);
}

TEST_F(AnimationStateTest, ZeroLengthAndClearedTracks) {
  state.setAnimation(0, "Zero", true);
  frames(3, 0.125f);
  EXPECT_EQ(rec.count("complete Zero"), 3) << "a zero-length loop completes once per update, never spins";
  state.setAnimation(0, "Zero", false);
  frames(3, 0.125f);
  EXPECT_EQ(rec.count("complete Zero"), 4);

  state.setAnimation(0, "Loop", true);
  state.setAnimation(3, "Shot", false);
  state.queueAnimation(3, "Next", false);
  rec.lines.clear();
  state.clearTracks();
  frames(4, 0.25f);
  EXPECT_EQ(rec.count("end Loop"), 1);
  EXPECT_EQ(rec.count("end Shot"), 1);
  EXPECT_EQ(rec.count("start Next"), 0);
  EXPECT_EQ(state.current(0), nullptr);
  EXPECT_EQ(state.current(3), nullptr);
}

TEST_F(AnimationStateTest, BadArgumentsThrowClearErrors) {
  try {
    state.setAnimation(0, "Nope", true);
    FAIL();
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Animation not found: \"Nope\" in skeleton \"t\".");
  }
  EXPECT_THROW(state.queueAnimation(0, "Nope", true), engine::ArgumentError);
  EXPECT_THROW(state.queueAnimation(0, "Loop", true, -0.5f), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(state.setAnimation(-1, "Loop", true), engine::ArgumentOutOfRangeError);
  EXPECT_EQ(state.current(7), nullptr);
}

}  // namespace
