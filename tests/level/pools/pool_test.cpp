// The object pools: growth when every object is out, hand-out order after ClearAllPool, the
// manager's pools with and without dontDestroy, and the stone pool manager's single copy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "level/pools/object_pool_manager_have_script.h"
#include "level/pools/object_pooler_manager.h"
#include "level/liquids/unit.h"
#include "level/items/wolf_meat.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

// Adds one helper to PieceTest for building the manager of the level's pools. The tests compare
// object addresses and not just counts, because the point is which object is handed out and
// whether it is still the same one.
class PoolTest : public PieceTest {
 protected:
  // The returned reference relies on the component surviving its own creation. A second marked
  // manager removes itself, so the test of a later copy spawns it directly and does not come
  // through here.
  ObjectPoolerManager& manager(bool dontDestroy) {
    auto o = spawn(engine::format(R"({{"name": "Pools", "components": [{{"type": "ObjectPoolerManager", "dontDestroy": {}}}]}})",
                                  dontDestroy));
    return *o->getComponent<ObjectPoolerManager>();
  }
};

TEST_F(PoolTest, TheManagerMakesItsThreePoolsOfTheirSizes) {
  auto& m = manager(true);
  // Asserted first because the checks below dereference all three.
  ASSERT_TRUE(m.effectWaterFirePooler && m.effectDestroyPooler && m.arrowPooler);
  EXPECT_EQ(m.effectWaterFirePooler->PooledObjects.size(), 30u);
  EXPECT_EQ(m.effectDestroyPooler->PooledObjects.size(), 30u);
  EXPECT_EQ(m.arrowPooler->PooledObjects.size(), 5u);
  EXPECT_EQ(m.AllPool.size(), 3u);
  EXPECT_EQ(m.arrowPooler->gameObject().name(), "arrowPooler");
  EXPECT_EQ(m.go.get(), &m.arrowPooler->gameObject());
  // Fresh objects wait switched off under their pool's object, so whatever keeps or destroys that
  // object takes them along.
  for (auto& o : m.arrowPooler->PooledObjects) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->name(), "arrowPooler PooledObject");
    EXPECT_EQ(o->parent(), &m.arrowPooler->gameObject());
  }
}

TEST_F(PoolTest, AnEmptyPoolGrowsAndClearAllPoolHandsObjectsOutAgainInOrder) {
  auto& m = manager(true);
  ObjectPooler& arrows = *m.arrowPooler;
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& o = arrows.GetPooledObject();
    // Switching the object on marks it as out before the next request. The pool starts with five
    // arrows, so the sixth request finds none free and adds one at the end of the list, at index
    // 5.
    o.setActive(true);
    out.push_back(&o);
  }
  ASSERT_EQ(arrows.PooledObjects.size(), 6u) << "the sixth request made a sixth arrow";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], arrows.PooledObjects[i].get());
  EXPECT_TRUE(arrows.CheckPoolerObjectActive());

  // Clearing switches the objects off but keeps them, the added sixth included. The second round
  // therefore returns the same six addresses and the list does not grow.
  m.ClearAllPool();
  for (auto& o : arrows.PooledObjects) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(arrows.CheckPoolerObjectActive());
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& o = arrows.GetPooledObject();
    EXPECT_EQ(&o, out[i]) << "in list order";
    o.setActive(true);
  }
  EXPECT_EQ(arrows.PooledObjects.size(), 6u);
}

TEST_F(PoolTest, AManagerNotMarkedToSurviveStillServesItsCallers) {
  // The capture must be in place before the manager is made, since the warning is logged during
  // its creation.
  testing_support::LogCapture log;
  auto& m = manager(false);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "not marked dontDestroy"), 1);
  auto* effect = ObjectPoolerManager::ShowPooled(m.effectDestroyPooler, {1, 2, 0});
  ASSERT_TRUE(effect);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->transform().position(), engine::Vec3(1, 2, 0));
  // An empty pool reference gives null, not a failure, so a caller must check the result before
  // using it.
  EXPECT_EQ(ObjectPoolerManager::ShowPooled({}, {0, 0, 0}), nullptr);
}

TEST_F(PoolTest, MarkedPoolsSurviveASceneLoadAndALaterCopyRemovesItself) {
  auto& m = manager(true);
  // Held as a Ref because it tests false once its object is destroyed. That makes the check after
  // the scene load meaningful, where a plain reference could not be tested.
  engine::Ref<ObjectPooler> arrows = m.arrowPooler;
  auto op = eng().scenes().loadSceneAsync("MainGame");
  stepUntil([&] { return op->isDone(); }, 10);
  ASSERT_TRUE(arrows) << "the pools live on with their manager";
  auto copy = spawn(R"({"name": "Pools2", "components": [{"type": "ObjectPoolerManager", "dontDestroy": true}]})");
  // The component goes but its object stays, which is why the child count can still be read.
  EXPECT_FALSE(copy->getComponent<ObjectPoolerManager>());
  EXPECT_EQ(copy->childCount(), 0u) << "a copy makes no pools";
  EXPECT_EQ(ObjectPoolerManager::Instance(), arrows->gameObject().parent()->getComponent<ObjectPoolerManager>());
}

TEST_F(PoolTest, ObjectsOfAPoolTemplateAreCopiesOfIt) {
  auto o = spawn(R"({"name": "Pool", "components": [{"type": "ObjectPooler", "PooledObject": "WaterUnit",
                                                        "componentsToAdd": ["WolfMeat"]}]})");
  auto& pool = *o->getComponent<ObjectPooler>();
  // This pool stands alone with no manager, so the test asks for its objects itself. They keep the
  // template's name, and the listed component is added on top of what the template already has.
  pool.Initialize(2);
  ASSERT_EQ(pool.PooledObjects.size(), 2u);
  EXPECT_EQ(pool.PooledObjects[0]->name(), "WaterUnit");
  EXPECT_TRUE(pool.PooledObjects[0]->getComponent<Unit>());
  EXPECT_TRUE(pool.PooledObjects[1]->getComponent<WolfMeat>());
}

TEST_F(PoolTest, ASecondStonePoolManagerRemovesItsWholeObject) {
  auto first = spawn(R"({"name": "Stones", "components": [{"type": "ObjectPoolManagerHaveScript", "stonePrefab": "LavaUnit"}]})");
  auto& m = *first->getComponent<ObjectPoolManagerHaveScript>();
  ASSERT_TRUE(m.stonePooler);
  EXPECT_EQ(m.stonePooler->PooledUnit.size(), 150u);
  EXPECT_TRUE(m.stonePooler->GetUnitPooledObject());
  auto second = spawn(R"({"name": "Stones2", "components": [{"type": "ObjectPoolManagerHaveScript"}]})");
  // Here the whole object is gone by the time spawn returns, unlike the other manager's copy,
  // which loses its component alone. The first manager remains the registered instance.
  EXPECT_FALSE(second) << "destroyed at once";
  EXPECT_EQ(ObjectPoolManagerHaveScript::Instance.get(), &m);
}

}  // namespace
}  // namespace level_test
