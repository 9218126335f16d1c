/*
 * Exercises helpers for scene objects, points, lists and colours. The scene tests build small
 * trees of marked objects and step frames by hand, which separates work done at once from work
 * left to the end of the frame. Whether inactive objects are included differs from helper to
 * helper, so the tree holds one on purpose. The remaining tests need no scene and mostly cover
 * edges: empty or null input, indexes outside a list and hues outside their range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "foundation/asset_utils.h"
#include "foundation/color_utils.h"
#include "foundation/extension_ex.h"
#include "foundation/object_utils.h"
#include "foundation/util_ex.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Carries no behaviour; it only marks the objects that the type lookups should find.
class Node : public Component {
  VG_COMPONENT(Node)
};
VG_REGISTER_COMPONENT(Node);

class ObjectHelpersTest : public testing_support::EngineTest {
 protected:
  // root(Node) -> a(Node) -> a1(Node); root -> b (inactive, Node)
  Ref<GameObject> tree() {
    auto root = GameObject::create("root");
    root->addComponent<Node>();
    auto a = GameObject::create("a", root->transform());
    a->addComponent<Node>();
    GameObject::create("a1", a->transform())->addComponent<Node>();
    auto b = GameObject::create("b", root->transform());
    b->addComponent<Node>();
    // Gives the tree three active Nodes and one inactive, so a count of 3 or 4 tells whether a
    // lookup skips inactive objects.
    b->setActive(false);
    return root;
  }
};

TEST_F(ObjectHelpersTest, ClearChildrenOfTypeTakesTheObjectItselfButNotInactiveOnes) {
  auto root = tree();
  // With true the objects go during the call, so no frame is stepped before the check.
  ObjectUtils::ClearChildrenOfType<Node>(root->transform(), true);
  EXPECT_FALSE(root);  // it held a Node itself

  auto keep = GameObject::create("keep");
  auto a = GameObject::create("a", keep->transform());
  a->addComponent<Node>();
  auto off = GameObject::create("off", keep->transform());
  off->addComponent<Node>();
  off->setActive(false);
  // With false the destruction is deferred, so the object is still there right after the call and
  // gone one frame later. The parent has no Node of its own and therefore survives.
  ObjectUtils::ClearChildrenOfType<Node>(keep->transform(), false);
  EXPECT_TRUE(a);  // at the end of the frame
  frames(1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(off);
  EXPECT_TRUE(keep);
}

TEST_F(ObjectHelpersTest, LookupsAndClear) {
  auto root = tree();
  Ref<Node> found;
  // The parent search begins at the starting object, so a1 finds its own Node although both its
  // ancestors have one too.
  ObjectUtils::AutoGet(*root->child(0).child(0).getComponent<Node>(), found, GetDir::Parent);
  EXPECT_EQ(found.get(), root->child(0).child(0).getComponent<Node>());  // the object itself first
  ObjectUtils::AutoGet(*root->getComponent<Node>(), found, GetDir::Self);
  EXPECT_EQ(found.get(), root->getComponent<Node>());

  EXPECT_EQ(ObjectUtils::GetSceneObjectsOfType<Node>().size(), 4u);  // the inactive one too
  EXPECT_EQ(ObjectUtils::GetSceneObjectOfType<Node>(), root->getComponent<Node>());
  // Passing true yields the three active Nodes without b, unlike the scene lookup above; passing
  // false yields none.
  EXPECT_EQ(ObjectUtils::GetObjectsOfType<Node>(true).size(), 3u);
  EXPECT_TRUE(ObjectUtils::GetObjectsOfType<Node>(false).empty());
  EXPECT_EQ(AssetUtils::FindAllAssets<Node>().size(), 4u);
  EXPECT_EQ(AssetUtils::FindAllAssetComponents<Node>().size(), 4u);

  // The references are taken first, because the children can no longer be reached through root
  // once it is cleared.
  Ref<GameObject> a(&root->child(0)), b(&root->child(1));
  UtilEx::Clear(root->transform());
  EXPECT_FALSE(a);  // at once, inactive children too
  EXPECT_FALSE(b);
  EXPECT_TRUE(root);
}

TEST_F(ObjectHelpersTest, WaitThenCallUnlessTheObjectGoes) {
  auto go = GameObject::create("w");
  auto& c = go->addComponent<Node>();
  bool ready = false;
  int calls = 0;
  // The condition is polled as frames pass and the callback runs once when it holds; the later
  // frames check that it is not called again.
  ObjectUtils::TWLEWait(c, WaitUntil{[&] { return ready; }}, [&] { ++calls; });
  frames(2);
  EXPECT_EQ(calls, 0);
  ready = true;
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(2);
  EXPECT_EQ(calls, 1);

  // The order matters: the object is deactivated while the condition is still false. A wait that
  // survived would see it turn true in the next two frames and raise the count to 2.
  ready = false;
  ObjectUtils::TWLEWait(c, WaitUntil{[&] { return ready; }}, [&] { ++calls; });
  go->setActive(false);
  ready = true;
  frames(2);
  EXPECT_EQ(calls, 1);  // ended with the deactivation
}

TEST(ObjectUtilsTest, PointsAndLists) {
  std::vector<Vec3> none;
  // An empty list and a null pointer both give the zero vector, so there is no division by a count
  // of zero.
  EXPECT_EQ(ObjectUtils::AverageVectors(&none), Vec3{});
  EXPECT_EQ(ObjectUtils::AverageVectors(nullptr), Vec3{});
  std::vector<Vec3> pts = {{0, 0, 0}, {4, 2, 0}, {2, -2, 6}};
  EXPECT_EQ(ObjectUtils::AverageVectors(&pts), (Vec3{2, 0, 2}));
  // The extremes are taken per axis, so a corner need not be one of the points: the minimum (0,
  // -2, 0) mixes the first and third.
  Bounds b = ObjectUtils::GetBounds(pts);
  EXPECT_EQ(b.min(), (Vec3{0, -2, 0}));
  EXPECT_EQ(b.max(), (Vec3{4, 2, 6}));
  EXPECT_EQ(UtilEx::BoundsFromCorners(pts), b);
  EXPECT_EQ(ObjectUtils::GetBounds(none), Bounds{});
  Vec3 corners[8];
  UtilEx::GetPointsNoAlloc(b, corners);
  // The order of the corners is part of the result: index 1 has only z at its maximum, and index 7
  // has all three axes there.
  EXPECT_EQ(corners[1], (Vec3{0, -2, 6}));
  EXPECT_EQ(corners[7], (Vec3{4, 2, 6}));

  std::vector<std::string> l = {"x", "y", "z"};
  // Repeating wraps in both directions: with three items -1 becomes 2 and 4 becomes 1. Clamping
  // below stops at the ends instead, so 9 gives the last item and -9 the first.
  EXPECT_EQ(ObjectUtils::GetRepeat(l, -1), "z");
  EXPECT_EQ(ObjectUtils::GetRepeat(l, 4), "y");
  EXPECT_EQ(UtilEx::GetClamped(l, 9), "z");
  EXPECT_EQ(UtilEx::GetClamped(l, -9), "x");
  EXPECT_EQ(ExtensionEx::Mult(Vec3{1, 2, 3}, 2, 3, 4), (Vec3{2, 6, 12}));
}

TEST(UtilExTest, SplitChunksLazily) {
  std::vector<int> five = {1, 2, 3, 4, 5};
  // Nothing is copied here. The result refers to the vector, which must outlive it, and the last
  // chunk may be shorter than the size asked for.
  auto chunks = UtilEx::Split(five, 2);
  std::vector<std::vector<int>> got;
  for (auto c : chunks) got.emplace_back(c.begin(), c.end());
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
  five.push_back(6);  // a later enumeration starts over and sees the list as it is then
  got.clear();
  for (auto c : chunks) got.emplace_back(c.begin(), c.end());
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 6}}));
  std::vector<int> empty;
  EXPECT_TRUE(UtilEx::Split(empty, 3).begin() == std::default_sentinel);
  // A size of 0 would never end; it is refused.
  EXPECT_THROW(UtilEx::Split(five, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(UtilEx::Split(five, -2), ArgumentOutOfRangeError);
}

float hueOf(Color c) { return ColorUtils::GetHSVValue(c, ColorUtils::HSVValueType::Hue); }

TEST(ColorUtilsTest, ShiftHsvWrapsWithoutLooping) {
  Color c = ColorUtils::FromHSVVector({0.25f, 0.5f, 0.8f});
  Vec3 same = ColorUtils::GetHSVVector(ColorUtils::ShiftHSV(c, 0, 0, 0));
  EXPECT_NEAR(same.x, 0.25f, 1e-6);
  EXPECT_NEAR(same.y, 0.5f, 1e-6);
  EXPECT_NEAR(same.z, 0.8f, 1e-6);
  // Hue is a circle of length 1: 0.25 + 1 returns to 0.25, while 0.25 - 0.5 and 0.25 - 2.5 both
  // land on 0.75.
  EXPECT_NEAR(hueOf(ColorUtils::ShiftHSV(c, 1, 0, 0)), 0.25f, 1e-6);
  EXPECT_NEAR(hueOf(ColorUtils::ShiftHSV(c, -0.5f, 0, 0)), 0.75f, 1e-6);
  EXPECT_NEAR(hueOf(ColorUtils::ShiftHSV(c, -2.5f, 0, 0)), 0.75f, 1e-6);
  Color red = ColorUtils::FromHSVVector({0, 1, 1});
  EXPECT_NEAR(hueOf(ColorUtils::ShiftHSV(red, 1, 0, 0)), 0.f, 1e-6);
  // Value 1.0 with a zero delta stays 1.0; with a delta it wraps.
  EXPECT_EQ(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(red, 0.5f, 0, 0), ColorUtils::HSVValueType::Value), 1.f);
  EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(red, 0, 0, -0.25f), ColorUtils::HSVValueType::Value),
              0.75f, 1e-6);
  // Deltas so large that adding 1 no longer changes the float used to loop for ever.
  Color far = ColorUtils::ShiftHSV(c, -1e30f, 0, 0);
  // At this size a float cannot keep the original 0.25, so the expected hue is 0 and not a shifted
  // one.
  EXPECT_NEAR(hueOf(far), 0.f, 1e-6);
  EXPECT_EQ(ColorUtils::ShiftHSV(c.withAlpha(0.5f), 0.1f, 0, 0).a, 0.5f);

  EXPECT_EQ(ColorUtils::RichTextTag(Color::from8(255, 188, 1)), "#FFBC01FF");
  // 0.5 * 255 is 127.5, which rounds to 128, or 80 in hex; 2 is clamped to FF and the alpha of -1
  // to 00.
  EXPECT_EQ(ColorUtils::RichTextTag(Color{0.5f, 0, 2, -1}), "#8000FF00");  // 127.5 rounds to even, clamped
  EXPECT_EQ(ColorUtils::pink, Color::from8(255, 105, 180));
  // A component selector outside the enumeration yields 0 and does not throw.
  EXPECT_EQ(ColorUtils::GetHSVValue(c, static_cast<ColorUtils::HSVValueType>(7)), 0.f);
}

}  // namespace
