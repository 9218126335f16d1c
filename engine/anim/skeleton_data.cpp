#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/template_io.h"

namespace engine {

using nlohmann::json;

namespace {

// Walks one document, failing with the file and the JSON path of the fault.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void fail(const std::string& path, const std::string& message) const {
    throw DataError(file_ + ": at " + (path.empty() ? std::string("/") : path) + ": " + message);
  }
  void allow(const json& obj, const std::string& path, std::initializer_list<const char*> fields) const {
    for (auto& [k, v] : obj.items()) {
      if (k == "comment") continue;
      if (std::none_of(fields.begin(), fields.end(), [&](const char* f) { return k == f; }))
        log::warn("{}: at {}: unknown field \"{}\"", file_, path.empty() ? "/" : path, k);
    }
  }
  const json& object(const json& j, const std::string& path) const {
    if (!j.is_object()) fail(path, "expected an object");
    return j;
  }
  const json& array(const json& parent, const char* field, const std::string& path) const {
    static const json empty = json::array();
    if (!parent.contains(field)) return empty;
    const json& j = parent[field];
    if (!j.is_array()) fail(path + "/" + field, "expected a list");
    return j;
  }
  std::string name(const json& obj, const std::string& path, const char* field = "name") const {
    if (!obj.contains(field) || !obj[field].is_string() || obj[field].get<std::string>().empty())
      fail(path + "/" + field, "expected a non-empty name");
    return obj[field].get<std::string>();
  }
  float number(const json& obj, const char* field, const std::string& path, float def, bool required = false) const {
    if (!obj.contains(field)) {
      if (required) fail(path + "/" + field, "missing");
      return def;
    }
    if (!obj[field].is_number()) fail(path + "/" + field, "expected a number");
    float v = obj[field].get<float>();
    if (!std::isfinite(v) || v < 0) fail(path + "/" + field, "expected a number of 0 or more");
    return v;
  }
  Color color(const json& obj, const char* field, const std::string& path, Color def) const {
    if (!obj.contains(field)) return def;
    return readColor(obj[field], file_ + ": at " + path + "/" + field);
  }
  // A string, or null for "none".
  std::string optionalName(const json& j, const std::string& path) const {
    if (j.is_null()) return {};
    if (!j.is_string()) fail(path, "expected a name or null");
    return j.get<std::string>();
  }
  float keyTime(const json& key, const std::string& path, float duration) const {
    float t = number(key, "time", path, 0, true);
    if (t > duration) fail(path + "/time", engine::format("{} is past the animation's duration {}", t, duration));
    return t;
  }

 private:
  const std::string& file_;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(const json& doc, const std::string& file) {
  Reader r(file);
  r.object(doc, "");
  r.allow(doc, "", {"name", "size", "figure", "slots", "skins", "animations", "mixes", "defaultMix"});
  auto data = std::make_shared<SkeletonData>();
  data->name_ = doc.contains("name") ? r.name(doc, "") : std::filesystem::path(file).stem().string();
  if (doc.contains("size")) {
    const json& s = doc["size"];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() || s[0].get<float>() <= 0 ||
        s[1].get<float>() <= 0)
      r.fail("/size", "expected [width, height] above 0");
    data->size_ = {s[0].get<float>(), s[1].get<float>()};
  }
  data->defaultMix_ = r.number(doc, "defaultMix", "", 0);
  if (doc.contains("figure")) {
    const json& f = doc["figure"];
    static const std::set<std::string> builds = {"person", "dress", "box", "creature"};
    if (!f.is_string() || !builds.count(f.get<std::string>()))
      r.fail("/figure", "expected \"person\", \"dress\", \"box\" or \"creature\"");
    data->figure_ = f.get<std::string>();
  }

  const json& slots = r.array(doc, "slots", "");
  for (std::size_t i = 0; i < slots.size(); ++i) {
    std::string path = "/slots/" + std::to_string(i);
    const json& sj = r.object(slots[i], path);
    r.allow(sj, path, {"name", "attachment", "color"});
    SlotData slot{r.name(sj, path), {}, r.color(sj, "color", path, Color::white())};
    if (sj.contains("attachment")) slot.attachment = r.optionalName(sj["attachment"], path + "/attachment");
    if (data->findSlot(slot.name) >= 0) r.fail(path + "/name", "slot \"" + slot.name + "\" is listed twice");
    data->slots_.push_back(std::move(slot));
  }
  auto slotOf = [&](const std::string& name, const std::string& path) {
    int s = data->findSlot(name);
    if (s < 0) r.fail(path, "no slot \"" + name + "\"");
    return s;
  };

  const json& skins = r.array(doc, "skins", "");
  for (std::size_t i = 0; i < skins.size(); ++i) {
    std::string path = "/skins/" + std::to_string(i);
    const json& kj = r.object(skins[i], path);
    r.allow(kj, path, {"name", "color", "attachments"});
    Skin skin(r.name(kj, path));
    if (data->findSkin(skin.name())) r.fail(path + "/name", "skin \"" + skin.name() + "\" is listed twice");
    skin.setColor(r.color(kj, "color", path, skin.color()));
    if (kj.contains("attachments")) {
      std::string apath = path + "/attachments";
      for (auto& [slotName, names] : r.object(kj["attachments"], apath).items()) {
        int slot = slotOf(slotName, apath + "/" + slotName);
        for (auto& [name, attachment] : r.object(names, apath + "/" + slotName).items()) {
          if (!attachment.is_string()) r.fail(apath + "/" + slotName + "/" + name, "expected an attachment name");
          skin.setAttachment(slot, name, attachment.get<std::string>());
        }
      }
    }
    data->skins_.push_back(std::move(skin));
  }

