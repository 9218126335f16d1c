#include "engine/core/template.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <variant>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/template_io.h"

namespace engine {

using nlohmann::json;

Template::Template(std::unique_ptr<GameObject> root, std::string key) : root_(std::move(root)), key_(std::move(key)) {}
Template::~Template() = default;

// ---------------------------------------------------------------------------------------------
// JSON -> fields

namespace {

float num(const json& j, const std::string& what) {
  if (!j.is_number()) throw DataError(what + ": expected a number");
  return j.get<float>();
}

Vec3 readVec(const json& j, const std::string& what, Vec3 def = {}) {
  if (j.is_array()) {
    if (j.size() < 2 || j.size() > 3) throw DataError(what + ": expected [x, y] or [x, y, z]");
    return {num(j[0], what), num(j[1], what), j.size() == 3 ? num(j[2], what) : def.z};
  }
  if (j.is_object()) return {j.contains("x") ? num(j["x"], what) : def.x, j.contains("y") ? num(j["y"], what) : def.y,
                             j.contains("z") ? num(j["z"], what) : def.z};
  throw DataError(what + ": expected a vector");
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color readColor(const json& j, const std::string& what) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) throw DataError(what + ": expected #RRGGBB or #RRGGBBAA");
    int v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
      int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) throw DataError(what + ": bad hex colour");
      v[i] = hi * 16 + lo;
    }
    return Color::from8(v[0], v[1], v[2], v[3]);
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4))
    return {num(j[0], what), num(j[1], what), num(j[2], what), j.size() == 4 ? num(j[3], what) : 1.f};
  throw DataError(what + ": expected a colour");
}

