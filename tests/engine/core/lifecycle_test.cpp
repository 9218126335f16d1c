/*
 * Checks when components get their callbacks, how objects are destroyed and looked up, how
 * transforms behave on reparenting, and which frame callbacks the engine picks for a class. The
 * test components append a line to one shared log as they are called, and a test compares that log
 * after each action or frame. The fixture empties the log at the start of a test, and take()
 * empties it again between steps. The parameterised tests at the end reuse the same log and
 * fixture.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Shared by the components of this file, in call order; the fixture clears it so that no test sees
// another's calls.
std::vector<std::string> g_calls;

// Logs each callback as "label.callback". The default label allows addComponent<Recorder>()
// without arguments, but awake and enable then run before the caller can set a label and are
// logged under "r".
class Recorder : public Component {
  VG_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  // When set, update() makes a new recorder object (to check start-before-update for late objects).
  bool spawnInUpdate = false;
  void visit(FieldVisitor& v) override { field(v, "label", label); }
  void awake() override { g_calls.push_back(label + ".awake"); }
  void onEnable() override { g_calls.push_back(label + ".enable"); }
  void start() override { g_calls.push_back(label + ".start"); }
  void fixedUpdate() override { g_calls.push_back(label + ".fixed"); }
  void update() override {
    g_calls.push_back(label + ".update");
    if (spawnInUpdate) {
      // Cleared first, so setting the flag once makes one object and not one per frame.
      spawnInUpdate = false;
      auto o = GameObject::create("late");
      o->addComponent<Recorder>("late");
    }
  }
  void lateUpdate() override { g_calls.push_back(label + ".late"); }
  void onDisable() override { g_calls.push_back(label + ".disable"); }
  void onDestroy() override { g_calls.push_back(label + ".destroy"); }
};
VG_REGISTER_COMPONENT(Recorder);

class LifecycleTest : public testing_support::EngineTest {
 protected:
  // The log is cleared after the base set-up, so calls made during that are dropped too.
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  // Returns the log and leaves it empty, so each comparison covers only the calls since the last
  // one.
  std::vector<std::string> take() { return std::exchange(g_calls, {}); }
};

TEST_F(LifecycleTest, CallbackOrderOverAnObjectsLife) {
  auto go = GameObject::create("a");
  go->addComponent<Recorder>("a");
  // Both calls happen inside addComponent(); start waits for the next frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable"}));

  eng().step(0.02f);  // exactly one fixed step
  EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));

  go->setActive(false);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.disable"}));
  eng().step(0.02f);
  EXPECT_TRUE(take().empty());
  go->setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.enable"}));  // awake and start happen once

  Ref<GameObject> handle = go;
  destroy(*go);
  EXPECT_TRUE(handle);  // deferred to the end of the frame
  // The doomed object still gets a whole frame of callbacks, and only then disable and destroy.
  eng().step(0.02f);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(handle == nullptr);
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
  auto go = GameObject::create("a");
  auto& r = go->addComponent<Recorder>();
  r.label = "a";
  r.spawnInUpdate = true;
  eng().step(1.f / 60);
  // Drops the frame in which the late object is made; its start is expected in the next one.
  take();
  eng().step(1.f / 60);
  auto calls = take();
  // Gives the index of a call, or calls.size() when it is absent, so the ASSERT_LT below is the
  // test that late.start happened at all.
  auto pos = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
  ASSERT_LT(pos("late.start"), static_cast<long>(calls.size()));
  EXPECT_LT(pos("late.start"), pos("late.update"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto go = GameObject::create("a");
  go->setActive(false);
  // Added to an inactive object, the component gets no callback yet, not even awake.
  go->addComponent<Recorder>("a");
  EXPECT_TRUE(take().empty());
  go->setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
  auto go = GameObject::create("a");
  auto& r = go->addComponent<Recorder>();
  r.label = "a";
  auto& r2 = go->addComponent<Recorder>();
  r2.label = "b";
  // Drops the first awake and enable calls, which were logged under "r" before the labels were
  // set.
  take();
  Ref<Recorder> second = &r2;
  // The callbacks run inside this call. r2 dangles afterwards, so only the Ref is asked from here
  // on.
  destroyImmediate(r2);
  EXPECT_EQ(take(), (std::vector<std::string>{"b.disable", "b.destroy"}));
  EXPECT_FALSE(second);
  EXPECT_TRUE(go);  // the object and its other component remain
  EXPECT_EQ(go->getComponent<Recorder>(), &r);

  Ref<GameObject> h = go;
  destroyImmediate(*go);
  EXPECT_FALSE(h);
  // Using a Ref whose object is gone throws instead of reading freed memory.
  EXPECT_THROW(h->name(), MissingReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyAndChildrenGoWithParent) {
  auto parent = GameObject::create("p");
  auto child = GameObject::create("c", parent->transform());
  child->addComponent<Recorder>().label = "c";
  destroy(*parent, 0.5f);
  eng().run(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(child);
  // 30 frames of 0.02 s make 0.6 s, past the 0.5 s delay. The child goes too, and the local
  // handles do not keep either object alive.
  eng().run(10, 0.02f);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, LookupsFindComponentsInHierarchy) {
  auto root = spawn(R"({"name": "root", "components": [{"type": "Recorder", "label": "root"}],
    "children": [{"name": "a", "active": false, "components": [{"type": "Recorder", "label": "a"}]},
                 {"name": "b", "children": [{"name": "c", "components": [{"type": "Recorder", "label": "c"}]}]}]})");
  Transform* c = root->transform().find("b/c");
  ASSERT_NE(c, nullptr);
  // The search starts at the object itself, so c finds its own component, while b has none and
  // climbs to the root.
  EXPECT_EQ(c->gameObject().getComponentInParent<Recorder>()->label, "c");
  EXPECT_EQ(c->parent()->gameObject().getComponentInParent<Recorder>()->label, "root");
  // Object "a" is inactive and is left out unless true is passed.
  auto active = root->getComponentsInChildren<Recorder>();
  auto all = root->getComponentsInChildren<Recorder>(true);
  ASSERT_EQ(active.size(), 2u);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]->label, "a");  // depth first, self first
  EXPECT_EQ(findObjectOfType<Recorder>()->label, "root");
}

TEST_F(LifecycleTest, TransformKeepsWorldOrLocalPlacementOnReparent) {
  auto a = GameObject::create("a");
  a->transform().setPosition({2, 0});
  a->transform().setLocalRotation(90);
  a->transform().setLocalScale({-1, 2, 1});
  auto b = GameObject::create("b");
  b->transform().setPosition({3, 1});
  // Passing true keeps the world position. The parent maps local (x, y) to world (2 - 2y, -x), so
  // b's local position must become (-1, -0.5) for it to stay at (3, 1).
  b->transform().setParent(&a->transform(), true);
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  // Goes out to world (5, -0.5) and back, through the rotation, the mirroring and the uneven
  // scale.
  Vec3 back = a->transform().inverseTransformPoint(a->transform().transformPoint({0.5f, -1.5f}));
  EXPECT_NEAR(back.x, 0.5f, 1e-5);
  EXPECT_NEAR(back.y, -1.5f, 1e-5);
  auto c = GameObject::create("c");
  c->transform().setLocalPosition({1, 0});
  // Passing false keeps the local numbers and lets the world position change.
  c->transform().setParent(&a->transform(), false);
  EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 0, 0}));
  // Rotated 90 and mirrored in x: local (1, 0) lands at (2, -1).
  p = c->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
  // b was attached first and holds index 0.
  EXPECT_EQ(c->transform().siblingIndex(), 1);
  c->transform().setAsFirstSibling();
  EXPECT_EQ(c->transform().siblingIndex(), 0);
}

}  // namespace

namespace {

// Classes for the frame loop's choice of callbacks: what each declares or inherits.
class Quiet : public Component {
  VG_COMPONENT(Quiet)
};
class UpdatesOnly : public Component {
  VG_COMPONENT(UpdatesOnly)
 public:
  void update() override { g_calls.push_back("updates-only.update"); }
};
// Names itself but overrides nothing: still updated through its base.
class UpdatesThroughBase : public UpdatesOnly {
  VG_COMPONENT(UpdatesThroughBase)
};
// Does not name itself: its base's answer cannot speak for it, so it gets every callback.
class UnnamedLate : public Quiet {
 public:
  void lateUpdate() override { g_calls.push_back("unnamed.late"); }
};
class FixedAndLate : public Component {
  VG_COMPONENT(FixedAndLate)
 public:
  void fixedUpdate() override { g_calls.push_back("fixed-and-late.fixed"); }
  void lateUpdate() override { g_calls.push_back("fixed-and-late.late"); }
};

// A component class, the callback bits expected for it and the calls it logs. add returns the base
// type so that one test body serves every class.
struct CallbackCase {
  const char* name;
  std::function<Component&(GameObject&)> add;
  unsigned callbacks;
  std::vector<std::string> oneFrame;  // calls in a frame of one fixed step
};

void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because LifecycleTest is already a test fixture;
// TestWithParam would bring in a second testing::Test base.
class FrameCallbacks : public LifecycleTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(FrameCallbacks, OnlyTheOverriddenOnesAreCalled) {
  const CallbackCase& c = GetParam();
  auto o = GameObject::create("o");
  EXPECT_EQ(c.add(*o).frameCallbacks(), c.callbacks);
  // The first frame also holds start, which Recorder logs, so it is dropped and the second one is
  // compared.
  frames(1, 0.02f);  // starts
  take();
  frames(1, 0.02f);
  EXPECT_EQ(take(), c.oneFrame);
}

const unsigned kFixed = Component::kFixedUpdate, kUpdate = Component::kUpdate, kLate = Component::kLateUpdate;

// The lambdas spell out Component& because a deduced return type would drop the reference. The
// unnamed subclass has all three bits set but logs one call, since the other two reach callbacks
// that log nothing. The bits thus tell what the engine calls, the list what the class does.
INSTANTIATE_TEST_SUITE_P(
    Classes, FrameCallbacks,
    ::testing::Values(
        CallbackCase{"None", [](GameObject& o) -> Component& { return o.addComponent<Quiet>(); }, 0, {}},
        CallbackCase{"UpdateOnly", [](GameObject& o) -> Component& { return o.addComponent<UpdatesOnly>(); }, kUpdate,
                     {"updates-only.update"}},
        CallbackCase{"InheritedUpdate",
                     [](GameObject& o) -> Component& { return o.addComponent<UpdatesThroughBase>(); }, kUpdate,
                     {"updates-only.update"}},
        CallbackCase{"UnnamedSubclass", [](GameObject& o) -> Component& { return o.addComponent<UnnamedLate>(); },
                     kFixed | kUpdate | kLate, {"unnamed.late"}},
        CallbackCase{"FixedAndLate", [](GameObject& o) -> Component& { return o.addComponent<FixedAndLate>(); },
                     kFixed | kLate, {"fixed-and-late.fixed", "fixed-and-late.late"}},
        CallbackCase{"AllThree", [](GameObject& o) -> Component& { return o.addComponent<Recorder>("r"); },
                     kFixed | kUpdate | kLate, {"r.fixed", "r.update", "r.late"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