  const json& animations = r.array(doc, "animations", "");
  for (std::size_t i = 0; i < animations.size(); ++i) {
    std::string path = "/animations/" + std::to_string(i);
    const json& aj = r.object(animations[i], path);
    r.allow(aj, path, {"name", "duration", "events", "slots"});
    AnimationData anim;
    anim.name = r.name(aj, path);
    if (data->findAnimation(anim.name)) r.fail(path + "/name", "animation \"" + anim.name + "\" is listed twice");
    anim.duration = r.number(aj, "duration", path, 0, true);
    const json& events = r.array(aj, "events", path);
    for (std::size_t e = 0; e < events.size(); ++e) {
      std::string epath = path + "/events/" + std::to_string(e);
      const json& ej = r.object(events[e], epath);
      r.allow(ej, epath, {"name", "time"});
      anim.events.push_back({r.name(ej, epath), r.keyTime(ej, epath, anim.duration)});
    }
    std::stable_sort(anim.events.begin(), anim.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (auto& e : anim.events) anim.eventTimes.push_back(e.time);
    if (aj.contains("slots")) {
      std::string spath = path + "/slots";
      for (auto& [slotName, tj] : r.object(aj["slots"], spath).items()) {
        std::string tpath = spath + "/" + slotName;
        r.object(tj, tpath);
        r.allow(tj, tpath, {"attachment", "color"});
        SlotTimeline timeline{slotOf(slotName, tpath), {}, {}};
        const json& attachments = r.array(tj, "attachment", tpath);
        for (std::size_t k = 0; k < attachments.size(); ++k) {
          std::string kpath = tpath + "/attachment/" + std::to_string(k);
          const json& kj = r.object(attachments[k], kpath);
          r.allow(kj, kpath, {"time", "name"});
          timeline.attachments.push_back(
              {r.keyTime(kj, kpath, anim.duration), kj.contains("name") ? r.optionalName(kj["name"], kpath + "/name") : ""});
        }
        const json& colors = r.array(tj, "color", tpath);
        for (std::size_t k = 0; k < colors.size(); ++k) {
          std::string kpath = tpath + "/color/" + std::to_string(k);
          const json& kj = r.object(colors[k], kpath);
          r.allow(kj, kpath, {"time", "color"});
          if (!kj.contains("color")) r.fail(kpath + "/color", "missing");
          timeline.colors.push_back({r.keyTime(kj, kpath, anim.duration), r.color(kj, "color", kpath, {})});
        }
        auto byTime = [](auto& a, auto& b) { return a.time < b.time; };
        std::stable_sort(timeline.attachments.begin(), timeline.attachments.end(), byTime);
        std::stable_sort(timeline.colors.begin(), timeline.colors.end(), byTime);
        anim.slots.push_back(std::move(timeline));
      }
    }
    data->animations_.push_back(std::move(anim));
  }

  const json& mixes = r.array(doc, "mixes", "");
  for (std::size_t i = 0; i < mixes.size(); ++i) {
    std::string path = "/mixes/" + std::to_string(i);
    const json& mj = r.object(mixes[i], path);
    r.allow(mj, path, {"from", "to", "duration"});
    Mix mix{r.name(mj, path, "from"), r.name(mj, path, "to"), r.number(mj, "duration", path, 0, true)};
    if (!data->findAnimation(mix.from)) r.fail(path + "/from", "no animation \"" + mix.from + "\"");
    if (!data->findAnimation(mix.to)) r.fail(path + "/to", "no animation \"" + mix.to + "\"");
    data->mixes_.push_back(std::move(mix));
  }
  return data;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
  for (auto& s : skins_)
    if (s.name() == name) return &s;
  return nullptr;
}

const Skin& SkeletonData::requireSkin(std::string_view name) const {
  if (const Skin* s = findSkin(name)) return *s;
  throw ArgumentError(engine::format("Skin not found: \"{}\" in skeleton \"{}\".", name, name_), "skinName");
}

Skin SkeletonData::composeSkin(std::string name, std::span<const std::string_view> skinNames) const {
  Skin skin(std::move(name));
  for (auto part : skinNames) skin.addSkin(requireSkin(part));
  return skin;
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  for (auto& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

const AnimationData& SkeletonData::requireAnimation(std::string_view name) const {
  if (const AnimationData* a = findAnimation(name)) return *a;
  throw ArgumentError(engine::format("Animation not found: \"{}\" in skeleton \"{}\".", name, name_), "animationName");
}

float SkeletonData::animationDuration(std::string_view name) const {
  const AnimationData* a = findAnimation(name);
  return a ? a->duration : 0.f;
}

float SkeletonData::mixDuration(std::string_view from, std::string_view to) const {
  for (auto& m : mixes_)
    if (m.from == from && m.to == to) return m.duration;
  return defaultMix_;
}

namespace {
// Every AssetManager learns to load skeleton data by key.
const bool g_installed = [] {
  AssetManager::addTypeInstaller([](AssetManager& assets) {
    assets.registerType<SkeletonData>(
        [](const json& doc, const std::string& file) { return std::static_pointer_cast<void>(SkeletonData::parse(doc, file)); });
  });
  return true;
}();
}  // namespace

}  // namespace engine
