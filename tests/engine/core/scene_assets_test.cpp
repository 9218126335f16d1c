/*
 * Checks that templates and scenes load correctly from JSON files, both at once and spread over
 * engine steps. The fixture writes a small project folder and starts the engine on it; tests then
 * load through the asset manager or the scene manager. Marker is the probe: its fields show which
 * values survived merging, and its static counter shows how many components were woken.
 * Asynchronous loads finish during a step, so those tests must step the engine before they look at
 * a result.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// One number, one string and one reference are enough to tell apart a default, a template's value,
// an override and a resolved link.
class Marker : public Component {
  VG_COMPONENT(Marker)
 public:
  float speed = 1;
  std::string note;
  Ref<GameObject> buddy;
  // Shared by all Markers and not reset by the fixture, so a test that counts wake-ups sets it to
  // 0 first.
  static inline int awakened = 0;
  // The strings are the JSON keys. A key left out of an override leaves the member as the template
  // set it.
  void visit(FieldVisitor& v) override {
    field(v, "speed", speed);
    field(v, "note", note);
    field(v, "buddy", buddy);
  }
  void awake() override { ++awakened; }
};
VG_REGISTER_COMPONENT(Marker);

// An asset folder written per test: catalogue, two templates, two scenes.
class AssetsTest : public testing_support::AssetFolderTest {
 protected:
  // The whole folder is written before the engine starts, so the files are in place whenever
  // startup or a load reads them.
  void SetUp() override {
    write("project.json", R"({"layers": {"0": "Default", "8": "Player"}, "scenes": ["A", "B"]})");
    // Two keys share one file on purpose, and "Broken" leads to text that does not parse.
    write("catalogue.json", R"({"keys": {"Pin": "templates/pin.json", "Level1": "levels/level1.json",
      "Level1Again": "levels/level1.json", "Broken": "levels/broken.json"}})");
    write("templates/pin.json", R"({"name": "Pin", "components": [{"type": "Marker", "speed": 2, "note": "pin"}],
      "children": [{"name": "Head", "components": [{"type": "Marker", "note": "head"}]}]})");
    // PinA points at "p2/Head", an id followed by a child's name, inside a sibling listed after
    // it. The link can be resolved only once both children exist.
    write("levels/level1.json", R"({"name": "Level1", "id": "lvl", "children": [
      {"template": "Pin", "id": "p1", "name": "PinA", "position": [1, 0],
       "components": [{"type": "Marker", "speed": 5, "buddy": {"ref": "p2/Head"}}],
       "overrides": {"Head": {"components": [{"type": "Marker", "note": "changed"}]}}},
      {"template": "Pin", "id": "p2", "name": "PinB", "position": [-1, 0]}]})");
    // The stray brace stands on the second line, which is why the error is later expected to say
    // ":2:".
    write("levels/broken.json", "{\"name\": \"x\",\n  \"children\": [ }");
    // "plain" refers to "k", a root listed after it, and two of the three roots carry a Marker.
    write("scenes/A.json", R"({"name": "A", "objects": [{"name": "keeper", "components": [{"type": "Marker"}]},
      {"name": "plain", "components": [{"type": "Marker", "buddy": {"ref": "k"}}]}, {"name": "k", "id": "k"}]})");
    write("scenes/B.json", R"({"name": "B", "objects": [{"name": "bee"}]})");
    startEngine();
  }
};

TEST_F(AssetsTest, TemplatePlacesTemplatesWithOverrides) {
  auto t = engine_->assets().loadKeyNow<Template>("Level1");
  ASSERT_TRUE(t);
  auto lvl = instantiate(*t);
  GameObject& a = lvl->child(0);
  GameObject& b = lvl->child(1);
  EXPECT_EQ(a.name(), "PinA");
  EXPECT_EQ(a.transform().localPosition(), (Vec3{1, 0, 0}));
  // The speed is layered: 1 from the member, 2 from pin.json, 5 from the placement in level1.json,
  // and the last one wins.
  EXPECT_FLOAT_EQ(a.getComponent<Marker>()->speed, 5);
  EXPECT_EQ(a.getComponent<Marker>()->note, "pin");  // untouched fields keep the template's value
  EXPECT_EQ(a.transform().find("Head")->gameObject().getComponent<Marker>()->note, "changed");
  // PinA's override must not leak into the shared template, so PinB's Head still has the note from
  // pin.json.
  EXPECT_EQ(b.transform().find("Head")->gameObject().getComponent<Marker>()->note, "head");
  EXPECT_EQ(a.getComponent<Marker>()->buddy.get(), &b.transform().find("Head")->gameObject());
  // One file serving two keys is loaded once.
  EXPECT_EQ(engine_->assets().loadKeyNow<Template>("Level1Again"), t);
}

// Turns the outcome of a load into text that can be compared after the step. The key is held by
// value in the coroutine, but out is written on resumption, so that string must outlive the task.
Task<void> awaitLoad(AssetManager& assets, std::string key, std::string* out) {
  try {
    // A failed load is thrown from this co_await, so it ends this coroutine and leaves the other
    // waiting ones alone.
    auto t = co_await assets.loadAsync<Template>(key);
    *out = "ok:" + t->root().name();
  } catch (const DataError& e) {
    *out = std::string("error:") + e.what();
  }
}

TEST_F(AssetsTest, FailedKeyEndsOnlyItsAwaiter) {
  std::string good, unknown, broken, injected;
  // The failure applies to loads asked for by this key. Level1 places Pin twice and is still
  // expected to succeed.
  engine_->assets().failKey("Pin", "injected");
  auto t1 = awaitLoad(engine_->assets(), "Level1", &good);
  auto t2 = awaitLoad(engine_->assets(), "Nope", &unknown);
  auto t3 = awaitLoad(engine_->assets(), "Broken", &broken);
  auto t4 = awaitLoad(engine_->assets(), "Pin", &injected);
  EXPECT_TRUE(good.empty());  // completes at an update step, not inside the call
  engine_->step(1.f / 60);
  EXPECT_EQ(good, "ok:Level1");
  EXPECT_NE(unknown.find("unknown asset key \"Nope\""), std::string::npos) << unknown;
  EXPECT_NE(broken.find("levels/broken.json:2:"), std::string::npos) << broken;
  EXPECT_NE(injected.find("injected"), std::string::npos);
  // Failed loads count as done too, because awaitLoad catches the error and runs to its end.
  EXPECT_TRUE(t1.done() && t2.done() && t3.done() && t4.done());
}

TEST_F(AssetsTest, DelayedKeyCompletesAfterItsFrames) {
  // A delay of 3 leaves the status at None for three steps; the fourth completes the load.
  engine_->assets().delayKey("Level1", 3);
  auto h = engine_->assets().loadAsync<Template>("Level1");
  engine_->run(3);
  EXPECT_EQ(h.status(), AsyncStatus::None);
  engine_->step(1.f / 60);
  EXPECT_EQ(h.status(), AsyncStatus::Succeeded);
}

TEST_F(AssetsTest, SceneLoadHeldAtNinetyPercentThenReleased) {
  Marker::awakened = 0;
  int loadedEvents = 0;
  engine_->scenes().sceneLoaded.subscribe([&](Scene& s, LoadSceneMode) {
    ++loadedEvents;
    EXPECT_EQ(s.name(), "A");
  });
  auto op = engine_->scenes().loadSceneAsync("A");
  op->setAllowSceneActivation(false);
  engine_->run(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // While activation is held, none of the scene's objects may be visible, even though progress
  // stands at 0.9.
  EXPECT_EQ(findRoot("keeper"), nullptr);
  op->setAllowSceneActivation(true);
  engine_->step(1.f / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(loadedEvents, 1);
  // keeper and plain each wake one Marker and k has none, which gives two.
  EXPECT_EQ(Marker::awakened, 2);
  EXPECT_EQ(engine_->scenes().activeScene().name(), "A");
  // References across roots of one scene resolve.
  EXPECT_EQ(findRoot("plain")->getComponent<Marker>()->buddy.get(), findRoot("k"));
}

TEST_F(AssetsTest, SurvivorsKeptOthersGoneOnSingleLoad) {
  auto op = engine_->scenes().loadSceneAsync("A");
  engine_->run(3);
  ASSERT_TRUE(op->isDone());
  // Refs can be asked after the load whether their object still exists, where a raw pointer to
  // plain would dangle.
  Ref<GameObject> keeper = findRoot("keeper");
  Ref<GameObject> plain = findRoot("plain");
  dontDestroyOnLoad(*keeper);
  // A destroyed subscriber of the scene-loaded event is never called.
  auto watcher = GameObject::create("watcher");
  int calls = 0;
  // The subscription belongs to watcher, so destroying watcher must end it although the handler
  // itself only touches calls.
  engine_->scenes().sceneLoaded.subscribe(*watcher, [&](Scene&, LoadSceneMode) { ++calls; });
  destroyImmediate(*watcher);
  op = engine_->scenes().loadSceneAsync("B");
  engine_->run(3);
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(plain);
  EXPECT_NE(findRoot("bee"), nullptr);
  EXPECT_EQ(calls, 0);
  // plain's Marker went with scene A, so the search can find only the survivor's.
  EXPECT_EQ(findObjectOfType<Marker>(), keeper->getComponent<Marker>());
}

TEST_F(AssetsTest, AdditiveLoadKeepsActiveSceneAndUnknownSceneFails) {
  engine_->scenes().loadSceneAsync("A");
  engine_->run(3);
  auto add = engine_->scenes().loadSceneAsync("B", LoadSceneMode::Additive);
  engine_->run(3);
  EXPECT_TRUE(add->isDone());
  EXPECT_EQ(engine_->scenes().activeScene().name(), "A");
  EXPECT_NE(findRoot("keeper"), nullptr);
  EXPECT_NE(findRoot("bee"), nullptr);
  auto un = engine_->scenes().unloadSceneAsync("B");
  engine_->run(1);
  EXPECT_TRUE(un->isDone());
  EXPECT_EQ(findRoot("bee"), nullptr);
  // An unknown name still yields an operation that finishes; the failure is read from error()
  // rather than thrown.
  auto bad = engine_->scenes().loadSceneAsync("Missing");
  engine_->run(2);
  EXPECT_TRUE(bad->isDone());
  EXPECT_FALSE(bad->error().empty());
}

}  // namespace
