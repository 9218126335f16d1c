/*
 * Checks the helpers for skeleton skins, for bounds over object hierarchies and for laying out
 * objects in rows. The skeleton cases parse a small inline skeleton and run the same checks on the
 * scene player and the interface player through their common base. The layout cases use unit
 * squares at known positions, so expected boxes can be added up by hand. Later checks reuse the
 * objects and the combined box built earlier in the same test, so the order of the steps matters.
 */
#include <gtest/gtest.h>


#include "engine/anim/scene_skeleton.h"
#include "engine/anim/ui_skeleton.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/extension_ex.h"
#include "foundation/object_utils.h"
#include "foundation/plimb_util_bounds.h"
#include "foundation/plimb_util_ui.h"
#include "foundation/util_ex.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Both skins fill the body slot with different attachments, which makes a skin change visible. The
// weapon slot is empty in the setup pose and gets its sword from the animation alone, so a sword
// after a skin change proves that the animation was applied again.
const char* kSkeleton = R"({"name": "dummy", "size": [1, 2], "defaultMix": 0,
  "slots": [{"name": "body", "attachment": "body"}, {"name": "weapon", "attachment": null}],
  "skins": [{"name": "default", "attachments": {"body": {"body": "plain_body"}}},
            {"name": "Gold", "color": "#FFD700", "attachments": {"body": {"body": "gold_body"}}}],
  "animations": [{"name": "Swing", "duration": 0.75,
    "slots": {"weapon": {"attachment": [{"time": 0, "name": "sword"}]}}}]})";

class SkeletonHelpersTest : public testing_support::EngineTest {
 protected:
  template <class C>
  C& skeleton() {
    auto go = GameObject::create("s");
    C& c = go->template addComponent<C>();
    c.setSkeletonData(SkeletonData::parse(engine::DataNode::parse(kSkeleton, "inline.json")));
    c.state().setAnimation(0, "Swing", true);
    // Applies the animation at once, so the pose is ready without stepping a frame.
    c.applyNow();
    return c;
  }
};

TEST_F(SkeletonHelpersTest, ChangeSkinShowsInTheSameFrame) {
  SkeletonPlayer* players[] = {&skeleton<SceneSkeleton>(), &skeleton<UiSkeleton>()};
  for (SkeletonPlayer* sk : players) {
    UtilEx::ChangeSkin(*sk, "Gold");
    const SkeletonPose& pose = sk->pose();
    // The player does not wear "Gold" directly: the change builds a skin named "new_skin" and
    // records what it was made from, so tests on the current skin must look at its sources.
    EXPECT_EQ(pose.skin, "new_skin");
    EXPECT_EQ(sk->skeleton().skin()->sources(), std::vector<std::string>{"Gold"});
    EXPECT_EQ(sk->skeleton().attachmentOf(*sk->skeleton().findSlot("body")), "gold_body");
    EXPECT_EQ(sk->skeleton().findSlot("weapon")->attachment, "sword");  // the state applied again

    // An unknown skin throws and leaves the current one in place, whereas an unknown animation
    // below just has duration 0.
    EXPECT_THROW(UtilEx::ChangeSkin(*sk, "Missing"), ArgumentError);
    EXPECT_EQ(sk->skeleton().skin()->sources(), std::vector<std::string>{"Gold"});
    EXPECT_FLOAT_EQ(UtilEx::DurationAnimation(*sk, "Swing"), 0.75f);
    EXPECT_EQ(UtilEx::DurationAnimation(*sk, "Missing"), 0.f);
  }
}

TEST_F(SkeletonHelpersTest, BoundsOfHierarchiesAndRows) {
  Sprite square;  // 1 x 1 around its centre
  auto root = GameObject::create("root");
  auto a = GameObject::create("a", root->transform());
  a->transform().setPosition({10, 0, 0});
  a->addComponent<SpriteRenderer>().setSprite(std::make_shared<Sprite>(square));
  auto b = GameObject::create("b", root->transform());
  b->transform().setPosition({0, 5, 0});
  auto& rb = b->addComponent<SpriteRenderer>();
  rb.setSprite(std::make_shared<Sprite>(square));
  // The squares cover 9.5 to 10.5 in x around a, and 4.5 to 5.5 in y around b. Their union runs
  // from -0.5 to 10.5 and from -0.5 to 5.5. The root has no renderer, so its own position adds
  // nothing.
  Bounds both = ObjectUtils::GetRendererBounds(*root, false);
  EXPECT_EQ(both.min(), (Vec3{-0.5f, -0.5f, 0}));
  EXPECT_EQ(both.max(), (Vec3{10.5f, 5.5f, 0}));
  rb.setEnabled(false);  // switched off: counts only with inactive ones
  EXPECT_EQ(ObjectUtils::GetRendererBounds(*root, false).min(), (Vec3{9.5f, -0.5f, 0}));
  EXPECT_EQ(ObjectUtils::GetRendererBounds(*root, true), both);
  // Switched on again because the list check further down expects the full box.
  rb.setEnabled(true);

  // A first box of zero size is replaced by the next rather than stretched from its point.
  auto point = GameObject::create("point");
  point->transform().setPosition({100, 100, 0});
  auto& zero = point->addComponent<BoxCollider2D>();
  zero.setSize({0, 0});
  auto box = GameObject::create("box", point->transform());
  box->addComponent<BoxCollider2D>().setSize({2, 2});
  Bounds colliders = ObjectUtils::GetCollider2DBounds(*point, false);
  EXPECT_EQ(colliders.size(), (Vec3{2, 2, 0}));

  // The empty handle in the middle is skipped, and the result equals the box found through the
  // hierarchy.
  std::vector<Ref<GameObject>> gos = {a, Ref<GameObject>(), b};
  EXPECT_EQ(ObjectUtils::GetBounds(false, {}, gos), both);

  // Four unit squares with no spacing: total width 4, rows of at most 2.
  auto parent = GameObject::create("parent");
  std::vector<Component*> items;
  for (int i = 0; i < 4; ++i) {
    auto item = GameObject::create("item", parent->transform());
    items.push_back(&item->addComponent<SpriteRenderer>());
    static_cast<SpriteRenderer*>(items.back())->setSprite(std::make_shared<Sprite>(square));
  }
  ObjectUtils::DistributeObjects(items, *parent, {0, 0}, 0);
  std::vector<Vec3> at;
  for (Component* c : items) at.push_back(c->transform().position());
  // Rows fill left to right, starting with the lowest y, and the block is centred on the parent:
  // two columns of width 1 put the centres at -0.5 and 0.5.
  EXPECT_EQ(at, (std::vector<Vec3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}));

  EXPECT_EQ(Plimb::Common::Util::ObjectSize(square), (Vec2{1, 1}));
  EXPECT_EQ(ExtensionEx::LocalTextureRect(square), (Rect{0, 0, 1, 1}));
  auto go = GameObject::create("button");
  // A blank button has no visual transition, so adding one does not change how the object looks
  // when it is used.
  EXPECT_EQ(Plimb::Common::Util::AddBlankButtonComponent(*go).transition, SelectableTransition::None);
}

}  // namespace
