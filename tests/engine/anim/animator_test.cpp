// The animator's parameters by name and id, its triggers, and its speed reaching the skeleton.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/scene_skeleton.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using AnimatorTest = testing_support::EngineTest;

// Names are hashed with case, so "Speed" and "speed" are different parameters. A parameter never
// written reads as 0 instead of failing. The integer is still 7 after setBool on the same name, so
// the two kinds of value do not overwrite each other.
TEST_F(AnimatorTest, NameAndIdAddressTheSameParameter) {
  auto& a = engine::GameObject::create("a")->addComponent<engine::Animator>();
  const int id = engine::Animator::stringToHash("Speed");
  EXPECT_EQ(id, engine::Animator::stringToHash("Speed"));
  EXPECT_NE(id, engine::Animator::stringToHash("speed"));
  EXPECT_EQ(a.getFloat(id), 0.f) << "never written";
  a.setFloat("Speed", 2.5f);
  EXPECT_EQ(a.getFloat(id), 2.5f);
  a.setInteger(id, 7);
  a.setBool("Speed", true);
  EXPECT_EQ(a.getInteger("Speed"), 7);
  EXPECT_TRUE(a.getBool(id));
}

// Setting a trigger twice counts 2, yet one consume clears it: the second consume returns false.
// resetTrigger clears it without consuming.
TEST_F(AnimatorTest, TriggersStaySetUntilConsumedOrReset) {
  auto& a = engine::GameObject::create("a")->addComponent<engine::Animator>();
  const int jump = engine::Animator::stringToHash("Jump");
  a.setTrigger("Jump");
  a.setTrigger(jump);
  EXPECT_TRUE(a.isTriggerSet(jump));
  EXPECT_EQ(a.triggerCount(jump), 2);
  EXPECT_TRUE(a.consumeTrigger("Jump"));
  EXPECT_FALSE(a.consumeTrigger("Jump"));
  a.setTrigger(jump);
  a.resetTrigger("Jump");
  EXPECT_FALSE(a.isTriggerSet(jump));
}

TEST_F(AnimatorTest, SpeedIsTheTimeScaleOfTheObjectsSkeleton) {
  auto hero = spawn(R"({"name": "Hero", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
      "startingAnimation": "Run", "startingLoop": true}, {"type": "Animator", "speed": 0.5}]})");
  auto* skeleton = hero->getComponent<engine::SceneSkeleton>();
  auto* animator = hero->getComponent<engine::Animator>();
  ASSERT_TRUE(skeleton->valid());
  // The speed from the object's description has already reached the skeleton here, before a call
  // to setSpeed.
  EXPECT_EQ(skeleton->timeScale(), 0.5f);
  animator->setSpeed(2);
  EXPECT_EQ(skeleton->timeScale(), 2.f);
  // A negative speed is clamped to 0, so it freezes playback instead of reversing it.
  animator->setSpeed(-1);
  EXPECT_EQ(animator->speed(), 0.f);
}

}  // namespace