class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(TemplateBuilder& b, const json& root, std::string path) : b_(b), path_(std::move(path)) {
    stack_.push_back({&root, 0});
  }
  bool reading() const override { return false; }

  template <class T, class Fn>
  void read(std::string_view name, T& v, Fn&& parse) {
    const json* j = find(name);
    if (!j) return;
    try {
      v = parse(*j, where(name));
    } catch (const DataError& e) {
      b_.fail(path_, e.what());
    } catch (const json::exception& e) {
      b_.fail(path_, where(name) + ": " + e.what());
    }
  }

  void value(std::string_view n, bool& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (j.is_boolean()) return j.get<bool>();
      if (j.is_number()) return j.get<double>() != 0;
      throw DataError(w + ": expected true or false");
    });
  }
  void value(std::string_view n, std::int32_t& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (!j.is_number()) throw DataError(w + ": expected a number");
      return j.get<std::int32_t>();
    });
  }
  void value(std::string_view n, std::int64_t& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (!j.is_number()) throw DataError(w + ": expected a number");
      return j.get<std::int64_t>();
    });
  }
  void value(std::string_view n, float& v) override { read(n, v, [](const json& j, const std::string& w) { return num(j, w); }); }
  void value(std::string_view n, double& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (!j.is_number()) throw DataError(w + ": expected a number");
      return j.get<double>();
    });
  }
  void value(std::string_view n, std::string& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (!j.is_string()) throw DataError(w + ": expected text");
      return j.get<std::string>();
    });
  }
  void value(std::string_view n, Vec2& v) override {
    read(n, v, [&](const json& j, const std::string& w) { return readVec(j, w, Vec3(v)).xy(); });
  }
  void value(std::string_view n, Vec3& v) override {
    read(n, v, [&](const json& j, const std::string& w) { return readVec(j, w, v); });
  }
  void value(std::string_view n, Vec4& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (!j.is_array() || j.size() != 4) throw DataError(w + ": expected [x, y, z, w]");
      return Vec4{num(j[0], w), num(j[1], w), num(j[2], w), num(j[3], w)};
    });
  }
  void value(std::string_view n, Color& v) override { read(n, v, readColor); }
  void value(std::string_view n, Rect& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (!j.is_array() || j.size() != 4) throw DataError(w + ": expected [x, y, width, height]");
      return Rect{num(j[0], w), num(j[1], w), num(j[2], w), num(j[3], w)};
    });
  }
  void value(std::string_view n, LayerMask& v) override {
    read(n, v, [&](const json& j, const std::string& w) {
      if (j.is_number_integer()) return LayerMask{j.get<std::uint32_t>()};
      if (j.is_string() && j.get<std::string>() == "Everything") return LayerMask{0xFFFFFFFFu};
      if (!j.is_array()) throw DataError(w + ": expected a list of layer names");
      LayerMask m;
      for (auto& e : j) {
        if (!e.is_string()) throw DataError(w + ": expected layer names");
        int l = b_.engine_.settings().layerIndex(e.get<std::string>());
        if (l < 0) throw DataError(w + ": unknown layer \"" + e.get<std::string>() + "\"");
        m.bits |= 1u << l;
      }
      return m;
    });
  }
  void value(std::string_view n, AssetKey& v) override {
    read(n, v, [](const json& j, const std::string& w) {
      if (j.is_null()) return AssetKey{};
      if (!j.is_string()) throw DataError(w + ": expected an asset key");
      return AssetKey{j.get<std::string>()};
    });
  }
  void enumeration(std::string_view n, int& v, std::span<const EnumEntry> names) override {
    read(n, v, [&](const json& j, const std::string& w) {
      if (j.is_number_integer()) return j.get<int>();
      if (j.is_string()) {
        for (auto& e : names)
          if (e.name == j.get<std::string>()) return e.value;
        throw DataError(w + ": unknown value \"" + j.get<std::string>() + "\"");
      }
      throw DataError(w + ": expected a name");
    });
  }
  void reference(std::string_view n, RefSlot& slot) override {
    const json* j = find(n);
    if (!j) return;
    if (j->is_null()) {
      slot.set(nullptr);
      return;
    }
    std::string id;
    if (j->is_string())
      id = j->get<std::string>();
    else if (j->is_object() && j->contains("ref") && (*j)["ref"].is_string())
      id = (*j)["ref"].get<std::string>();
    else
      b_.fail(path_, where(n) + ": expected {\"ref\": \"id\"}");
    auto owned = slot.clone();
    RefSlot* raw = owned.get();
    b_.refs_.push_back({raw, std::move(owned), id, path_ + "/" + where(n)});
  }
  bool beginList(std::string_view n, std::size_t& count) override {
    const json* j = find(n);
    if (!j) return false;
    if (!j->is_array()) b_.fail(path_, where(n) + ": expected a list");
    count = j->size();
    stack_.push_back({j, 0});
    return true;
  }
  void endList() override { stack_.pop_back(); }
  bool beginRecord(std::string_view n) override {
    const json* j = find(n);
    if (!j) return false;
    if (!j->is_object()) b_.fail(path_, where(n) + ": expected a record");
    stack_.push_back({j, 0});
    return true;
  }
  void endRecord() override { stack_.pop_back(); }

  std::vector<std::string> seen;  // top-level names asked for (unknown-field warnings)

 private:
  struct Frame {
    const json* node;
    std::size_t next;  // next list element
  };
  const json* find(std::string_view name) {
    Frame& f = stack_.back();
    if (f.node->is_array()) {
      if (f.next >= f.node->size()) return nullptr;
      return &(*f.node)[f.next++];
    }
    if (stack_.size() == 1) seen.emplace_back(name);
    auto it = f.node->find(std::string(name));
    return it == f.node->end() ? nullptr : &*it;
  }
  std::string where(std::string_view name) const { return name.empty() ? std::string("element") : std::string(name); }

  TemplateBuilder& b_;
  std::string path_;
  std::vector<Frame> stack_;
};

// ---------------------------------------------------------------------------------------------
// Copying fields through a tape: the source is visited reading, the copy writing, in the same order.

namespace {

using TapeValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, Vec2, Vec3, Vec4, Color,
                               Rect, LayerMask, AssetKey, Object*, std::size_t, std::monostate>;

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
  void enumeration(std::string_view, int& v, std::span<const EnumEntry>) override { tape_.emplace_back(std::int32_t{v}); }
  void reference(std::string_view, RefSlot& slot) override { tape_.emplace_back(slot.get()); }
  bool beginList(std::string_view, std::size_t& count) override {
    tape_.emplace_back(count);
    return true;
  }
  void endList() override {}
  bool beginRecord(std::string_view) override { return true; }
  void endRecord() override {}

 private:
  std::vector<TapeValue>& tape_;
};

