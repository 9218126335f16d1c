/*
 * Checks that dropdown options and child objects stay in step with a collection. Binding first
 * replaces whatever was there, then each insert, removal or replacement in a ReactiveCollection is
 * applied immediately, so those tests compare without stepping a frame. A plain vector announces
 * nothing, and its binding is seen to follow a change of element count on the next frame.
 * Destroyed children also need a frame before the final counts are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bindings/dropdown_extensions.h"
#include "bindings/game_object_extensions.h"
#include "bindings_test_support.h"
#include "engine/core/engine.h"

using namespace ExtraFlowlet::Bindings;
using Flowlet::ReactiveCollection;

namespace {

class CollectionTest : public bindings_test::BindingTest {
 protected:
  // Starts with two stale options so that the first caption check also proves that binding removes
  // them.
  engine::Dropdown& dropdown() {
    auto& d = engine::GameObject::create("dropdown")->addComponent<engine::Dropdown>();
    d.addOptions({"old1", "old2"});
    return d;
  }
  static std::string captions(const engine::Dropdown& d) {
    std::string out;
    for (auto& o : d.options) out += (out.empty() ? "" : ",") + o.text;
    return out;
  }
  static std::string names(engine::GameObject& parent) {
    std::string out;
    for (std::size_t i = 0; i < parent.transform().childCount(); ++i)
      out += (out.empty() ? "" : ",") + parent.transform().child(i).gameObject().name();
    return out;
  }
};

// A script of collection edits and the captions after each, for the text form.
TEST_F(CollectionTest, TextOptionsFollowAnEditScript) {
  auto& d = dropdown();
  ReactiveCollection<std::string> items(std::vector<std::string>{"a", "b", "c"});
  DropdownExtensions::BindOptionsTo(d, items);
  EXPECT_EQ(captions(d), "a,b,c");
  // Marks the record at index 0 by hand. The script never inserts before it or removes it, so the
  // mark must survive to the end, even through set(0, "d"), which changes only the text.
  d.options[0].image = engine::AssetKey{"marker"};
  struct Step {
    std::function<void()> edit;
    std::string after;
  };
  // Each step builds on the result of the one before: inserting x at 1 gives a,x,b,c, and
  // removeAt(3) then drops c. Reordering the steps changes every expected caption after them.
  const Step script[] = {{[&] { items.insert(1, "x"); }, "a,x,b,c"},
                         {[&] { items.removeAt(3); }, "a,x,b"},
                         {[&] { items.set(0, "d"); }, "d,x,b"},
                         {[&] { items.add("e"); }, "d,x,b,e"}};
  for (auto& s : script) {
    s.edit();
    EXPECT_EQ(captions(d), s.after);
  }
  EXPECT_EQ(d.options[0].image, engine::AssetKey{"marker"}) << "a replace keeps the option record";
}

TEST_F(CollectionTest, RecordOptionsAreReplacedWhole) {
  auto& d = dropdown();
  ReactiveCollection<engine::DropdownOption> items(
      std::vector<engine::DropdownOption>{{"a", engine::AssetKey{"ia"}}, {"b", {}}});
  DropdownExtensions::BindOptionsTo(d, items);
  // Unlike the text form, the items here are whole option records, so a replacement brings its own
  // image along.
  items.set(0, {"z", engine::AssetKey{"iz"}});
  EXPECT_EQ(captions(d), "z,b");
  EXPECT_EQ(d.options[0].image, engine::AssetKey{"iz"});
}

TEST_F(CollectionTest, LocatedOptionsWithoutSpriteLocatorCarryNoImage) {
  auto& d = dropdown();
  ReactiveCollection<int> items(std::vector<int>{1, 2});
  DropdownExtensions::BindOptionsTo<int>(d, items, [](const int& n) { return "#" + std::to_string(n); }, nullptr);
  EXPECT_EQ(captions(d), "#1,#2");
  // With no sprite locator the binding has no image to supply, so replacing 2 by 5 rewrites the
  // caption and leaves this image as it is.
  d.options[1].image = engine::AssetKey{"kept"};
  items.set(1, 5);
  EXPECT_EQ(captions(d), "#1,#5");
  EXPECT_EQ(d.options[1].image, engine::AssetKey{"kept"});
  EXPECT_TRUE(d.options[0].image.empty());
}

TEST_F(CollectionTest, PlainOptionsFillAtBindTimeAndFollowEveryCountChange) {
  auto& d = dropdown();
  // The vector is shared with the binding, which can therefore see elements pushed here later.
  auto items = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  DropdownExtensions::BindOptionsTo<std::vector<int>>(
      d, items, [](const int& n) { return std::to_string(n); },
      [](const int& n) { return engine::AssetKey{"icon" + std::to_string(n)}; });
  EXPECT_EQ(captions(d), "1,2");
  EXPECT_EQ(d.options[1].image, engine::AssetKey{"icon2"});
  items->push_back(3);
  step(1);
  EXPECT_EQ(captions(d), "1,2,3");
  // Both removals fall between two frames, so the binding meets a single change of count, from 3
  // to 1.
  items->pop_back();
  items->pop_back();
  step(1);
  EXPECT_EQ(captions(d), "1") << "a second count change is followed too";
  items->push_back(9);
  items->push_back(8);
  step(1);
  EXPECT_EQ(captions(d), "1,9,8");
}

TEST_F(CollectionTest, ChildPrefabsFollowAnEditScript) {
  auto parent = engine::GameObject::create("list");
  // Leftover children that the binding has to clear away before it adds its own.
  for (const char* n : {"old1", "old2", "old3"}) engine::GameObject::create(n, parent->transform());
  auto prefab = engine::GameObject::create("cell");
  ReactiveCollection<std::string> items(std::vector<std::string>{"a", "b"});
  std::vector<std::string> log;
  std::vector<engine::GameObject*> created;
  auto h = GameObjectExtensions::BindChildPrefabsTo<std::string>(
      *parent, items, *prefab,
      [&](const std::string& v, engine::GameObject& child) {
        log.push_back("created " + v);
        created.push_back(&child);
        // Naming the child after its item lets names() show which item each child stands for, and
        // in what order.
        child.setName(v);
      },
      [&](const std::string& v, engine::GameObject& child) { log.push_back("removing " + v + " " + child.name()); });
  EXPECT_EQ(names(*parent), "a,b") << "old children are taken out at once";
  EXPECT_EQ(log, (std::vector<std::string>{"created a", "created b"}));

  items.insert(0, "x");
  EXPECT_EQ(names(*parent), "x,a,b");
  items.removeAt(1);
  // The removal callback gets the item together with its child while the child still has its name,
  // so it can undo what the creation callback did.
  EXPECT_EQ(log.back(), "removing a a");
  EXPECT_EQ(names(*parent), "x,b");
  const std::size_t made = created.size();
  // Replacing an item does not make a new object: the creation callback runs again on the child
  // already at that index, so it must cope with a child that has been filled before.
  items.set(0, "y");
  EXPECT_EQ(created.size(), made + 1);
  EXPECT_EQ(created.back(), &parent->transform().child(0).gameObject()) << "the same child is filled again";
  EXPECT_EQ(names(*parent), "y,b");
  // The frame lets pending destruction finish; the two live children must be the only ones left.
  step(1);
  EXPECT_EQ(parent->transform().childCount(), 2u);

  h.dispose();
  items.add("z");
  EXPECT_EQ(names(*parent), "y,b") << "a disposed binding leaves the children";
}

TEST_F(CollectionTest, DeleteAllChildrenDestroysEveryChild) {
  auto parent = engine::GameObject::create("p");
  for (const char* n : {"a", "b", "c"}) engine::GameObject::create(n, parent->transform());
  TransformExtensions::DeleteAllChildren(parent->transform());
  // The children are counted only after a frame, once their destruction has taken effect.
  step(1);
  EXPECT_EQ(parent->transform().childCount(), 0u);
}

}  // namespace
