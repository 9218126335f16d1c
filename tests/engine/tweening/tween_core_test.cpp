/*
 * Tests the behaviour shared by the tweens: timing, easing, delays, ids, kills, lifetimes, clocks
 * and callbacks. A tween is made with a target, a getter, a setter, an end value and a duration;
 * it reads its start value when it begins and then writes through the setter as frames are
 * stepped. The runner holds the running tweens and is asked to count or kill them by id or target.
 * Callbacks write to the fixture's event log, so an empty log after the full duration proves that
 * a tween was killed and not completed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/tweening/value_tweens.h"
#include "tween_fixture.h"

using namespace engine;
using namespace engine;
using tweening_test::Dial;

namespace {

class TweenCoreTest : public tweening_test::TweenTest {};

TEST_F(TweenCoreTest, EachEaseReachesItsHalfwayValueAndEndsExactlyOnTheLastFrame) {
  struct Row {
    Ease ease;
    float half;  // ease(0.5)
  };
  const std::vector<Row> rows = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
                                 {Ease::InOutQuad, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
                                 {Ease::Default, 0.75f}};
  for (const Row& r : rows) {
    // A fresh dial for each row, so every ease starts from 0.
    Dial& d = dial();
    int updates = 0, completions = 0;
    Tween t = floatTo(d, getter(d), setter(d), 10, 1)
                  .setEase(r.ease)
                  .onUpdate([&] { ++updates; })
                  .onComplete([&] { ++completions; });
    frames(30, kDt);
    EXPECT_NEAR(d.value, 10 * r.half, 1e-3f) << enumName(r.ease);
    // 59 frames in, the tween must still be active; frame 60 ends it. That rules out finishing a
    // frame early or late through rounding of the summed 1/60 steps.
    frames(29, kDt);
    EXPECT_TRUE(t.active()) << enumName(r.ease);
    EXPECT_EQ(completions, 0);
    frames(1, kDt);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(d.value, 10.f) << enumName(r.ease);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completions, 1);
    // Extra frames after the end must not complete it a second time.
    frames(5, kDt);
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(runner().running(), 0);
}

TEST_F(TweenCoreTest, DefaultEaseComesFromTheSettings) {
  runner().initialize({Ease::Linear});
  Dial& d = dial();
  floatTo(d, getter(d), setter(d), 1, 1);
  frames(15, kDt);
  // A quarter of the way, linear gives 0.25 where OutQuad would give 0.4375, so the value shows
  // which default was used.
  EXPECT_NEAR(d.value, 0.25f, 1e-4f);
  // Initializing without arguments puts the default ease back to OutQuad.
  runner().initialize();
  EXPECT_EQ(runner().settings().defaultEase, Ease::OutQuad);
}

// A component that starts a tween from its own update, as game code does.
class Starter : public Component {
 public:
  Dial* target = nullptr;
  bool fired = false;
  void update() override {
    // update() runs each frame, but the tween may be made only once; a second one would restart
    // the motion.
    if (fired) return;
    fired = true;
    floatTo(*target, [this] { return target->value; }, [this](float v) { target->value = v; }, 1, 0.5f)
        .setEase(Ease::Linear);
  }
};

TEST_F(TweenCoreTest, TweenMadeDuringAFrameFirstMovesInTheNext) {
  Dial& d = dial();
  // The target is set after the component is added, which is in time because update() first runs
  // in the next frame stepped.
  d.gameObject().addComponent<Starter>().target = &d;
  frames(1, kDt);  // start() and update() make the tween
  EXPECT_EQ(d.value, 0.f);
  // The frame that made the tween does not count towards its time: 15 further frames of a 30-frame
  // tween give exactly half.
  frames(15, kDt);
  EXPECT_NEAR(d.value, 0.5f, 1e-4f);
  frames(15, kDt);
  EXPECT_EQ(d.value, 1.f);
}

TEST_F(TweenCoreTest, DelayWaitsThenReadsTheStartValue) {
  Dial& d = dial();
  floatTo(d, getter(d), setter(d), 10, 1).setEase(Ease::Linear).setDelay(0.5f).onStart(note("start"));
  frames(15, kDt);
  d.value = 4;  // changed during the delay: the tween starts from here
  // 15 + 14 = 29 frames leave the 0.5 s delay one frame short, so onStart has not fired and the
  // setter has not overwritten the 4.
  frames(14, kDt);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(d.value, 4.f);
  frames(1, kDt);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  frames(30, kDt);
  // Half way from the late start value to the end: 4 + (10 - 4) / 2 = 7.
  EXPECT_NEAR(d.value, 7.f, 1e-3f);
}

TEST_F(TweenCoreTest, KillByIdReportsHowManyWereRunning) {
  Dial& a = dial("a");
  Dial& b = dial("b");
  floatTo(a, getter(a), setter(a), 1, 1).setId("pop").onComplete(note("a done"));
  floatTo(b, getter(b), setter(b), 1, 1).setId("pop");
  floatTo(b, getter(b), setter(b), 1, 0.1f).setId("pop");  // finishes before the kill
  floatTo(a, getter(a), setter(a), 1, 1).setId(a);          // the object as id
  // The id keeps its kind, so the integer equal to the object's number must not match the object
  // itself. Killing by the object below takes one tween and leaves this one running.
  floatTo(a, getter(a), setter(a), 1, 1).setId(static_cast<int>(a.id()));  // same number, other kind
  frames(10, kDt);
  EXPECT_EQ(runner().running("pop"), 2);
  EXPECT_EQ(runner().killById("pop"), 2);
  EXPECT_EQ(runner().killById("pop"), 0);
  EXPECT_EQ(runner().killById("nobody"), 0);
  // An empty id matches nothing; it is no wildcard.
  EXPECT_EQ(runner().killById(TweenId{}), 0);
  EXPECT_EQ(runner().killById(a), 1);
  EXPECT_EQ(runner().running(), 1);
  frames(60, kDt);
  EXPECT_TRUE(events.empty());  // killed, not completed
  EXPECT_EQ(a.value, 1.f);      // the number-id tween ran on
}

TEST_F(TweenCoreTest, KillWithCompleteJumpsToTheEnd) {
  Dial& d = dial();
  Tween t = floatTo(d, getter(d), setter(d), 8, 2).setId(7).onComplete(note("done"));
  frames(3, kDt);
  // Completing on kill writes the end value at once and fires onComplete, without waiting for
  // another frame.
  EXPECT_EQ(runner().killById(7, true), 1);
  EXPECT_EQ(d.value, 8.f);
  EXPECT_EQ(events, std::vector<std::string>{"done"});
  EXPECT_FALSE(t.active());
  t.kill(true);  // already over: nothing more
  EXPECT_EQ(events.size(), 1u);
}

// The target's object goes away mid-tween: the tween dies without touching it again. ASan sees
// any late write into the freed dial.
TEST_F(TweenCoreTest, TweenDiesWithItsTargetAndNeverCallsIntoIt) {
  // Both ways of destroying are tried. The immediate one stops updates at 10; the deferred one
  // leaves the object alive through one more frame, so the tween steps an 11th time.
  for (bool immediate : {false, true}) {
    Dial& d = dial();
    Dial* raw = &d;
    int updates = 0;
    Tween t = floatTo(d, [raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1, 1)
                  .onUpdate([&updates, raw] {
                    ++updates;
                    raw->value += 0.f;  // touches the dial: a late call would be a use after free
                  })
                  .onComplete(note("complete"));
    frames(10, kDt);
    EXPECT_EQ(updates, 10);
    if (immediate)
      destroyImmediate(d.gameObject());
    else
      destroy(d.gameObject());  // gone at the end of this frame
    frames(60, kDt);
    EXPECT_EQ(updates, immediate ? 10 : 11);  // destroy() lands at the end of the next frame
    EXPECT_FALSE(t.active());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runner().running(), 0);
  }
}

TEST_F(TweenCoreTest, DestroyedTargetNoLongerCountsAsRunning) {
  Dial& d = dial();
  floatTo(d, getter(d), setter(d), 1, 1).setId("x");
  destroyImmediate(d.gameObject());
  // No frame runs between the destruction and this query, so the count has to check whether the
  // target lives and cannot rely on a later step to clear the tween out.
  EXPECT_EQ(runner().running("x"), 0);
  EXPECT_EQ(runner().killById("x"), 0);
}

TEST_F(TweenCoreTest, LinkedObjectEndsTheTweenToo) {
  Dial& d = dial();
  Dial& listener = dial("listener");
  // The link adds a second lifetime: the tween ends when either its target or the linked object
  // goes, here while the target is still alive.
  Tween t = floatTo(d, getter(d), setter(d), 1, 1).linkTo(listener).onComplete(note("complete"));
  frames(5, kDt);
  destroyImmediate(listener.gameObject());
  frames(60, kDt);
  EXPECT_FALSE(t.active());
  EXPECT_TRUE(events.empty());
  EXPECT_LT(d.value, 1.f);
}

TEST_F(TweenCoreTest, KillTargetTakesTweensOnTheObjectAndItsComponents) {
  Dial& d = dial();
  Dial& other = dial("other");
  floatTo(d, getter(d), setter(d), 1, 1);
  // Targets the object itself, whereas the tween above targets its component; killing by object
  // takes both, which makes 2.
  delayedCall(d.gameObject(), 1, note("call"));
  floatTo(other, getter(other), setter(other), 1, 1);
  EXPECT_EQ(runner().killTarget(d.gameObject()), 2);
  EXPECT_EQ(runner().killTarget(d), 0);
  EXPECT_EQ(runner().killTarget(other), 1);
  frames(70, kDt);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenCoreTest, UnscaledClockRunsWhileTimeScaleIsZero) {
  Dial& scaled = dial("scaled");
  Dial& unscaled = dial("unscaled");
  floatTo(scaled, getter(scaled), setter(scaled), 1, 1).onComplete(note("scaled"));
  floatTo(unscaled, getter(unscaled), setter(unscaled), 1, 1).setUnscaled().onComplete(note("unscaled"));
  eng().setTimeScale(0);
  frames(60, kDt);
  EXPECT_EQ(scaled.value, 0.f);
  EXPECT_EQ(unscaled.value, 1.f);
  EXPECT_EQ(events, std::vector<std::string>{"unscaled"});
  // The scaled tween has made no progress yet, so it needs its full 1 s: 30 frames at 2/60 s each.
  eng().setTimeScale(2);  // the scaled one catches up at double speed
  frames(30, kDt);
  EXPECT_EQ(scaled.value, 1.f);
  EXPECT_EQ(events.back(), "scaled");
}

TEST_F(TweenCoreTest, ValueTweenAndDelayedCall) {
  Dial& d = dial();
  std::vector<float> seen;
  valueTo(d, 1, 0, 0.5f, [&](float f) { seen.push_back(f); }).setEase(Ease::Linear);
  // The call itself runs before the completion callback, both on frame 15.
  delayedCall(d, 0.25f, note("late")).onComplete(note("after late"));
  frames(15, kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"late", "after late"}));
  frames(15, kDt);
  // One call per frame and none at creation: 30 frames give 30 values, and index 14 is frame 15,
  // half way.
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_NEAR(seen[14], 0.5f, 1e-4f);
  EXPECT_EQ(seen.back(), 0.f);
}

TEST_F(TweenCoreTest, CallbacksMayKillAndStartTweens) {
  Dial& d = dial();
  // Declared before it is assigned so that the callback can capture it by reference and kill the
  // tween from inside its own update.
  Tween self;
  self = floatTo(d, getter(d), setter(d), 1, 1).setEase(Ease::Linear).onUpdate([&] {
    if (d.value >= 0.25f) self.kill();
  });
  Dial& e = dial("e");
  floatTo(e, getter(e), setter(e), 1, 0.5f).onComplete([&] {
    floatTo(e, getter(e), setter(e), 0, 0.5f).onComplete(note("back"));  // a chain from a completion
  });
  frames(120, kDt);
  // One frame moves the value by 1/60, about 0.017, so the tolerance allows the kill to land a
  // frame later through rounding.
  EXPECT_NEAR(d.value, 0.25f, 0.02f);
  EXPECT_EQ(e.value, 0.f);
  EXPECT_EQ(events, std::vector<std::string>{"back"});
}

TEST_F(TweenCoreTest, ThrowingCallbackKillsOnlyItsTween) {
  std::vector<std::string> errors;
  log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Dial& d = dial();
  Dial& e = dial("e");
  floatTo(d, getter(d), setter(d), 1, 1).setId("bad").onUpdate([] { throw std::runtime_error("boom"); });
  floatTo(e, getter(e), setter(e), 1, 1);
  frames(60, kDt);
  // The sink refers to a local vector, so it is removed before the assertion, which may leave the
  // test early.
  log::setSink(nullptr);
  // The callback throws on its first update. A single error over 60 frames shows that the tween
  // did not run again, and e reaching 1 shows that the runner went on with the others.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "tween \"bad\": boom; the tween is killed");
  EXPECT_EQ(e.value, 1.f);
}

TEST_F(TweenCoreTest, MissingCallablesAreProgrammingErrors) {
  Dial& d = dial();
  // The missing callable is reported when the tween is made, not on a later frame.
  EXPECT_THROW(floatTo(d, nullptr, setter(d), 1, 1), ArgumentNullError);
  EXPECT_THROW(valueTo(d, 0, 1, 1, nullptr), ArgumentNullError);
  EXPECT_THROW(delayedCall(d, 1, nullptr), ArgumentNullError);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndClamp) {
  // Walks the enum's name table, so an ease added there is checked without touching this test.
  for (auto& e : EnumNames<Ease>::entries()) {
    Ease ease = static_cast<Ease>(e.value);
    EXPECT_EQ(evaluate(ease, 0), 0.f) << e.name;
    EXPECT_NEAR(evaluate(ease, 1), 1.f, 1e-6f) << e.name;
    EXPECT_EQ(evaluate(ease, -3), evaluate(ease, 0)) << e.name;
    EXPECT_EQ(evaluate(ease, 7), evaluate(ease, 1)) << e.name;
  }
}

TEST(Ease, PunchShapeOscillatesVibratoTimesAndSettles) {
  struct Row {
    int vibrato;
    float elasticity;
  };
  for (Row r : std::vector<Row>{{5, 0.5f}, {10, 1}, {3, 0}}) {
    int crossings = 0;
    float prev = 0, lowest = 0, highest = 0;
    for (int i = 1; i < 1000; ++i) {
      float v = punchShape(i / 1000.f, r.vibrato, r.elasticity);
      if ((prev > 0 && v < 0) || (prev < 0 && v > 0)) ++crossings;
      // Samples of exactly zero are skipped, so a crossing that lands on a sample is still counted
      // from the last nonzero sign.
      if (v != 0) prev = v;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_EQ(punchShape(0, r.vibrato, r.elasticity), 0.f);
    EXPECT_EQ(punchShape(1, r.vibrato, r.elasticity), 0.f);
    EXPECT_LE(highest, 1.f);
    EXPECT_GT(highest, 0.9f);
    // For vibrato 5 and elasticity 0.5 the lowest point is -0.5 * (1 - 0.15) = -0.425. Five full
    // swings have ten half-waves and so nine sign changes between them; with elasticity 0 the
    // curve never goes negative and has none.
    EXPECT_NEAR(lowest, -r.elasticity * (1 - 0.75f / r.vibrato), 0.02f) << r.vibrato;
    EXPECT_EQ(crossings, r.elasticity > 0 ? 2 * r.vibrato - 1 : 0) << r.vibrato;
  }
}

}  // namespace
