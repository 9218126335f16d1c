/*
 * Turns JSON nodes into object trees and copies such trees, in both cases by letting components
 * visit their own fields with a FieldVisitor. Building runs from build() through applyNode() and
 * applyComponent() and recurses for children. References are only queued on the way, because an id
 * may appear later in the file, and resolveReferences() settles them after the last build. Copying
 * first clones the objects and notes which copy stands for which source, then moves the field
 * values across on a tape. place() attaches such a copy before bringing it to life.
 */
#include "engine/core/template.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <variant>

#include "engine/core/assets.h"
#include "engine/core/data_json.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/template_io.h"

namespace engine {


Template::Template(std::unique_ptr<GameObject> root, std::string key) : root_(std::move(root)), key_(std::move(key)) {}
Template::~Template() = default;

// ---------------------------------------------------------------------------------------------
// Data -> fields

class JsonFieldReader final : public FieldVisitor {
 public:
  // The bottom frame is the component's own node; beginList() and beginRecord() push nested nodes
  // above it, and their end calls must pop them in step.
  JsonFieldReader(TemplateBuilder& b, const DataNode& root) : b_(b) { stack_.push_back({root, 0}); }
  bool reading() const override { return false; }

  template <class T, class Fn>
  void read(std::string_view name, T& v, Fn&& parse) {
    // A missing field leaves v as it was. A new component thus keeps its default, and a template
    // instance keeps the template's value unless the entry overrides it.
    DataNode j = find(name);
    if (j.exists()) v = parse(j);
  }

