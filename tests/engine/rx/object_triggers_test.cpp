/*
 * Turns the frame steps of a component's object into streams and logs what arrives as letters.
 * Each stream ticks in its own phase of the frame, is silent while the object is inactive, and
 * completes when the object is destroyed. A stream asked for after destroy was called completes at
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/rx/object_triggers.h"
#include "support/engine_fixture.h"

namespace {

struct Probe final : engine::Component {};

using ObjectTriggersTest = testing_support::EngineTest;

TEST_F(ObjectTriggersTest, EachPhaseTicksOncePerFrameAndCompletesWithTheObject) {
  auto o = engine::GameObject::create("o");
  auto& probe = o->addComponent<Probe>();
  std::string log;
  // Logs the tag for a tick and "|" plus the tag for completion, so ticks and endings can be
  // counted apart in one string.
  auto watch = [&](Flowlet::Observable<Flowlet::Unit> s, char tag) {
    s.subscribe([&log, tag](Flowlet::Unit) { log += tag; }, [&log, tag] { log += std::string("|") + tag; });
  };
  watch(Flowlet::updateAsObservable(probe), 'u');
  watch(Flowlet::lateUpdateAsObservable(probe), 'l');
  watch(Flowlet::fixedUpdateAsObservable(probe), 'f');
  frames(1, 1.f / 50);  // one fixed step of the default 1/50 s
  frames(1, 1.f / 50);
  // The fixed step comes directly before the update of the same frame.
  EXPECT_NE(log.find("fu"), std::string::npos);
  EXPECT_EQ(std::count(log.begin(), log.end(), 'u'), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), 'l'), 2);
  log.clear();
  o->setActive(false);
  frames(2);
  EXPECT_EQ(log, "") << "an inactive object has no frame steps";
  // The object is still inactive here, and its three streams must complete all the same.
  engine::destroy(*o);
  frames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), '|'), 3);
  EXPECT_EQ(o.get(), nullptr);
}

// No frame runs between destroy and the request, so the reference to probe is still valid, but the
// object already counts as gone.
TEST_F(ObjectTriggersTest, AGoneComponentGivesAnEmptyStream) {
  auto o = engine::GameObject::create("o");
  auto& probe = o->addComponent<Probe>();
  engine::destroy(*o);
  bool completed = false;
  Flowlet::updateAsObservable(probe).subscribe([](Flowlet::Unit) {}, [&] { completed = true; });
  EXPECT_TRUE(completed);
  frames(1);
}

}  // namespace
