#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "foundation/singleton.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class TestManager : public Singleton<TestManager> {
  VG_COMPONENT(TestManager)
 public:
  int starts = 0;
  void start() override { ++starts; }
};
VG_REGISTER_COMPONENT(TestManager);

class Extra : public Component {
  VG_COMPONENT(Extra)
};
VG_REGISTER_COMPONENT(Extra);

// Scenes written to a temporary asset folder: "First" and "Second" each hold a manager marked
// dontDestroy on an object with another component and a child; "Twin" holds two such copies.
class SingletonTest : public testing_support::AssetFolderTest {
 protected:
  void SetUp() override {
    write("project.json", R"({"scenes": ["First", "Second", "Twin"]})");
    write("catalogue.json", R"({"keys": {}})");
    const char* manager = R"({"name": "%s", "components": [{"type": "TestManager", "dontDestroy": true},
      {"type": "Extra"}], "children": [{"name": "child"}]})";
    auto object = [&](const char* name) {
      char buf[512];
      std::snprintf(buf, sizeof buf, manager, name);
      return std::string(buf);
    };
    write("scenes/First.json", R"({"name": "First", "objects": [)" + object("first") + "]}");
    write("scenes/Second.json", R"({"name": "Second", "objects": [)" + object("second") + "]}");
    write("scenes/Twin.json", R"({"name": "Twin", "objects": [)" + object("a") + "," + object("b") + "]}");
    startEngine();
  }
  GameObject* root(const std::string& name) { return findRoot(name); }
};

TEST_F(SingletonTest, NoCopyThenACopyAppears) {
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance(), nullptr);  // searched again, still none
  auto hidden = GameObject::create("hidden");
  hidden->setActive(false);
  hidden->addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), nullptr);  // inactive copies are not found
  auto go = GameObject::create("m");
  auto& m = go->addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), &m);
}

TEST_F(SingletonTest, CachedCopyDestroyedFindsAnother) {
  auto a = GameObject::create("a");
  auto& ma = a->addComponent<TestManager>();
  auto b = GameObject::create("b");
  auto& mb = b->addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), &ma);
  destroy(*a);
  engine_->step(1.f / 60);
  EXPECT_EQ(TestManager::Instance(), &mb);
}

// Without dontDestroy nobody is checked: both stay and the cached one is returned.
TEST_F(SingletonTest, TwoCopiesWithoutTheFlagBothStay) {
  auto a = GameObject::create("a");
  auto& ma = a->addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), &ma);
  auto b = GameObject::create("b");
  auto& mb = b->addComponent<TestManager>();
  engine_->step(1.f / 60);
  EXPECT_EQ(TestManager::Instance(), &ma);
  EXPECT_EQ(ma.starts, 1);
  EXPECT_EQ(mb.starts, 1);
}

TEST_F(SingletonTest, DuplicateInANewlyLoadedSceneRemovesOnlyItsComponent) {
  load("First");
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->gameObject(), root("first"));
  load("Second");  // a single load: First goes, its manager survives
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(root("first"), &first->gameObject());
  GameObject* second = root("second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getComponent<TestManager>(), nullptr);
  EXPECT_NE(second->getComponent<Extra>(), nullptr);
  EXPECT_EQ(second->childCount(), 1u);
  engine_->step(1.f / 60);
  EXPECT_EQ(first->starts, 1);  // the removed copy never started
}

// In the first scene that holds the manager the search decides which copy stays.
TEST_F(SingletonTest, TwoMarkedCopiesInOneSceneKeepOne) {
  load("Twin");
  TestManager* kept = TestManager::Instance();
  ASSERT_NE(kept, nullptr);
  int managers = 0;
  for (const char* name : {"a", "b"})
    if (GameObject* o = root(name)) managers += o->getComponent<TestManager>() != nullptr;
  EXPECT_EQ(managers, 1);
  EXPECT_NE(root("a"), nullptr);
  EXPECT_NE(root("b"), nullptr);
}

}  // namespace
