// Subscriptions tied to scene objects end when the object is destroyed.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/rx/dispose_with.h"
#include "engine/rx/subject.h"
#include "support/engine_fixture.h"

using namespace Flowlet;

namespace {

using DisposeWith = testing_support::EngineTest;

// The handle that disposeWith returns is dropped here, and the subscription still lives until its
// object goes. Since destroy only takes effect when the frame runs, 2 is still delivered and 3 is
// not.
TEST_F(DisposeWith, EndsWhenTheObjectIsDestroyed) {
  Subject<int> s;
  std::vector<int> got;
  auto go = engine::GameObject::create("holder");
  disposeWith(s.subscribe([&](int v) { got.push_back(v); }), *go);
  s.onNext(1);
  engine::destroy(go);
  s.onNext(2);  // destruction happens at the end of the frame
  frames(1);
  s.onNext(3);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  EXPECT_FALSE(s.hasObservers());
}

// Passes the Ref itself and not *go, because there is no object left to refer to. The subscription
// is then disposed before disposeWith returns.
TEST_F(DisposeWith, EndsAtOnceForAnObjectAlreadyGone) {
  Subject<int> s;
  auto go = engine::GameObject::create("gone");
  engine::destroyImmediate(*go);
  Disposable d = disposeWith(s.subscribe([](int) {}), go);
  EXPECT_TRUE(d.isDisposed());
  EXPECT_FALSE(s.hasObservers());
}

// The child is inactive before anything is tied to it, and it goes only because its parent is
// destroyed. One subscription hangs on the object and one on a component; hasObservers turns false
// only when both have ended.
TEST_F(DisposeWith, CoversInactiveObjectsAndComponents) {
  Subject<int> s;
  auto parent = engine::GameObject::create("parent");
  auto child = engine::GameObject::create("child", parent->transform());
  child->setActive(false);
  auto& holder = child->addComponent<engine::Component>();
  disposeWith(s.subscribe([](int) {}), *child);
  disposeWith(s.subscribe([](int) {}), holder);
  EXPECT_TRUE(s.hasObservers());
  engine::destroy(parent);
  frames(1);
  EXPECT_FALSE(s.hasObservers());
}

}  // namespace
