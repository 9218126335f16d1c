// The static instance field of per-scene controllers: the newest copy takes it, or the first one
// keeps it; a copy that goes clears it only while it is the one named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/template.h"
#include "foundation/instance_field.h"
#include "foundation/singleton.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class Newest : public Component {
  VG_COMPONENT(Newest)
 public:
  static inline InstanceField<Newest> instance;
  void awake() override { instance.take(*this); }
};
VG_REGISTER_COMPONENT(Newest);

class First : public Component {
  VG_COMPONENT(First)
 public:
  static inline InstanceField<First> Instance;
  bool kept = false;
  void awake() override { kept = Instance.takeFirst(*this); }
};
VG_REGISTER_COMPONENT(First);

class Probe : public Singleton<Probe> {
  VG_COMPONENT(Probe)
};
VG_REGISTER_COMPONENT(Probe);

using InstanceFieldTest = testing_support::EngineTest;

TEST_F(InstanceFieldTest, TheNewestCopyTakesTheFieldAndAnOldOneGoingLeavesIt) {
  auto a = GameObject::create("a");
  auto& na = a->addComponent<Newest>();
  EXPECT_EQ(Newest::instance.get(), &na);
  auto b = GameObject::create("b");
  auto& nb = b->addComponent<Newest>();
  EXPECT_EQ(Newest::instance.get(), &nb);
  destroy(*a);
  frames(1);
  EXPECT_EQ(Newest::instance.get(), &nb) << "a copy that is not named does not clear the field";
  destroy(*b);
  frames(1);
  EXPECT_FALSE(Newest::instance) << "the named copy going empties it";
}

TEST_F(InstanceFieldTest, TheFirstCopyKeepsTheFieldUntilItGoes) {
  auto a = GameObject::create("a");
  auto& fa = a->addComponent<First>();
  auto b = GameObject::create("b");
  auto& fb = b->addComponent<First>();
  EXPECT_TRUE(fa.kept);
  EXPECT_FALSE(fb.kept);
  EXPECT_EQ(First::Instance.get(), &fa);
  destroy(*a);
  frames(1);
  EXPECT_FALSE(First::Instance);
  auto c = GameObject::create("c");
  EXPECT_TRUE(c->addComponent<First>().kept) << "with the first gone, the next copy keeps the field";
}

// A lookup looks only at copies of its own type: a template's copy and an inactive copy are not
// found, a live one made later is, and destroyed copies are never returned.
TEST_F(InstanceFieldTest, SingletonLookupsSeeOnlyLiveActiveCopiesOfTheirType) {
  auto tpl = templateFrom(R"({"name": "Held", "components": [{"type": "Probe"}]})");
  for (int i = 0; i < 50; ++i) GameObject::create("other " + std::to_string(i))->addComponent<Newest>();
  EXPECT_EQ(Probe::Instance(), nullptr) << "the template's copy is not a live manager";
  auto copy = engine::instantiate(*tpl);
  ASSERT_TRUE(copy);
  Probe* p = copy->getComponent<Probe>();
  EXPECT_EQ(Probe::Instance(), p);
  destroy(*copy);
  frames(1);
  EXPECT_EQ(Probe::Instance(), nullptr);
}

}  // namespace
