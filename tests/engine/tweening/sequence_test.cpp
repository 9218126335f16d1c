/*
 * Tests sequences, which lay tweens, gaps and callbacks on one timeline and play them as a single
 * running tween. Callbacks log their name with the frame they ran on, so the expected lists check
 * both the times and the order within a frame. The later tests cover how a sequence ends: by a
 * kill, by completion, through a dead item target or through its dead owner. The last one covers
 * the rule that a sequence is built before it starts, from tweens that have not yet stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/tweening/sequence.h"
#include "engine/tweening/transform_tweens.h"
#include "engine/tweening/value_tweens.h"
#include "engine/core/strings.h"
#include "tween_fixture.h"

using namespace engine;
using namespace engine;
using tweening_test::Dial;

namespace {

class SequenceTest : public tweening_test::TweenTest {
 protected:
  // Notes the frame (at 60 fps) on which something happens.
  std::function<void()> at(std::string what) {
    // The name is captured by value because the callback runs long after the argument is gone. The
    // frame count is read when the callback fires, not when it is made.
    return [this, what] { events.push_back(format("{}@{}", what, eng().frameCount())); };
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  auto go = GameObject::create("box");
  Transform& t = go->transform();
  Sequence s = sequence(*go);
  // The timeline in seconds: x out 0 to 0.5, y joined at 0 to 0.25, gap to 0.75, call at 0.75, x
  // back 0.75 to 1.25. The inserts sit at absolute times and do not lengthen it: the delayed call
  // starts at 0.6, waits 0.1 and fires at 0.7, which is frame 42.
  s.append(localMoveXTo(t, 1, 0.5f).setEase(Ease::Linear).onComplete(at("x out")))
      .join(localMoveYTo(t, 1, 0.25f).setEase(Ease::Linear).onComplete(at("y")))
      .appendInterval(0.25f)
      .appendCallback(at("call"))
      .append(localMoveXTo(t, 0, 0.5f).setEase(Ease::Linear).onStart(at("x back")).onComplete(at("x home")))
      .insertCallback(0.1f, at("early"))
      .insert(0.6f, delayedCall(*go, 0.1f, at("inserted")));
  s.onComplete(at("sequence"));
  EXPECT_FLOAT_EQ(s.duration(), 1.25f);

  frames(24, kDt);  // 0.4 s: x halfway-plus, y done
  EXPECT_NEAR(t.localPosition().x, 0.8f, 1e-4f);
  EXPECT_EQ(t.localPosition().y, 1.f);
  frames(60, kDt);
  // Entries that share a frame keep a fixed order: the callback at 0.75 comes before the start of
  // the move appended after it, and the last item completes before the sequence does.
  std::vector<std::string> expected = {"early@6",  "y@15",      "x out@30",  "inserted@42", "call@45",
                                       "x back@45", "x home@75", "sequence@75"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(t.localPosition().x, 0.f);  // the second move read x = 1 when it started
  EXPECT_FALSE(s.active());
}

TEST_F(SequenceTest, DelayedSequenceAndNestedSequences) {
  Dial& d = dial();
  Sequence inner = sequence(d);
  inner.append(floatTo(d, getter(d), setter(d), 2, 0.5f).setEase(Ease::Linear)).appendCallback(at("inner"));
  Sequence outer = sequence(d);
  // The outer delay shifts everything by 30 frames, so the inner tween runs over frames 30 to 60
  // and is at 1 on frame 45. The second item's own delay takes 15 more frames inside the sequence
  // and its move 30, which ends the whole at frame 105.
  outer.append(inner).append(floatTo(d, getter(d), setter(d), 0, 0.5f).setDelay(0.25f)).setDelay(0.5f);
  outer.onComplete(at("outer"));
  frames(45, kDt);
  EXPECT_NEAR(d.value, 1.f, 1e-4f);
  frames(60, kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"inner@60", "outer@105"}));
  EXPECT_EQ(d.value, 0.f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsEveryItem) {
  Dial& d = dial();
  Sequence s = sequence(d);
  s.append(floatTo(d, getter(d), setter(d), 1, 1).onComplete(at("item"))).appendCallback(at("call")).setId("seq");
  frames(10, kDt);
  EXPECT_EQ(runner().running(), 1);  // the items run inside their sequence
  EXPECT_EQ(runner().killById("seq"), 1);
  frames(120, kDt);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, CompletingTheSequenceRunsEveryItemToItsEnd) {
  Dial& d = dial();
  Sequence s = sequence(d);
  s.append(floatTo(d, getter(d), setter(d), 3, 1).onComplete(at("item"))).appendCallback(at("call"));
  frames(2, kDt);
  // Completing after two frames still applies the end value and fires the callbacks in timeline
  // order, all on the current frame.
  s.kill(true);
  EXPECT_EQ(d.value, 3.f);
  EXPECT_EQ(events, (std::vector<std::string>{"item@2", "call@2"}));
}

TEST_F(SequenceTest, ItemWhoseTargetDiesIsSkippedAndTheRestPlays) {
  Dial& a = dial("a");
  Dial& b = dial("b");
  Dial& owner = dial("owner");
  Sequence s = sequence(owner);
  s.append(floatTo(a, getter(a), setter(a), 1, 0.5f).onComplete(at("a")))
      .append(floatTo(b, getter(b), setter(b), 1, 0.5f).onComplete(at("b")));
  s.onComplete(at("done"));
  frames(10, kDt);
  // The dead item keeps its slot: b still starts at 0.5 s and ends on frame 60, not earlier, and
  // a's completion is never noted.
  destroyImmediate(a.gameObject());
  frames(60, kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"b@60", "done@60"}));
  EXPECT_EQ(b.value, 1.f);
}

TEST_F(SequenceTest, SequenceDiesWithItsOwner) {
  Dial& d = dial();
  Dial& owner = dial("owner");
  Sequence s = sequence(owner);
  s.append(floatTo(d, getter(d), setter(d), 1, 1)).appendCallback(at("call"));
  frames(10, kDt);
  // The dial being driven stays alive here; losing the owner alone is enough to stop the items.
  destroyImmediate(owner.gameObject());
  frames(60, kDt);
  EXPECT_TRUE(events.empty());
  EXPECT_LT(d.value, 1.f);
}

TEST_F(SequenceTest, MisuseThrowsWithFixedMessages) {
  Dial& d = dial();
  Sequence s = sequence(d);
  Tween t = floatTo(d, getter(d), setter(d), 1, 1);
  s.append(t);
  // EXPECT_THROW would check the type only, so the message is compared by hand. FAIL() leaves the
  // test if nothing is thrown.
  try {
    sequence(d).append(t);
    FAIL() << "a tween joined two sequences";
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "A tween can join one sequence, and only before its first step.");
  }
  Tween stepped = floatTo(d, getter(d), setter(d), 1, 1);
  // One frame steps both the free tween and s, which puts the first past joining and the second
  // past being extended.
  frames(1, kDt);
  EXPECT_THROW(sequence(d).append(stepped), InvalidOperationError);
  EXPECT_THROW(s.appendInterval(1), InvalidOperationError);  // s has started
  EXPECT_THROW(sequence(d).append(Tween{}), ArgumentNullError);
  EXPECT_THROW(sequence(d).appendCallback(nullptr), ArgumentNullError);
  Sequence self = sequence(d);
  EXPECT_THROW(self.append(self), InvalidOperationError);
}

}  // namespace
