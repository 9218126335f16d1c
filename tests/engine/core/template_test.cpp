/*
 * Checks how JSON becomes game objects: reading fields, remapping references on instantiate,
 * placing copies, and reporting bad data. Linker gathers many kinds of field in one component, and
 * its visit method names them for the reader. Tests make a live object with spawn, or a reusable
 * template with templateFrom followed by instantiate, and then compare members. Bad input has to
 * end in a DataError that says where the trouble is.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// The gap between 0 and 3 means a name must map to its declared value, not to its position in the
// list.
enum class Mood { Calm = 0, Angry = 3 };
}  // namespace
// JSON has to use one of these spellings; "Sleepy" is refused further down.
VG_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 3});

namespace {

// A plain struct rather than a component: its visit overrides nothing and it needs no registration
// to be an element of Linker's path.
struct Waypoint {
  Vec2 at;
  float wait = 0;
  void visit(FieldVisitor& v) {
    field(v, "at", at);
    field(v, "wait", wait);
  }
};

class Linker : public Component {
  VG_COMPONENT(Linker)
 public:
  Ref<GameObject> target;
  // Refers to a component rather than an object, so the JSON names the id given to the component
  // entry itself.
  Ref<Linker> peer;
  std::vector<Ref<GameObject>> many;
  std::vector<Waypoint> path;
  Mood mood = Mood::Calm;
  LayerMask mask;
  Color tint;
  std::string text;
  int count = 0;
  void visit(FieldVisitor& v) override {
    field(v, "target", target);
    field(v, "peer", peer);
    field(v, "many", many);
    field(v, "path", path);
    field(v, "mood", mood);
    field(v, "mask", mask);
    field(v, "tint", tint);
    field(v, "text", text);
    field(v, "count", count);
  }
};
VG_REGISTER_COMPONENT(Linker);

using TemplateTest = testing_support::EngineTest;

TEST_F(TemplateTest, FieldsLoadFromJson) {
  auto go = spawn(R"({"name": "a", "layer": "Player", "tag": "BodyPlayer", "position": [1, 2], "rotation": 30,
    "components": [{"type": "Linker", "mood": "Angry", "mask": ["Player", "Stone"], "tint": "#FF800080",
      "text": "救救我", "count": 7, "path": [{"at": [1, 2], "wait": 0.5}, {"at": [3, 4]}]}]})");
  auto* l = go->getComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(go->layer(), eng().settings().layerIndex("Player"));
  EXPECT_TRUE(go->compareTag("BodyPlayer"));
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(l->mood, Mood::Angry);
  EXPECT_TRUE(l->mask.contains(eng().settings().layerIndex("Stone")));
  // In "#FF800080" the second pair of digits is green: hex 80 is 128, hence 128 / 255.
  EXPECT_FLOAT_EQ(l->tint.g, 128 / 255.f);
  EXPECT_EQ(l->text, "救救我");
  // Stops the test here if the list is short, since the next lines index into it.
  ASSERT_EQ(l->path.size(), 2u);
  EXPECT_EQ(l->path[1].at, (Vec2{3, 4}));
  EXPECT_FLOAT_EQ(l->path[0].wait, 0.5f);
}

// Copies made from one template must each point at their own kid, not at the template's or at each
// other's.
TEST_F(TemplateTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  auto outside = GameObject::create("outside");
  auto t = templateFrom(R"({"name": "root", "id": "root",
    "components": [{"type": "Linker", "id": "first", "target": {"ref": "kid"}, "peer": {"ref": "second"},
                    "many": [{"ref": "root"}, {"ref": "kid"}]}],
    "children": [{"name": "kid", "id": "kid", "components": [{"type": "Linker", "id": "second"}]}]})");
  auto a = instantiate(*t);
  auto b = instantiate(*t);
  auto* la = a->getComponent<Linker>();
  auto* lb = b->getComponent<Linker>();
  EXPECT_EQ(la->target.get(), &a->child(0));
  EXPECT_EQ(lb->target.get(), &b->child(0));
  // "second" is the id of the Linker on the kid, so peer crosses from the root to a component one
  // level down.
  EXPECT_EQ(la->peer.get(), a->child(0).getComponent<Linker>());
  EXPECT_EQ(la->many[0].get(), a.get());

  // A live copy: a reference to an object outside the copied tree keeps pointing there.
  la->many.push_back(outside);
  // This copies a live object instead of a template. many now holds root, kid and outside: entry 0
  // moves to the new root, while entry 2 stays as it was.
  auto c = instantiate(*a);
  auto* lc = c->getComponent<Linker>();
  EXPECT_EQ(lc->target.get(), &c->child(0));
  EXPECT_EQ(lc->many[2].get(), outside.get());
  EXPECT_EQ(lc->many[0].get(), c.get());
}

// The placement in the data is local. Under a parent at (10, 0), a local (1, 1) ends up at world
// (11, 1), and the child's own mirrored scale does not affect that.
TEST_F(TemplateTest, InstantiateKeepsLocalPlacementUnderParent) {
  auto parent = GameObject::create("p");
  parent->transform().setPosition({10, 0});
  auto t = templateFrom(R"({"name": "x", "position": [1, 1], "scale": [-1, 1]})");
  auto c = instantiate(*t, &parent->transform());
  EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 1, 0}));
  EXPECT_EQ(c->transform().position(), (Vec3{11, 1, 0}));
  // Passing a position and an angle replaces the template's placement, so the result is (5, 5) and
  // not (1, 1).
  auto d = instantiate(*t, Vec3{5, 5}, 45, nullptr);
  EXPECT_EQ(d->transform().position(), (Vec3{5, 5, 0}));
  EXPECT_FLOAT_EQ(d->transform().rotation(), 45);
}

// 100 levels of children: inside the reader's nesting limit, past the builder's.
const std::string kDeepChildren = [] {
  // Each pass opens an object and an array, "{}" is the innermost child, and the second loop
  // closes them in reverse order.
  std::string s;
  for (int i = 0; i < 100; ++i) s += R"({"children": [)";
  s += "{}";
  for (int i = 0; i < 100; ++i) s += "]}";
  return s;
}();

struct BadCase {
  const char* json;
  const char* fragment;  // expected in the error text
};

TEST_F(TemplateTest, BadDataNamesFileAndPosition) {
  // 1e39 is beyond the largest float, about 3.4e38. The last row's pointer stays valid because
  // kDeepChildren lives as long as the program.
  const BadCase cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "field components[0].type: unknown component type \"Nope\""},
      {R"({"children": [{"components": [{"type": "Linker", "count": "x"}]}]})", "object \"GameObject\", field Linker.count"},
      {R"({"components": [{"type": "Linker", "target": {"ref": "ghost"}}]})", "no object with id \"ghost\""},
      {R"({"components": [{"type": "Linker", "mood": "Sleepy"}]})", "unknown value \"Sleepy\""},
      {R"({"layer": "NoSuchLayer"})", "unknown layer"},
      {R"({"template": "NoSuchKey"})", "object \"NoSuchKey\", field template: unknown template \"NoSuchKey\""},
      {R"({"position": [0, 1e39]})", "field position[1]: number 1e+39 is out of range"},
      {R"({"rotation": -1e39})", "field rotation: number -1e+39 is out of range"},
      // Building recursed once per level, so deep children took the stack.
      {kDeepChildren.c_str(), "children nested deeper than 64 levels"},
  };
  // An accepted row is recorded as a failure without leaving the loop, so the remaining rows still
  // run. Each error must name both the source, inline.json, and the row's fragment.
  for (const auto& c : cases) {
    try {
      templateFrom(c.json);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const DataError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("inline.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.fragment), std::string::npos) << msg;
    }
  }
}

}  // namespace