  void value(std::string_view n, bool& v) override { read(n, v, [](const DataNode& j) { return j.asBool(); }); }
  void value(std::string_view n, std::int32_t& v) override { read(n, v, [](const DataNode& j) { return j.asInt(); }); }
  void value(std::string_view n, std::int64_t& v) override { read(n, v, [](const DataNode& j) { return j.asInt64(); }); }
  void value(std::string_view n, float& v) override { read(n, v, [](const DataNode& j) { return j.asFloat(); }); }
  void value(std::string_view n, double& v) override { read(n, v, [](const DataNode& j) { return j.asDouble(); }); }
  void value(std::string_view n, std::string& v) override { read(n, v, [](const DataNode& j) { return j.asString(); }); }
  void value(std::string_view n, Vec2& v) override {
    // The current value is widened to three components for asVec3(), and z is dropped from the
    // result.
    read(n, v, [&](const DataNode& j) { return j.asVec3(Vec3(v)).xy(); });
  }
  void value(std::string_view n, Vec3& v) override { read(n, v, [&](const DataNode& j) { return j.asVec3(v); }); }
  void value(std::string_view n, Vec4& v) override {
    read(n, v, [](const DataNode& j) {
      if (!j.isArray() || j.size() != 4) j.fail("expected [x, y, z, w], got " + j.shortText());
      return Vec4{j[std::size_t{0}].asFloat(), j[1].asFloat(), j[2].asFloat(), j[3].asFloat()};
    });
  }
  void value(std::string_view n, Color& v) override { read(n, v, [](const DataNode& j) { return j.asColor(); }); }
  void value(std::string_view n, Rect& v) override {
    read(n, v, [](const DataNode& j) {
      if (!j.isArray() || j.size() != 4) j.fail("expected [x, y, width, height], got " + j.shortText());
      return Rect{j[std::size_t{0}].asFloat(), j[1].asFloat(), j[2].asFloat(), j[3].asFloat()};
    });
  }
  void value(std::string_view n, LayerMask& v) override {
    read(n, v, [&](const DataNode& j) {
      // Only the low 32 bits are kept, so -1 becomes 0xFFFFFFFF and selects all layers.
      if (j.isNumber()) return LayerMask{static_cast<std::uint32_t>(j.asInt64() & 0xFFFFFFFF)};
      // This is the one string accepted; a single layer name outside a list fails at the array
      // check below.
      if (j.isString() && j.asString() == "Everything") return LayerMask{0xFFFFFFFFu};
      if (!j.isArray()) j.fail("expected a list of layer names, got " + j.shortText());
      LayerMask m;
      for (const DataNode& e : j.elements()) {
        int l = b_.engine_.settings().layerIndex(e.asString());
        // Must fail before the shift, which is undefined for a negative count.
        if (l < 0) e.fail("unknown layer " + e.shortText());
        // Layer 3 adds the bit with value 8. Bits are combined with OR, so naming a layer twice
        // changes nothing.
        m.bits |= 1u << l;
      }
      return m;
    });
  }
  void value(std::string_view n, AssetKey& v) override {
    read(n, v, [&](const DataNode& j) {
      // Null clears the key but keeps the kind, which belongs to the field and not to the data.
      if (j.isNull()) return AssetKey{{}, v.kind};
      AssetKey k{j.asString(), v.kind};
      // Template keys are checked while the file is read, so an unknown one is reported at its
      // place in the data. Keys of other kinds are stored without this check.
      if (k.kind == AssetKind::Template && !k.empty()) b_.checkTemplateKey(j, k.key);
      return k;
    });
  }
  void enumeration(std::string_view n, int& v, std::span<const EnumEntry> names) override {
    read(n, v, [&](const DataNode& j) { return j.asEnum(names); });
  }
  // Null is applied at once, while an id is only queued, since its target may not have been built
  // yet. A missing field leaves the slot alone, which is not the same as null.
  void reference(std::string_view n, RefSlot& slot) override {
    DataNode j = find(n);
    if (!j.exists()) return;
    if (j.isNull()) {
      slot.set(nullptr);
      return;
    }
    std::string id;
    if (j.isString())
      id = j.asString();
    else if (j.isObject() && j["ref"].isString())
      id = j["ref"].asString();
    else
      j.fail("expected {\"ref\": \"id\"}, got " + j.shortText());
    // The pending entry outlives this call, so it keeps a clone of the slot; resolveReferences()
    // writes the target through that clone. The raw pointer is taken before ownership moves into
    // the entry.
    auto owned = slot.clone();
    RefSlot* raw = owned.get();
    b_.refs_.push_back({raw, std::move(owned), id, j});
  }
  // Returning false for a missing field leaves count untouched and pushes no frame, so endList()
  // must be called only after true.
  bool beginList(std::string_view n, std::size_t& count) override {
    DataNode j = find(n);
    if (!j.exists()) return false;
    j.requireArray();
    count = j.size();
    stack_.push_back({j, 0});
    return true;
  }
  void endList() override { stack_.pop_back(); }
  // Inside a list, find() hands out the next element here, so each record of the list gets a frame
  // of its own and its fields are then looked up by name.
  bool beginRecord(std::string_view n) override {
    DataNode j = find(n);
    if (!j.exists()) return false;
    j.requireObject();
    stack_.push_back({j, 0});
    return true;
  }
  void endRecord() override { stack_.pop_back(); }

  std::vector<std::string_view> seen;  // top-level names asked for (unknown fields)

 private:
  struct Frame {
    DataNode node;
    std::size_t next;  // next list element
  };
  DataNode find(std::string_view name) {
    Frame& f = stack_.back();
    // List elements have no names: the name is ignored and each call consumes one element. For [5,
    // 7] the first call gives 5 and the second 7.
    if (f.node.isArray()) return f.node[f.next++];
    // Only names asked for on the component's own node are noted, since applyComponent() compares
    // them with that node's keys. Nested names would wrongly count as known there.
    if (stack_.size() == 1) seen.push_back(name);
    return f.node[name];
  }

