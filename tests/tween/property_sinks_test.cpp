/*
 * Connects streams to properties of transforms, images and canvas groups and checks what is
 * written and where errors go. The SubscribeTo functions subscribe at once and write each arriving
 * value, while the DoTo functions return a stream that writes as values pass and does nothing
 * until someone subscribes. Flowlet::just delivers during the subscribe call, so its effect can be
 * checked on the next line; a Subject lets the test choose the moment. An exception from a write
 * reaches the sender in the first form and the stream's error handler in the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "foundation/faster_list.h"
#include "tests/tween/tween_fixture.h"
#include "tween/graphic_sink_extensions.h"
#include "tween/transform_sink_extensions.h"
#include "tween/tweener.h"

using namespace Forgeline::UniTween;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

using PropertySinksTest = tween_testing::TweenTest;

TEST_F(PropertySinksTest, SingleComponentsKeepTheOtherTwo) {
  auto go = GameObject::create("t");
  auto& t = go->transform();
  t.setLocalPosition({1, 2, 5});
  t.setLocalScale({2, 2, 1});
  // Each sink reads the current vector and replaces one component, so (1, 2, 5) becomes (3, 2, 5)
  // here and (3, 2, -1) after the Z sink.
  TransformLocalPositionExtensions::SubscribeToLocalPositionX(Flowlet::just(3.f), t);
  TransformLocalScaleExtensions::SubscribeToLocalScaleY(Flowlet::just(0.5f), t);
  GameObjectLocalPositionExtensions::SubscribeToLocalPositionZ(Flowlet::just(-1.f), *go);
  EXPECT_EQ(t.localPosition(), (Vec3{3, 2, -1}));
  EXPECT_EQ(t.localScale(), (Vec3{2, 0.5f, 1}));

  TransformPositionExtensions::SubscribeToPosition(Flowlet::just(Vec3{7, 8, 0}), t);
  EXPECT_EQ(t.position(), (Vec3{7, 8, 0}));
  // The source carries three angles, but the transform reports a single one, which matches the z
  // angle.
  TransformLocalRotationExtensions::SubscribeToLocalRotation(Flowlet::just(Vec3{0, 0, 30}), t);
  EXPECT_FLOAT_EQ(t.localRotation(), 30);
  GameObjectRotationExtensions::SubscribeToRotationZ(Flowlet::just(45.f), *go);
  EXPECT_FLOAT_EQ(t.rotation(), 45);
}

TEST_F(PropertySinksTest, ListAndArraySourcesNeedThreeItems) {
  auto go = GameObject::create("t");
  auto& t = go->transform();
  t.setLocalPosition({9, 9, 9});
  // Items beyond the third are ignored.
  TransformLocalPositionExtensions::SubscribeToLocalPosition(Flowlet::just(std::vector<float>{1, 2, 3, 4}), t);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));

  Plimb::Common::FasterList<float> two;
  two.Add(5);
  two.Add(6);
  std::string error;
  auto onError = [&](std::exception_ptr e, engine::Transform&) { error = tween_testing::messageOf(e); };
  Flowlet::Subject<Plimb::Common::FasterList<float>> lists;
  TransformLocalPositionExtensions::SubscribeToLocalPosition(lists.asObservable(), t, onError);
  EXPECT_THROW(lists.onNext(two), engine::ArgumentOutOfRangeError);  // raised towards the sender
  // The missing third item is found before the write, so the position keeps its earlier value
  // instead of becoming half updated.
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));

  Flowlet::Subject<std::vector<float>> arrays;
  TransformLocalScaleExtensions::SubscribeToLocalScale(arrays.asObservable(), t);
  // A vector that is too short raises a different error type from a FasterList.
  EXPECT_THROW(arrays.onNext({1, 2}), engine::IndexOutOfRangeError);

  // In the pass-through form the error goes down the stream.
  auto passed = tween_testing::record(
      TransformLocalScaleExtensions::DoToLocalScale(Flowlet::just(std::vector<float>{1}), t));
  EXPECT_EQ(passed->error, "Index was outside the bounds of the array.");
}

TEST_F(PropertySinksTest, GraphicSinksWriteValuesUnchanged) {
  auto go = GameObject::create("img");
  auto& image = go->addComponent<engine::Image>();
  auto& group = go->addComponent<engine::CanvasGroup>();
  image.setColor({1, 0, 0, 1});
  // Fading replaces the alpha and leaves red, green and blue alone.
  ImageFadeExtensions::SubscribeToFade(Flowlet::just(0.5f), image);
  EXPECT_EQ(image.getColor(), (Color{1, 0, 0, 0.5f}));
  // Values outside 0 to 1 are stored as sent: neither the sinks nor the setters clamp, so an
  // easing that overshoots shows up in the property.
  ImageColorExtensions::SubscribeToColor(Flowlet::just(Color{0, 1, 0, 1.3f}), image);
  EXPECT_EQ(image.getColor(), (Color{0, 1, 0, 1.3f}));
  ImageFillAmountExtensions::SubscribeToFillAmount(Flowlet::just(-0.2f), image);
  EXPECT_EQ(image.getFillAmount(), -0.2f);
  CanvasGroupFadeExtensions::SubscribeToFade(Flowlet::just(1.3f), group);
  EXPECT_EQ(group.getAlpha(), 1.3f);
}

TEST_F(PropertySinksTest, PassThroughWritesOncePerSubscriptionAndValue) {
  auto go = GameObject::create("img");
  auto& image = go->addComponent<engine::Image>();
  Flowlet::Subject<float> fills;
  int writes = 0;
  // The counter sits upstream of the write, so it counts how often the source chain runs for the
  // subscribers.
  auto stream = ImageFillAmountExtensions::DoToFillAmount(fills.asObservable() | Flowlet::select([&](float v) {
                                                            ++writes;
                                                            return v;
                                                          }),
                                                          image);
  // A Subject keeps no past values, so this one is lost and the fill amount stays at its initial
  // 1.
  fills.onNext(0.3f);
  EXPECT_EQ(image.getFillAmount(), 1.f);  // nobody subscribed
  std::vector<float> seen;
  stream.subscribe([&](float v) { seen.push_back(v); });
  stream.subscribe([&](float) {});
  fills.onNext(0.4f);
  // Each subscription runs its own chain: one value with two subscribers passes the counter twice
  // and is written twice.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(image.getFillAmount(), 0.4f);
  EXPECT_EQ(seen, (std::vector<float>{0.4f}));

  bool completed = false;
  auto withCallbacks = ImageFillAmountExtensions::DoToFillAmount(
      Flowlet::just(0.6f), image, [](std::exception_ptr) {}, [&] { completed = true; });
  // The write and the completion callback wait for this subscription, even though the source is
  // ready from the start.
  withCallbacks.subscribe([](float) {});
  EXPECT_TRUE(completed);
  EXPECT_EQ(image.getFillAmount(), 0.6f);
}

TEST_F(PropertySinksTest, CallbacksReceiveTheTargetAndSubscriptionsAreIndependent) {
  auto a = GameObject::create("a"), b = GameObject::create("b");
  engine::Transform* completedOn = nullptr;
  auto subA = TransformLocalPositionExtensions::SubscribeToLocalPositionX(
      Tweener::Play(0.f, 1.f, Easing::Linear(0.5f)), a->transform(),
      [&](engine::Transform& t) { completedOn = &t; });
  auto subB = TransformLocalPositionExtensions::SubscribeToLocalPositionX(
      Tweener::Play(0.f, 10.f, Easing::Linear(0.5f)), b->transform());
  // One frame of 0.25 s is half of 0.5 s, so the two targets stand at half of 1 and half of 10.
  step();
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 5.f);
  subB.dispose();
  // The first frame reaches elapsed 0.5 and the second goes past it, which completes a's play and
  // calls its handler. b was disposed at 5 and must not move.
  step(2);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 1.f);
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 5.f);
  // The handler gets the very transform given at subscription, so one handler could serve several
  // targets.
  EXPECT_EQ(completedOn, &a->transform());
}

TEST_F(PropertySinksTest, AValueForADestroyedTargetIsAMissingReference) {
  auto go = GameObject::create("gone");
  auto& image = go->addComponent<engine::Image>();
  Flowlet::Subject<float> fades;
  ImageFadeExtensions::SubscribeToFade(fades.asObservable(), image);
  Flowlet::Subject<float> moves;
  TransformLocalPositionExtensions::SubscribeToLocalPositionY(moves.asObservable(), go->transform());
  // Destroys the object at once, so both targets are gone before the next value while their
  // subscriptions are still active.
  engine::destroyImmediate(*go);
  // The target is checked when a value arrives, and the error is raised out of onNext() to the
  // sender, for a component and for the transform alike.
  EXPECT_THROW(fades.onNext(0.5f), engine::MissingReferenceError);
  EXPECT_THROW(moves.onNext(0.5f), engine::MissingReferenceError);
}

}  // namespace
