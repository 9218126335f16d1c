// Skins: composition by name, the error for a missing name, and dressing a live skeleton so the
// new look shows in the same frame.
#include <gtest/gtest.h>

#include "engine/anim/scene_skeleton.h"
#include "engine/anim/ui_skeleton.h"
#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

class SkinTest : public testing_support::EngineTest {
 protected:
  std::shared_ptr<engine::SkeletonData> hero() {
    auto d = eng().assets().loadKeyNow<engine::SkeletonData>("HeroSkeleton");
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_NE(d, nullptr);
    return d;
  }
};

TEST_F(SkinTest, ComposedSkinsLayerInOrder) {
  auto data = hero();
  struct Row {
    std::vector<std::string_view> parts;
    const char* slot;
    const char* name;        // attachment name the slot asks for
    const char* attachment;  // what the composed skin shows; "" when it maps nothing
  };
  // Boss0/Stick maps the weapon but no body, so laying it over Boss1/Boss changes the weapon and
  // leaves boss1_body in place. Where both skins map a slot, as with the head, the later one
  // replaces the earlier.
  const Row rows[] = {
      {{"Boss1/Boss"}, "body", "body", "boss1_body"},
      {{"Boss1/Boss", "Boss0/Stick"}, "body", "body", "boss1_body"},
      {{"Boss1/Boss", "Boss0/Stick"}, "weapon", "sword", "boss0_sword"},
      {{"Boss1/Boss", "Boss0/Boss"}, "head", "head", "boss0_head"},  // the later skin wins
      {{"Boss0/Stick"}, "body", "body", ""},
      {{}, "body", "body", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.parts.size() << " parts, slot " << row.slot);
    engine::Skin skin = data->composeSkin("new_skin", row.parts);
    EXPECT_EQ(skin.name(), "new_skin");
    EXPECT_EQ(skin.sources(), std::vector<std::string>(row.parts.begin(), row.parts.end()));
    // Null means the composed skin maps nothing for this slot and name; the next line turns that
    // into "" to match the table.
    const std::string* a = skin.attachment(data->findSlot(row.slot), row.name);
    EXPECT_EQ(a ? *a : std::string(), row.attachment);
    // The colour comes from the last skin in the list. The empty row has none, and back() on an
    // empty vector is undefined.
    if (!row.parts.empty()) {
      EXPECT_EQ(skin.color(), data->findSkin(row.parts.back())->color());
    }
  }
}

TEST_F(SkinTest, MissingSkinIsAClearError) {
  auto data = hero();
  engine::Skeleton skeleton(data);
  skeleton.setSkin("Boss1/Boss");
  try {
    skeleton.setSkin("Boss99/Boss");
    FAIL();
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Skin not found: \"Boss99/Boss\" in skeleton \"hero\".");
    EXPECT_EQ(e.paramName(), "skinName");
  }
  EXPECT_EQ(skeleton.skin()->name(), "Boss1/Boss") << "a failed change keeps the skin";
  // One unknown name fails the whole composition, even after a good one; no half-built skin is
  // returned.
  EXPECT_THROW(data->composeSkin("new_skin", {"Boss1/Boss", "Nope"}), engine::ArgumentError);
}

// Dressing as the game does it, through the base both kinds share: a new skin from named ones,
// slots to the setup pose, the state applied; the pose drawn in the same frame shows it, with what
// the animation keys on top.
TEST_F(SkinTest, DressingShowsInTheSameFrame) {
  auto scene = spawn(R"({"name": "Hero", "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
                        "startingAnimation": "Attack", "startingLoop": true}]})");
  auto ui = spawn(R"({"name": "Card", "components": [{"type": "UiSkeleton", "skeletonData": "HeroSkeleton",
                     "startingAnimation": "Attack", "startingLoop": true}]})");
  // Attack shows the sword at 0.25 s, which gives the reset in dress() something to take away.
  frames(1, 0.25f);
  auto slotOf = [](const engine::SkeletonPose& p, const std::string& name) {
    for (auto& s : p.slots)
      if (s.name == name) return s;
    // An unknown slot gives an empty one, so the comparisons fail instead of crashing.
    return engine::SkeletonPose::Slot{};
  };
  auto dress = [](engine::SkeletonPlayer& sk, std::initializer_list<std::string_view> skins) {
    sk.skeleton().setSkin(sk.data()->composeSkin("new_skin", skins));
    // Clears what the animation had set, the sword included. Without applyNow() afterwards, a pose
    // read in this frame would show the figure unarmed.
    sk.skeleton().setSlotsToSetupPose();
    EXPECT_EQ(sk.skeleton().findSlot("weapon")->attachment, "") << "setup pose: no weapon";
    sk.applyNow();
    EXPECT_EQ(sk.skeleton().findSlot("weapon")->attachment, "sword") << "the state re-applied at once";
  };
  // Held through the shared base, so the same steps are tried on the scene and the UI kind.
  engine::SkeletonPlayer* players[] = {scene->getComponent<engine::SceneSkeleton>(), ui->getComponent<engine::UiSkeleton>()};
  for (engine::SkeletonPlayer* sk : players) {
    SCOPED_TRACE(sk->pose().ui ? "ui" : "scene");
    EXPECT_EQ(sk->pose().skin, "default");
    EXPECT_EQ(slotOf(sk->pose(), "weapon").attachment, "sword");
    dress(*sk, {"Boss1/Boss", "Boss0/Stick"});
    const engine::SkeletonPose& pose = sk->pose();
    EXPECT_EQ(pose.skin, "new_skin");
    EXPECT_EQ(pose.skinColor, sk->data()->findSkin("Boss0/Stick")->color());
    EXPECT_EQ(slotOf(pose, "body").attachment, "boss1_body");
    // The skeleton's slot holds the plain name "sword"; the pose holds what the skin maps it to.
    EXPECT_EQ(slotOf(pose, "weapon").attachment, "boss0_sword");
    EXPECT_EQ(slotOf(pose, "eyes").attachment, "eyes_open") << "no skin maps it: the name itself";
  }
}

TEST_F(SkinTest, SetupPoseUndoesWhatAnimationsChanged) {
  auto data = hero();
  engine::Skeleton skeleton(data);
  engine::AnimationState state(data);
  state.setAnimation(0, "Die", false);
  // Half of Die's 1.25 s, where the body has faded to alpha 0.5. update() only moves the time on;
  // apply() then writes the result into the skeleton.
  state.update(0.625f);
  state.apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.findSlot("body")->color.a, 0.5f);
  // Restores colours as well as attachments, and needs no animation state to do so.
  skeleton.setSlotsToSetupPose();
  EXPECT_FLOAT_EQ(skeleton.findSlot("body")->color.a, 1.f);
  EXPECT_EQ(skeleton.findSlot("weapon")->attachment, "");
  EXPECT_EQ(skeleton.findSlot("eyes")->attachment, "eyes_open");
}

}  // namespace