class TapePlayer final : public FieldVisitor {
 public:
  TapePlayer(const std::vector<TapeValue>& tape, const std::unordered_map<const Object*, Object*>& remap)
      : tape_(tape), remap_(remap) {}
  bool reading() const override { return false; }
  template <class T>
  void take(T& v) {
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

std::vector<std::unique_ptr<GameObject>> Instantiator::copyMany(const std::vector<const GameObject*>& srcs) {
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::function<std::unique_ptr<GameObject>(const GameObject&)> clone = [&](const GameObject& s) {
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
      auto made = ComponentRegistry::global().create(c->typeName());
      if (!made) {
        log::warn("instantiate: component of {} has no registered type; not copied", s.name_);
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
      cd->parent_ = d.get();
      d->children_.push_back(std::move(cd));
    }
    return d;
  };
  std::vector<std::unique_ptr<GameObject>> roots;
  for (auto* src : srcs) roots.push_back(clone(*src));
  std::vector<TapeValue> tape;
  for (auto& [s, d] : pairs) {
    tape.clear();
    TapeRecorder rec(tape);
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

Ref<GameObject> Instantiator::place(const GameObject& src, Transform* parent, const Vec3* pos, const float* rot) {
  Engine& e = Engine::current();
  auto c = copy(src);
  GameObject* raw = c.get();
  if (parent) {
    parent->gameObject().attachChild(std::move(c));
  } else {
    Scene& s = e.scenes().activeScene();
    raw->setSceneRecursive(&s, false);
    s.roots_.push_back(std::move(c));
  }
  if (pos) raw->transform().setPosition(*pos);
  if (rot) raw->transform().setRotation(*rot);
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
  return placeCopy(source, parent, &position, &rotation);
}
Ref<GameObject> instantiate(const Template& t, Transform* parent) { return placeCopy(t.root(), parent, nullptr, nullptr); }
Ref<GameObject> instantiate(const Template& t, Vec3 position, float rotation, Transform* parent) {
  return placeCopy(t.root(), parent, &position, &rotation);
}

// ---------------------------------------------------------------------------------------------
// Building templates from JSON

void TemplateBuilder::fail(const std::string& path, const std::string& message) const {
  throw DataError(file_ + ": at " + (path.empty() ? std::string("/") : path) + ": " + message);
}

std::unique_ptr<GameObject> TemplateBuilder::build(const json& node, const std::string& path) {
  if (!node.is_object()) fail(path, "expected an object node");
  std::unique_ptr<GameObject> obj;
  bool isInstance = node.contains("template");
  if (isInstance) {
    if (!node["template"].is_string()) fail(path, "\"template\" must be a catalogue key");
    std::string key = node["template"].get<std::string>();
    std::string err;
    auto t = engine_.assets().loadKeyNow<Template>(key, &err);
    if (!t) fail(path, "template \"" + key + "\": " + err);
    obj = Instantiator::copyAsTemplate(t->root());
  } else {
    obj = GameObject::makeDetached(node.value("name", std::string("GameObject")));
    obj->setSceneRecursive(nullptr, true);
  }
  applyNode(*obj, node, path, isInstance);
  return obj;
}

void TemplateBuilder::applyNode(GameObject& obj, const json& node, const std::string& path, bool isInstance) {
  static const std::set<std::string> known = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                              "template", "components", "children", "overrides", "comment"};
  for (auto& [k, v] : node.items())
    if (!known.count(k)) log::warn("{}: at {}: unknown object field \"{}\"", file_, path.empty() ? "/" : path, k);
  try {
    if (node.contains("name")) obj.name_ = node["name"].get<std::string>();
    if (node.contains("tag")) obj.tag_ = node["tag"].get<std::string>();
    if (node.contains("layer")) {
      auto& l = node["layer"];
      int layer = l.is_number_integer() ? l.get<int>() : engine_.settings().layerIndex(l.get<std::string>());
      if (layer < 0 || layer > 31) fail(path, "unknown layer " + l.dump());
      obj.layer_ = layer;
    }
    if (node.contains("active")) obj.activeSelf_ = node["active"].get<bool>();
    if (node.contains("position")) obj.transform_.localPosition_ = readVec(node["position"], "position");
    if (node.contains("rotation")) obj.transform_.localRotation_ = node["rotation"].get<float>();
    if (node.contains("scale")) obj.transform_.localScale_ = readVec(node["scale"], "scale", {1, 1, 1});
  } catch (const json::exception& e) {
    fail(path, e.what());
  } catch (const DataError& e) {
    fail(path, e.what());
  }
  if (node.contains("id")) {
    if (!node["id"].is_string()) fail(path, "\"id\" must be text");
    auto id = node["id"].get<std::string>();
    if (!ids_.emplace(id, &obj).second) fail(path, "duplicate id \"" + id + "\"");
  }
  if (node.contains("components")) {
    auto& list = node["components"];
    if (!list.is_array()) fail(path + "/components", "expected a list");
    std::vector<Component*> claimed;
    for (std::size_t i = 0; i < list.size(); ++i)
      applyComponent(obj, list[i], path + "/components/" + std::to_string(i), claimed);
  }
  if (node.contains("overrides")) {
    if (!isInstance) fail(path, "\"overrides\" only applies to a template instance");
    auto& ov = node["overrides"];
    if (!ov.is_object()) fail(path + "/overrides", "expected { \"Child/Path\": { ... } }");
    for (auto& [childPath, childNode] : ov.items()) {
      Transform* t = obj.transform().find(childPath);
      if (!t) fail(path + "/overrides", "no child \"" + childPath + "\"");
      applyNode(t->gameObject(), childNode, path + "/overrides/" + childPath, true);
    }
  }
  if (node.contains("children")) {
    auto& list = node["children"];
    if (!list.is_array()) fail(path + "/children", "expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto child = build(list[i], path + "/children/" + std::to_string(i));
      child->parent_ = &obj;
      obj.children_.push_back(std::move(child));
    }
  }
}

void TemplateBuilder::applyComponent(GameObject& obj, const json& cj, const std::string& path,
                                     std::vector<Component*>& claimed) {
  if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) fail(path, "a component needs \"type\"");
  std::string type = cj["type"].get<std::string>();
  // On a template instance, an entry of a type the object already has overrides that component.
  Component* target = nullptr;
  for (auto& c : obj.components_)
    if (c->typeName() == type && std::find(claimed.begin(), claimed.end(), c.get()) == claimed.end()) {
      target = c.get();
      break;
    }
  if (!target) {
    auto made = ComponentRegistry::global().create(type);
    if (!made) fail(path, "unknown component type \"" + type + "\"");
    made->owner_ = &obj;
    target = made.get();
    obj.components_.push_back(std::move(made));
  }
  claimed.push_back(target);
  if (cj.contains("enabled")) target->enabled_ = cj["enabled"].get<bool>();
  if (cj.contains("id")) {
    auto id = cj["id"].get<std::string>();
    if (!ids_.emplace(id, target).second) fail(path, "duplicate id \"" + id + "\"");
  }
  JsonFieldReader reader(*this, cj, path);
  target->visit(reader);
  for (auto& [k, v] : cj.items()) {
    if (k == "type" || k == "id" || k == "enabled" || k == "comment") continue;
    if (std::find(reader.seen.begin(), reader.seen.end(), k) == reader.seen.end())
      log::warn("{}: at {}: {} has no field \"{}\"", file_, path, type, k);
  }
}

void TemplateBuilder::resolveReferences() {
  for (auto& r : refs_) {
    // "id" or "id/Child/Path" (a path below an object with an id, e.g. inside a template instance).
    std::string head = r.id, rest;
    if (auto slash = r.id.find('/'); slash != std::string::npos) {
      head = r.id.substr(0, slash);
      rest = r.id.substr(slash + 1);
    }
    auto it = ids_.find(head);
    if (it == ids_.end()) fail(r.path, "no object with id \"" + head + "\"");
    Object* target = it->second;
    if (!rest.empty()) {
      auto* go = dynamic_cast<GameObject*>(target);
      Transform* t = go ? go->transform().find(rest) : nullptr;
      if (!t) fail(r.path, "no child \"" + rest + "\" below \"" + head + "\"");
      target = &t->gameObject();
    }
    if (!r.slot->set(target)) fail(r.path, "\"" + r.id + "\" is not of the referenced type");
  }
  refs_.clear();
}

}  // namespace engine