  TemplateBuilder& b_;
  std::vector<Frame> stack_;
};

// ---------------------------------------------------------------------------------------------
// Copying fields through a tape: the source is visited reading, the copy writing, in the same order.

namespace {

using TapeValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, Vec2, Vec3, Vec4, Color,
                               Rect, LayerMask, AssetKey, Object*, std::size_t, std::monostate>;

// Writes the visited values to the tape in visiting order, without names. Each value is stored
// under its exact type, because TapePlayer asks for that same type when it reads the entry back.
class TapeRecorder final : public FieldVisitor {
 public:
  explicit TapeRecorder(std::vector<TapeValue>& tape) : tape_(tape) {}
  bool reading() const override { return true; }
  void value(std::string_view, bool& v) override { tape_.emplace_back(v); }
  void value(std::string_view, std::int32_t& v) override { tape_.emplace_back(v); }
  void value(std::string_view, std::int64_t& v) override { tape_.emplace_back(v); }
  void value(std::string_view, float& v) override { tape_.emplace_back(v); }
  void value(std::string_view, double& v) override { tape_.emplace_back(v); }
  void value(std::string_view, std::string& v) override { tape_.emplace_back(v); }
  void value(std::string_view, Vec2& v) override { tape_.emplace_back(v); }
  void value(std::string_view, Vec3& v) override { tape_.emplace_back(v); }
  void value(std::string_view, Vec4& v) override { tape_.emplace_back(v); }
  void value(std::string_view, Color& v) override { tape_.emplace_back(v); }
  void value(std::string_view, Rect& v) override { tape_.emplace_back(v); }
  void value(std::string_view, LayerMask& v) override { tape_.emplace_back(v); }
  void value(std::string_view, AssetKey& v) override { tape_.emplace_back(v); }
  // Stored as a 32-bit integer, the type the player's enumeration() takes back.
  void enumeration(std::string_view, int& v, std::span<const EnumEntry>) override { tape_.emplace_back(std::int32_t{v}); }
  // The source's own target is recorded as it is; translating it to the copy is left to the
  // player, which has the map.
  void reference(std::string_view, RefSlot& slot) override { tape_.emplace_back(slot.get()); }
  bool beginList(std::string_view, std::size_t& count) override {
    // The length goes on the tape ahead of the elements, so the player can give it to the copy
    // before the elements are visited.
    tape_.emplace_back(count);
    return true;
  }
  void endList() override {}
  // Records leave no mark on the tape. Both visitors return true here, so both visits go through
  // the same inner fields.
  bool beginRecord(std::string_view) override { return true; }
  void endRecord() override {}

 private:
  std::vector<TapeValue>& tape_;
};

// Reads the tape by position alone, so a component's visit() must ask for the same fields in the
// same order on source and copy. A visit that branches on state has to branch on values already
// transferred.
class TapePlayer final : public FieldVisitor {
 public:
  TapePlayer(const std::vector<TapeValue>& tape, const std::unordered_map<const Object*, Object*>& remap)
      : tape_(tape), remap_(remap) {}
  bool reading() const override { return false; }
  template <class T>
  void take(T& v) {
    // A visit that goes out of step throws instead of filling in a wrong value: get() throws on
    // another type, at() when the tape has run out.
    v = std::get<T>(tape_.at(pos_++));
  }
  void value(std::string_view, bool& v) override { take(v); }
  void value(std::string_view, std::int32_t& v) override { take(v); }
  void value(std::string_view, std::int64_t& v) override { take(v); }
  void value(std::string_view, float& v) override { take(v); }
  void value(std::string_view, double& v) override { take(v); }
  void value(std::string_view, std::string& v) override { take(v); }
  void value(std::string_view, Vec2& v) override { take(v); }
  void value(std::string_view, Vec3& v) override { take(v); }
  void value(std::string_view, Vec4& v) override { take(v); }
  void value(std::string_view, Color& v) override { take(v); }
  void value(std::string_view, Rect& v) override { take(v); }
  void value(std::string_view, LayerMask& v) override { take(v); }
  void value(std::string_view, AssetKey& v) override { take(v); }
  void enumeration(std::string_view, int& v, std::span<const EnumEntry>) override {
    std::int32_t t;
    take(t);
    v = t;
  }
  void reference(std::string_view, RefSlot& slot) override {
    Object* target = nullptr;
    take(target);
    // A target inside the copied trees is swapped for its copy. One that is not in the map is
    // kept, and null stays null because it is never a key.
    auto it = remap_.find(target);
    slot.set(it != remap_.end() ? it->second : target);
  }
  bool beginList(std::string_view, std::size_t& count) override {
    take(count);
    return true;
  }
  void endList() override {}
  bool beginRecord(std::string_view) override { return true; }
  void endRecord() override {}

