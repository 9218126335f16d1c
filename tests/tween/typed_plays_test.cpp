/*
 * Plays each value type through Tweener and compares the recorded values with hand-worked numbers.
 * The start value arrives on subscription and each 0.25 s step adds one more, so for a play
 * recorded before stepping, values[n] is the value at n/4 s. A play completes on the step after
 * the one that reaches its full time, which is why the end value shows up twice. Most tests run
 * plays for two points, paths, joined laws or relative ends; the last three feed a stream in first
 * and check when the play takes over from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/rx/subject.h"
#include "foundation/faster_list.h"
#include "tests/tween/tween_fixture.h"
#include "tween/path_mapping.h"
#include "tween/tweener.h"
#include "tween/vector_extensions.h"

using namespace Forgeline::UniTween;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using tween_testing::record;

namespace {

using TypedPlaysTest = tween_testing::TweenTest;

TEST_F(TypedPlaysTest, TwoPointPlaysOfEachValueType) {
  auto f = record(Tweener::Play(2.f, 4.f, Easing::Linear(1.f)));
  step(5);
  // Linear over 1 s from 2 to 4 adds 0.5 a step: 4 is reached at the fourth step and repeated at
  // the fifth, which also completes the play.
  EXPECT_EQ(f->values, (std::vector<float>{2, 2.5f, 3, 3.5f, 4, 4}));
  EXPECT_TRUE(f->completed);

  auto v3 = record(Tweener::Play(Vec3{1, 1, 1}, Vec3{0.92f, 0.92f, 1}, Easing::Linear(0.5f)));
  step(3);
  ASSERT_TRUE(v3->completed);
  EXPECT_EQ(v3->values.back(), (Vec3{0.92f, 0.92f, 1}));
  EXPECT_NEAR(v3->values[1].x, 0.96f, 1e-6);

  auto v2 = record(Tweener::Play(Vec2{0, 0}, Vec2{3, 4}, Easing::Linear(Velocity(5))));  // distance 5: 1 s
  step(5);
  EXPECT_TRUE(v2->completed);
  // At 5 units per second the length 5 takes 1 s, so index 2 (0.5 s) is exactly halfway.
  EXPECT_EQ(v2->values[2], (Vec2{1.5f, 2}));

  auto v4 = record(Tweener::Play(Vec4{0, 0, 0, 0}, Vec4{1, 2, 3, 4}, Easing::Linear(0.5f)));
  auto c = record(Tweener::Play(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, Easing::Linear(0.5f)));
  step(1);
  EXPECT_EQ(v4->values.back(), (Vec4{0.5f, 1, 1.5f, 2}));
  EXPECT_EQ(c->values.back(), (Color{0.5f, 0, 0.5f, 0.5f}));
}

// With no distance to cover, a velocity law has no duration to derive and an overshooting law has
// nothing to scale. Each must still complete within three steps and never leave the start value.
TEST_F(TypedPlaysTest, EqualEndsGiveTheStartValueThroughout) {
  for (TweenPtr law : {Easing::OutBack(0.5f), Easing::Linear(Velocity(3)), TweenMotion::Uniform(2)}) {
    auto r = record(Tweener::Play(Vec3{1, 2, 3}, Vec3{1, 2, 3}, law));
    step(3);
    EXPECT_TRUE(r->completed);
    for (auto v : r->values) EXPECT_EQ(v, (Vec3{1, 2, 3}));
  }
}

TEST(PathMappingTest, SegmentsExtrapolationAndZeroLengthSegments) {
  struct Row {
    std::vector<float> path;
    float progress, expected;
  };
  // Progress is measured along the total length: 0.4 of {0, 10, 10, 20} is 0.4 * 20 = 8, so the
  // repeated point takes no share. Outside 0 to 1 the end segments are extended: 1.1 gives 20 +
  // 0.1 * 20 = 22. A last segment of length 0 has no direction, so progress 1.5 stays at 10.
  const std::vector<Row> rows = {
      {{0, 10, 20}, 0, 0},      {{0, 10, 20}, 0.25f, 5},  {{0, 10, 20}, 0.5f, 10},  {{0, 10, 20}, 1, 20},
      {{0, 10, 20}, 1.1f, 22},  {{0, 10, 20}, -0.1f, -2}, {{0, 10, 10, 20}, 0.4f, 8}, {{0, 10, 10, 20}, 0.6f, 12},
      {{0, 10, 10}, 1, 10},     {{0, 10, 10}, 1.5f, 10},  {{5, 5}, 0.3f, 5},         {{5, 5}, 2, 5},
  };
  for (const auto& r : rows) {
    EXPECT_NEAR(PathMapping<float>(r.path)(r.progress), r.expected, 1e-5) << r.progress;
  }
  // A path needs two points to form a segment; one or none throws.
  EXPECT_THROW(PathMapping<float>({1})(0), engine::IndexOutOfRangeError);
  EXPECT_THROW(PathMapping<float>({})(0), engine::IndexOutOfRangeError);
}

TEST_F(TypedPlaysTest, PathPlays) {
  auto two = record(Tweener::Play(std::vector<float>{2, 4}, Easing::InQuad(1.f)));
  auto plain = record(Tweener::Play(2.f, 4.f, Easing::InQuad(1.f)));
  step(5);
  // A two-point path must match the plain play exactly, eased frames included.
  EXPECT_EQ(two->values, plain->values);

  auto vec = record(Tweener::Play(std::vector<Vec2>{{0, 0}, {3, 4}, {3, 0}}, Easing::Linear(1.f)));
  step(2);
  // Half of the length 5 + 4 lies 4.5 along the first segment.
  EXPECT_NEAR(vec->values[2].x, 2.7f, 1e-5);
  // 4.5 of the first segment's 5 is 0.9 of it, so the point is 0.9 * (3, 4) = (2.7, 3.6).
  EXPECT_NEAR(vec->values[2].y, 3.6f, 1e-5);
  step(3);
  EXPECT_EQ(vec->values.back(), (Vec2{3, 0}));

  // The bad path is reported through the stream's error during subscription, before a frame has
  // run and without a value.
  auto tooShort = record(Tweener::Play(std::vector<float>{1}, Easing::Linear(1.f)));
  EXPECT_TRUE(tooShort->values.empty());
  EXPECT_EQ(tooShort->error, "Index was outside the bounds of the array.");
}

// The velocities are measured in single precision over a 1e-5 s step, so joins carry about 1 %.
TEST_F(TypedPlaysTest, InOutCompositionsJoinAtTheMeasuredSpeed) {
  // In: 1 s over 2 (speed 2), then the 4 left at 2 per second.
  auto in = record(Tweener::PlayIn(0.f, 2.f, 6.f, Easing::Linear(1.f)));
  step(8);
  EXPECT_NEAR(in->values[4], 2, 0.02);
  EXPECT_NEAR(in->values[6], 3, 0.05);
  // Eleven steps make 2.75 s, thirteen make 3.25 s. The exact 3 s mark is left out because the
  // measured speed may put the end on either side of it.
  step(3);
  EXPECT_FALSE(in->completed);  // about 3 s in all
  step(2);
  EXPECT_TRUE(in->completed);
  EXPECT_EQ(in->values.back(), 6);

  // Out: the uniform law's start speed 4 carries from 0 to 4, then 1 s of easing over 4.
  auto out = record(Tweener::PlayOut(0.f, 4.f, 8.f, TweenMotion::Uniform(4)));
  step(4);
  EXPECT_NEAR(out->values[4], 4, 0.05);
  // Two parts of 1 s each end at 2 s; nine steps (2.25 s) leave one for the completion.
  step(5);
  EXPECT_TRUE(out->completed);
  EXPECT_EQ(out->values.back(), 8);

  // Speeds 2 and 2.01 count as equal: the middle runs at about 2 per second.
  auto even = record(Tweener::PlayInOut(0.f, 2.f, 7.f, 9.f, Easing::Linear(1.f), TweenMotion::Uniform(2.01f)));
  step(12);
  EXPECT_NEAR(even->values[12], 6, 0.1);  // 1 s in, then 2 s at ~2
  // Speeds 2 and 3 over a middle of 5: acceleration 0.5 from 2, so 2.25 covered after 1 s.
  auto accel = record(Tweener::PlayInOut(0.f, 2.f, 7.f, 10.f, Easing::Linear(1.f), TweenMotion::Uniform(3)));
  step(8);
  EXPECT_NEAR(accel->values[8], 4.25f, 0.05);
  // The middle gains 1 in speed at 0.5 per second, so it lasts 2 s and ends at 7 at the 3 s mark
  // (index 12). The last 3 units at speed 3 take another second.
  step(4);
  EXPECT_NEAR(accel->values[12], 7, 0.05);
  step(5);
  EXPECT_TRUE(accel->completed);
  EXPECT_EQ(accel->values.back(), 10);
}

// The joins take their speed from the neighbouring laws, so a law at rest, an eased part of length
// 0 or an empty middle could lead to a division by zero. Each row must still finish within 40
// steps (10 s) at its end value.
TEST_F(TypedPlaysTest, CompositionsWithNoSpeedAtTheJoinStillEndWithoutNaN) {
  struct Row {
    Flowlet::Observable<float> play;
    float end;
    const char* what;
  };
  const std::vector<Row> rows = {
      {Tweener::PlayIn(0.f, 1.f, 3.f, Easing::OutQuad(1.f)), 3, "in-law ends at rest"},
      {Tweener::PlayOut(0.f, 2.f, 3.f, Easing::InQuad(1.f)), 3, "out-law starts at rest"},
      {Tweener::PlayIn(1.f, 1.f, 3.f, Easing::Linear(1.f)), 3, "eased segment of length 0"},
      {Tweener::PlayInOut(0.f, 2.f, 2.f, 5.f, Easing::Linear(1.f), TweenMotion::Uniform(3)), 5, "no middle"},
      {Tweener::PlayInOut(0.f, 1.f, 2.f, 3.f, Easing::OutQuad(1.f), Easing::InQuad(1.f)), 3, "both ends at rest"},
  };
  for (const auto& r : rows) {
    auto rec = record(r.play);
    step(40);
    ASSERT_TRUE(rec->completed) << r.what;
    // A NaN in the middle would not show in the final value, so every sample is checked.
    for (float v : rec->values) EXPECT_FALSE(std::isnan(v)) << r.what;
    EXPECT_NEAR(rec->values.back(), r.end, 1e-5) << r.what;
  }
}

TEST_F(TypedPlaysTest, RelativePlaysAndLerp) {
  // The second colour is an offset: red ends at 0.5 + 1 and alpha at 1 + 0.5, both beyond 1.
  auto rel = record(Tweener::PlayRelative(Color{0.5f, 0.5f, 0.5f, 1}, Color{1, 0, 0, 0.5f}, Easing::Linear(0.25f)));
  auto zero = record(Tweener::PlayRelative(3.f, 0.f, Easing::Linear(0.25f)));
  step(2);
  EXPECT_EQ(rel->values.back(), (Color{1.5f, 0.5f, 0.5f, 1.5f}));  // not clamped
  EXPECT_EQ(zero->values, (std::vector<float>{3, 3, 3}));

  Flowlet::Subject<float> progress;
  auto lerp = record(Tweener::Lerp(progress.asObservable(), Vec2{0, 10}, Vec2{2, 20}));
  // Lerp has no clock of its own: each progress value is mapped as it arrives, and 2 runs past the
  // end to (4, 30).
  for (float p : {0.f, 1.f, 0.5f, 2.f}) progress.onNext(p);
  progress.onCompleted();
  EXPECT_EQ(lerp->values, (std::vector<Vec2>{{0, 10}, {2, 20}, {1, 15}, {4, 30}}));
  EXPECT_TRUE(lerp->completed);
}

TEST_F(TypedPlaysTest, ExtensionsStartFromAValueAndSumLists) {
  // The start value goes in front of the path, giving 0, 10, 0 with length 20; each quarter second
  // covers 5.
  auto along = record(Vector1Extensions::Play(0.f, std::vector<float>{10, 0}, Easing::Linear(1.f)));
  step(5);
  EXPECT_EQ(along->values, (std::vector<float>{0, 5, 10, 5, 0, 0}));
  auto emptyPath = record(Vector3Extensions::Play(Vec3{}, std::vector<Vec3>{}, Easing::Linear(1.f)));
  EXPECT_FALSE(emptyPath->error.empty());
  auto gem = record(Vector3Extensions::Play(Vec3{4, 0, 0}, Vec3{}, Easing::Interpolate(Easing::Type::Linear, 0.5f)));
  step(3);
  EXPECT_EQ(gem->values, (std::vector<Vec3>{{4, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}}));

  // An empty list still yields a sum, 0, so there is one result for each list received.
  auto sums = record(Vector1Extensions::Sum(Flowlet::fromValues<std::vector<float>>({{1, 2, 3}, {}})));
  EXPECT_EQ(sums->values, (std::vector<float>{6, 0}));
  auto vsum = record(Vector2Extensions::Sum(Flowlet::just(std::vector<Vec2>{{1, 2}, {3, 4}})));
  EXPECT_EQ(vsum->values, (std::vector<Vec2>{{4, 6}}));
  Plimb::Common::FasterList<Vec4> list;
  list.Add(Vec4{1, 1, 1, 1});
  list.Add(Vec4{0, 1, 2, 3});
  auto lsum = record(Vector4Extensions::Sum(Flowlet::just(list)));
  EXPECT_EQ(lsum->values, (std::vector<Vec4>{{1, 2, 3, 4}}));
}

TEST_F(TypedPlaysTest, ContinuingFormsPlayOnFromTheLastValue) {
  Flowlet::Subject<float> self;
  auto r = record(Tweener::Play(self.asObservable(), 10.f, Easing::Linear(0.5f)));
  step();
  self.onNext(1);
  step();
  self.onNext(2);
  self.onCompleted();
  // The source's own 1 and 2 pass through; the second 2 is the play's start value, sent as soon as
  // the source completes.
  EXPECT_EQ(r->values, (std::vector<float>{1, 2, 2}));
  step(3);
  EXPECT_EQ(r->values, (std::vector<float>{1, 2, 2, 6, 10, 10}));
  EXPECT_TRUE(r->completed);

  // Without a last value there is nothing to start from, so completion is passed on at once and no
  // play begins.
  Flowlet::Subject<float> silent;
  auto none = record(Tweener::Play(silent.asObservable(), 10.f, Easing::Linear(0.5f)));
  step();
  silent.onCompleted();
  EXPECT_TRUE(none->values.empty());
  EXPECT_TRUE(none->completed);

  // A ready stream still gets its play.
  auto ready = record(Tweener::PlayRelative(Flowlet::just(1.f), 4.f, Easing::Linear(0.5f)));
  step(2);
  EXPECT_EQ(ready->values, (std::vector<float>{1, 1, 3, 5}));

  // An error ends the result right away: the later steps add nothing, so no play starts from the 1
  // already seen.
  Flowlet::Subject<float> failing;
  auto failed = record(Tweener::Play(failing.asObservable(), 10.f, Easing::Linear(0.5f)));
  failing.onNext(1);
  failing.onError(std::make_exception_ptr(std::runtime_error("broken")));
  EXPECT_EQ(failed->error, "broken");
  step(3);
  EXPECT_EQ(failed->values, (std::vector<float>{1}));
}

TEST_F(TypedPlaysTest, ConcatenatingFormsPlayFromTheirOwnStartOnceTheStreamEnds) {
  Flowlet::Subject<float> self;
  // These forms are given their own start (0, 0 and 5), so the 7 is passed on but does not become
  // the start. The path 0, 1, 0 has length 2 and is at its turn after half of the 0.5 s.
  auto r = record(Tweener::Play(self.asObservable(), 0.f, 1.f, Easing::Linear(0.5f)));
  auto viaPath = record(Tweener::Play(self.asObservable(), 0.f, std::vector<float>{1, 0}, Easing::Linear(0.5f)));
  auto rel = record(Tweener::PlayRelative(self.asObservable(), 5.f, 1.f, Easing::Linear(0.5f)));
  self.onNext(7);
  step(4);  // the plays wait for the completion
  self.onCompleted();
  step(3);
  EXPECT_EQ(r->values, (std::vector<float>{7, 0, 0.5f, 1, 1}));
  EXPECT_EQ(viaPath->values, (std::vector<float>{7, 0, 1, 0, 0}));
  EXPECT_EQ(rel->values, (std::vector<float>{7, 5, 5.5f, 6, 6}));
  EXPECT_TRUE(r->completed);
}

TEST_F(TypedPlaysTest, RestartingFormFollowsTheNewestValue) {
  Flowlet::Subject<float> self;
  // Each source value is passed on and starts a new 1 s play from it to 10, hence the doubled 0
  // and 20. The first play stops at 5 when 20 arrives; the source's completion does not cut the
  // second one short.
  auto r = record(Tweener::Play(self.asObservable(), std::vector<float>{10}, Easing::Linear(1.f)));
  self.onNext(0);
  step(2);
  EXPECT_EQ(r->values, (std::vector<float>{0, 0, 2.5f, 5}));
  self.onNext(20);
  self.onCompleted();
  step(5);
  EXPECT_EQ(r->values, (std::vector<float>{0, 0, 2.5f, 5, 20, 20, 17.5f, 15, 12.5f, 10, 10}));
  EXPECT_TRUE(r->completed);
}

}  // namespace