 private:
  const std::vector<TapeValue>& tape_;
  const std::unordered_map<const Object*, Object*>& remap_;
  std::size_t pos_ = 0;
};

}  // namespace

// Instantiator needs GameObject internals; it is a friend.
std::unique_ptr<GameObject> Instantiator::copy(const GameObject& src) { return std::move(copyMany({&src}).front()); }

// Works in two passes: all trees are cloned before any field is transferred. A component in the
// first tree can then refer to an object in the second, or to one further down its own tree, and
// still find it in remap. The pointers in srcs must not be null.
std::vector<std::unique_ptr<GameObject>> Instantiator::copyMany(const std::vector<const GameObject*>& srcs) {
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::function<std::unique_ptr<GameObject>(const GameObject&)> clone = [&](const GameObject& s) {
    // Name, tag, layer, active flag and local placement are copied by hand, because only
    // components are visited for their fields.
    auto d = GameObject::makeDetached(s.name_);
    d->tag_ = s.tag_;
    d->layer_ = s.layer_;
    d->activeSelf_ = s.activeSelf_;
    d->transform_.localPosition_ = s.transform_.localPosition_;
    d->transform_.localRotation_ = s.transform_.localRotation_;
    d->transform_.localScale_ = s.transform_.localScale_;
    remap[&s] = d.get();
    for (auto& c : s.components_) {
      if (!c->alive()) continue;
      // The copy starts as a fresh component of the same registered type. Apart from enabled_, it
      // gets only what visit() exposes; other members keep their initial values.
      auto made = ComponentRegistry::global().create(c->typeName());
      if (!made) {
        log::warn("instantiate: component of {} has no registered type; not copied", s.name_);
        // One component that can't be created costs only itself; the rest of the object is still
        // copied.
        continue;
      }
      made->owner_ = d.get();
      made->enabled_ = c->enabled_;
      remap[c.get()] = made.get();
      pairs.emplace_back(c.get(), made.get());
      d->components_.push_back(std::move(made));
    }
    for (auto& ch : s.children_) {
      if (!ch->alive()) continue;
      auto cd = clone(*ch);
      // The parent link is set directly, so children_ and parent_ must be kept in agreement here.
      cd->parent_ = d.get();
      d->children_.push_back(std::move(cd));
    }
    return d;
  };
  std::vector<std::unique_ptr<GameObject>> roots;
  // Roots come out in the order of srcs and have no parent; copy() relies on there being one
  // result per source.
  for (auto* src : srcs) roots.push_back(clone(*src));
  std::vector<TapeValue> tape;
  for (auto& [s, d] : pairs) {
    // The tape is reused, but has to be empty for each component because each new player starts
    // reading at position 0.
    tape.clear();
    TapeRecorder rec(tape);
    // visit() takes the fields by mutable reference even for reading; the recorder only copies
    // them, so the source is not changed by it.
    const_cast<Component*>(s)->visit(rec);
    TapePlayer play(tape, remap);
    d->visit(play);
  }
  return roots;
}

std::unique_ptr<GameObject> Instantiator::copyAsTemplate(const GameObject& src) {
  auto c = copy(src);
  c->setSceneRecursive(nullptr, true);
  return c;
}

// The order matters: copy, attach, set the placement, then bring to life, so that startup code
// finds the object in its scene and at its final position. A null pos or rot keeps the value
// copied from the source.
Ref<GameObject> Instantiator::place(const GameObject& src, Transform* parent, const Vec3* pos, const float* rot) {
  Engine& e = Engine::current();
  // The copy is complete before it is attached, so an object can be placed under itself or its own
  // child without the copy including itself.
  auto c = copy(src);
  // Ownership moves to the parent or the scene below, but the object's address stays the same, so
  // this pointer remains usable.
  GameObject* raw = c.get();
  if (parent) {
    parent->gameObject().attachChild(std::move(c));
  } else {
    Scene& s = e.scenes().activeScene();
    // With no parent to take the object in, the scene is set here for the whole tree, with the
    // flag false where copyAsTemplate() passes true.
    raw->setSceneRecursive(&s, false);
    s.roots_.push_back(std::move(c));
  }
  if (pos) raw->transform().setPosition(*pos);
  if (rot) raw->transform().setRotation(*rot);
  // An object that is not live after attaching is left without being started here.
  if (raw->live()) GameObject::bringToLife(*raw);
  return Ref<GameObject>(raw);
}

namespace {
Ref<GameObject> placeCopy(const GameObject& src, Transform* parent, const Vec3* pos, const float* rot) {
  return Instantiator::place(src, parent, pos, rot);
}
}  // namespace

Ref<GameObject> instantiate(const GameObject& source, Transform* parent) { return placeCopy(source, parent, nullptr, nullptr); }
Ref<GameObject> instantiate(const GameObject& source, Vec3 position, float rotation, Transform* parent) {
  // The addresses are those of this function's own parameters, which last until the call returns.
  return placeCopy(source, parent, &position, &rotation);
}
Ref<GameObject> instantiate(const Template& t, Transform* parent) { return placeCopy(t.root(), parent, nullptr, nullptr); }
Ref<GameObject> instantiate(const Template& t, Vec3 position, float rotation, Transform* parent) {
  return placeCopy(t.root(), parent, &position, &rotation);
}

// ---------------------------------------------------------------------------------------------
// Building templates from data

std::unique_ptr<GameObject> TemplateBuilder::build(const nlohmann::json& node) {
  return build(DataAccess::wrap(node, file_));
}

void TemplateBuilder::checkTemplateKey(const DataNode& at, const std::string& key) const {
  auto& assets = engine_.assets();
  if (assets.hasKey(key)) return;
  // Kept in a local because names holds views into these strings.
  auto keys = assets.keys();
  std::vector<std::string_view> names(keys.begin(), keys.end());
  std::string near = nearestName(key, names);
  at.fail("unknown template \"" + key + "\"" + (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
}

std::unique_ptr<GameObject> TemplateBuilder::build(const DataNode& given) {
  given.requireObject();
  std::unique_ptr<GameObject> obj;
  bool isInstance = given.has("template");
  if (isInstance) {
    // The object does not exist yet, so faults in the template key are reported under the node's
    // name, or else under the key itself, or with an empty name if neither is a string.
    DataNode tj = given.named(given["name"].isString()   ? given["name"].asString()
                              : given["template"].isString() ? given["template"].asString()
                                                             : std::string())["template"];
    std::string key = tj.asString();
    if (!engine_.assets().hasKey(key)) checkTemplateKey(tj, key);
    std::string err;
    auto t = engine_.assets().loadKeyNow<Template>(key, &err);
    // The load error is reported at the node that asked for the template, with the key in front,
    // so the message leads to the place of use.
    if (!t) tj.fail("template \"" + key + "\": " + err);
    // The loaded template can serve other instances, so the node's changes go to a copy.
    obj = Instantiator::copyAsTemplate(t->root());
  } else {
    obj = GameObject::makeDetached(given.has("name") ? given["name"].asString() : std::string("GameObject"));
    obj->setSceneRecursive(nullptr, true);
  }
  // Faults below this node name it after the object it makes.
  DataNode node = given.named(given.has("name") ? given["name"].asString() : obj->name_);
  // For an instance, whatever the node leaves out keeps the template's value.
  applyNode(*obj, node, isInstance);
  return obj;
}

// Serves new objects, template instances and override entries alike: only keys present in the node
// are written. isInstance tells whether an overrides block is allowed here.
void TemplateBuilder::applyNode(GameObject& obj, const DataNode& node, bool isInstance) {
  // Checked before anything is applied, so a misspelt key is an error and not silently ignored.
  node.allowOnly({"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "template", "components",
                  "children", "overrides"});
  if (node.has("name")) obj.name_ = node["name"].asString();
  if (node.has("tag")) {
    DataNode t = node["tag"];
    obj.tag_ = t.asString();
    const auto& tags = engine_.settings().tags;
    if (std::find(tags.begin(), tags.end(), obj.tag_) == tags.end()) {
      std::vector<std::string_view> names(tags.begin(), tags.end());
      std::string near = nearestName(obj.tag_, names);
      t.fail("unknown tag " + t.shortText() + (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    }
  }
  if (node.has("layer")) {
    DataNode l = node["layer"];
    // A number must lie in 0 to 31, which matches the 32 bits of a LayerMask; any other value is
    // looked up as a layer name.
    int layer = l.isNumber() ? l.asInt(0, 31) : engine_.settings().layerIndex(l.asString());
    if (layer < 0) l.fail("unknown layer " + l.shortText());
    obj.layer_ = layer;
  }
  if (node.has("active")) obj.activeSelf_ = node["active"].asBool();
  if (node.has("position")) obj.transform_.localPosition_ = node["position"].asVec3();
  if (node.has("rotation")) obj.transform_.localRotation_ = node["rotation"].asFloat();
  if (node.has("scale")) obj.transform_.localScale_ = node["scale"].asVec3({1, 1, 1});
  if (node.has("id")) {
    DataNode idn = node["id"];
    auto id = idn.asString();
    // Objects and components share one id map for the whole builder, so an id used by a component
    // can't be used again by an object. emplace() leaves the first entry in place.
    if (!ids_.emplace(id, &obj).second) idn.fail("duplicate id \"" + id + "\"");
  }
  if (node.has("components")) {
    DataNode list = node["components"];
    list.requireArray();
    // Lives for this one list, so that each entry is matched with a different component.
    std::vector<Component*> claimed;
    for (const DataNode& c : list.elements()) applyComponent(obj, c, claimed);
  }
  // Handled before children, so the paths are looked up in the tree that came from the template,
  // without the children this node adds.
  if (node.has("overrides")) {
    DataNode ov = node["overrides"];
    if (!isInstance) ov.fail("only applies to a template instance");
    ov.requireObject();
    for (auto& [childPath, childNode] : ov.members()) {
      Transform* t = obj.transform().find(childPath);
      if (!t) childNode.fail("no child \"" + childPath + "\"");
      // Passing true lets an override entry carry overrides of its own, with paths relative to
      // that child.
      applyNode(t->gameObject(), childNode.named(obj.name_ + "/" + childPath), true);
    }
  }
  if (node.has("children")) {
    DataNode list = node["children"];
    list.requireArray();
    // Building recurses per level of children; a bound keeps a hostile file from taking the stack.
    if (depth_ >= kMaxChildDepth && list.size() > 0)
      list.fail("children nested deeper than " + std::to_string(kMaxChildDepth) + " levels");
    // Counts the level down in a destructor, so depth_ is also restored when building a child
    // throws.
    struct Deeper {
      int& d;
      explicit Deeper(int& depth) : d(++depth) {}
      ~Deeper() { --d; }
    } deeper(depth_);
    for (const DataNode& c : list.elements()) {
      auto child = build(c);
      child->parent_ = &obj;
      obj.children_.push_back(std::move(child));
    }
  }
}

void TemplateBuilder::applyComponent(GameObject& obj, const DataNode& entry, std::vector<Component*>& claimed) {
  entry.requireObject();
  std::string type = entry.require("type").asString();
  DataNode cj = entry.asField(type);
  // On a template instance, an entry of a type the object already has overrides that component.
  Component* target = nullptr;
  // Takes the first component of the type that no earlier entry has claimed. If the template has
  // two of a type, the first entry changes the first, the second entry the second, and a third
  // entry adds a new one.
  for (auto& c : obj.components_)
    if (c->typeName() == type && std::find(claimed.begin(), claimed.end(), c.get()) == claimed.end()) {
      target = c.get();
      break;
    }
  if (!target) {
    auto made = ComponentRegistry::global().create(type);
    if (!made) {
      auto types = ComponentRegistry::global().names();
      std::vector<std::string_view> names(types.begin(), types.end());
      std::string near = nearestName(type, names);
      entry["type"].fail("unknown component type \"" + type + "\"" +
                         (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    }
    made->owner_ = &obj;
    target = made.get();
    obj.components_.push_back(std::move(made));
  }
  // New components are claimed as well; otherwise a second entry of the same type would overwrite
  // the first instead of adding another.
  claimed.push_back(target);
  if (cj.has("enabled")) target->enabled_ = cj["enabled"].asBool();
  if (cj.has("id")) {
    DataNode idn = cj["id"];
    auto id = idn.asString();
    if (!ids_.emplace(id, target).second) idn.fail("duplicate id \"" + id + "\"");
  }
  JsonFieldReader reader(*this, cj);
  target->visit(reader);
  // The component's visit has just shown which fields it asks for, so unknown ones can be rejected
  // only now. The three keys added below are handled outside the visit.
  std::vector<std::string_view> known = reader.seen;
  for (std::string_view k : {"type", "id", "enabled"}) known.push_back(k);
  cj.allowOnly(known);
  // Remembered with its data node because the load check has to wait until references are filled
  // in.
  authored_.push_back({target, cj});
}

// References come first and load checks second, so a check can look at the objects its component
// refers to. The first failure ends the run.
void TemplateBuilder::resolveReferences() {
  for (auto& r : refs_) {
    // "id" or "id/Child/Path" (a path below an object with an id, e.g. inside a template instance).
    std::string head = r.id, rest;
    // Only the first slash splits: "door/Hinge/Pin" gives the id "door" and the path "Hinge/Pin".
    if (auto slash = r.id.find('/'); slash != std::string::npos) {
      head = r.id.substr(0, slash);
      rest = r.id.substr(slash + 1);
    }
    auto it = ids_.find(head);
    if (it == ids_.end()) r.at.fail("no object with id \"" + head + "\"");
    Object* target = it->second;
    if (!rest.empty()) {
      // Only an object has children, so a path below a component's id fails in the same way as a
      // path that isn't found.
      auto* go = dynamic_cast<GameObject*>(target);
      Transform* t = go ? go->transform().find(rest) : nullptr;
      if (!t) r.at.fail("no child \"" + rest + "\" below \"" + head + "\"");
      // A path leads to an object, never to one of its components; those need an id of their own.
      target = &t->gameObject();
    }
    // set() returning false is taken as a target of the wrong type and reported where the
    // reference was written.
    if (!r.slot->set(target)) r.at.fail("\"" + r.id + "\" is not of the referenced type");
  }
  refs_.clear();
  auto authored = std::move(authored_);
  authored_.clear();
  for (auto& a : authored) {
    auto p = a.component->checkLoaded();
    // A problem tied to a field is reported at that field's node, any other at the component's
    // entry.
    if (!p.problem.empty()) (p.field.empty() ? a.at : a.at[p.field]).fail(p.problem);
  }
}

}  // namespace engine
