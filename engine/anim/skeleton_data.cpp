/*
 * Turns a skeleton document into a shared data object and answers lookups by name on it. Parsing
 * goes in order of dependence: slots come before the skins and animations that refer to them by
 * index, and animations before the mixes that name them. Bad values are reported on the node they
 * came from, while unknown fields only give warnings. Lookups come in two forms, one that returns
 * null, -1 or a default for a missing name and one that throws. At program start the file also
 * registers its parser with the asset managers.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace engine {

namespace {

std::string nameOf(const DataNode& obj, const char* field = "name") {
  DataNode n = obj.require(field);
  std::string s = n.asString();
  if (s.empty()) n.fail("expected a non-empty name");
  return s;
}
// The object's name for messages, without failing on a bad one (the read of "name" reports it).
DataNode entry(const DataNode& j) {
  j.requireObject();
  return j.named(j["name"].isString() ? j["name"].asString() : std::string());
}
// An absent field gives the default, unless it is required; a present one must be 0 or more.
float number(const DataNode& obj, const char* field, float def, bool required = false) {
  DataNode n = obj[field];
  if (!n.exists()) {
    if (required) n.fail("is missing");
    return def;
  }
  float v = n.asFloat();
  if (v < 0) n.fail("expected a number of 0 or more, got " + n.shortText());
  return v;
}
// A string, or null for "none".
std::string optionalName(const DataNode& j) { return j.isNull() ? std::string() : j.asString(); }
// The end itself is allowed: with a duration of 2, a key at 2 passes and one at 2.1 is refused.
float keyTime(const DataNode& key, float duration) {
  float t = number(key, "time", 0, true);
  if (t > duration) key["time"].fail(engine::format("{} is past the animation's duration {}", t, duration));
  return t;
}
// An absent list counts as an empty one, so callers can loop without checking; a field of another
// type is still an error.
std::vector<DataNode> list(const DataNode& parent, const char* field) {
  DataNode j = parent[field];
  if (!j.exists()) return {};
  return j.requireArray().elements();
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(const DataNode& given, const std::filesystem::path& assetRoot) {
  given.requireObject();
  const std::string& file = given.file();
  auto data = std::make_shared<SkeletonData>();
  // The file name without its extension stands in for a missing name, so "hero.json" gives "hero".
  // A name that is present but empty is an error.
  data->name_ = given.has("name") ? nameOf(given) : std::filesystem::path(file).stem().string();
  // Unknown fields are warnings here: skeleton files come from an exporter that adds its own.
  DataNode doc = given.named(data->name_);
  doc.warnUnknown({"name", "size", "figure", "slots", "skins", "animations", "mixes", "defaultMix", "parts"});
  if (doc.has("size")) {
    DataNode s = doc["size"];
    if (!s.isArray() || s.size() != 2) s.fail("expected [width, height] above 0, got " + s.shortText());
    data->size_ = s.asVec2();
    if (data->size_.x <= 0 || data->size_.y <= 0) s.fail("expected [width, height] above 0, got " + s.shortText());
  }
  data->defaultMix_ = number(doc, "defaultMix", 0);
  if (doc.has("figure")) {
    DataNode f = doc["figure"];
    static const std::set<std::string> builds = {"person", "dress", "box", "creature"};
    if (!f.isString() || !builds.count(f.asString())) f.fail("expected \"person\", \"dress\", \"box\" or \"creature\"");
    data->figure_ = f.asString();
  }

  for (const DataNode& sj : list(doc, "slots")) {
    sj.requireObject();
    sj.warnUnknown({"name", "attachment", "color"});
    SlotData slot{nameOf(sj), {}, sj.has("color") ? sj["color"].asColor() : Color::white()};
    if (sj.has("attachment")) slot.attachment = optionalName(sj["attachment"]);
    // Checked before the slot is added, otherwise it would find itself. Names must be unique
    // because skins and animations refer to slots by name.
    if (data->findSlot(slot.name) >= 0) sj["name"].fail("slot \"" + slot.name + "\" is listed twice");
    data->slots_.push_back(std::move(slot));
  }
  // Turns a slot name into its index in slots_, reporting an unknown one at the node that used it.
  // The index stays right because no slot is added after this point.
  auto slotOf = [&](const std::string& slotName, const DataNode& at) {
    int s = data->findSlot(slotName);
    if (s < 0) at.fail("no slot \"" + slotName + "\"");
    return s;
  };

  for (const DataNode& kj : list(doc, "skins")) {
    kj.requireObject();
    kj.warnUnknown({"name", "color", "attachments"});
    Skin skin(nameOf(kj));
    if (data->findSkin(skin.name())) kj["name"].fail("skin \"" + skin.name() + "\" is listed twice");
    if (kj.has("color")) skin.setColor(kj["color"].asColor());
    if (kj.has("attachments")) {
      DataNode attachments = kj["attachments"];
      attachments.requireObject();
      for (auto& [slotName, names] : attachments.members()) {
        int slot = slotOf(slotName, names);
        names.requireObject();
        // The inner key is the name a slot asks for and the value is what this skin shows in its
        // place.
        for (auto& [attName, attachment] : names.members()) skin.setAttachment(slot, attName, attachment.asString());
      }
    }
    data->skins_.push_back(std::move(skin));
  }

  for (const DataNode& given : list(doc, "animations")) {
    // From here on, messages about this animation carry its name.
    DataNode aj = entry(given);
    aj.warnUnknown({"name", "duration", "events", "slots", "swing"});
    AnimationData anim;
    anim.name = nameOf(aj);
    if (data->findAnimation(anim.name)) aj["name"].fail("animation \"" + anim.name + "\" is listed twice");
    // Read before the events and slot keys, whose times are checked against it.
    anim.duration = number(aj, "duration", 0, true);
    anim.swing = number(aj, "swing", 1);
    if (anim.swing > 1) aj["swing"].fail("expected a number from 0 to 1, got " + aj["swing"].shortText());
    for (const DataNode& ej : list(aj, "events")) {
      ej.requireObject();
      ej.warnUnknown({"name", "time"});
      anim.events.push_back({nameOf(ej), keyTime(ej, anim.duration)});
    }
    // Keys may be listed in any order in the file; the stable sort keeps those of equal time as
    // written.
    std::stable_sort(anim.events.begin(), anim.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // A plain copy of the times, filled after the sort so that index i means the same event in
    // both lists.
    for (auto& e : anim.events) anim.eventTimes.push_back(e.time);
    if (aj.has("slots")) {
      DataNode slots = aj["slots"];
      slots.requireObject();
      for (auto& [slotName, tj] : slots.members()) {
        tj.requireObject();
        tj.warnUnknown({"attachment", "color"});
        SlotTimeline timeline{slotOf(slotName, tj), {}, {}};
        for (const DataNode& kj : list(tj, "attachment")) {
          kj.requireObject();
          kj.warnUnknown({"time", "name"});
          // A key with a null name, or with none, stores an empty attachment: the slot shows
          // nothing from that time on.
          timeline.attachments.push_back({keyTime(kj, anim.duration), kj.has("name") ? optionalName(kj["name"]) : ""});
        }
        for (const DataNode& kj : list(tj, "color")) {
          kj.requireObject();
          kj.warnUnknown({"time", "color"});
          timeline.colors.push_back({keyTime(kj, anim.duration), kj.require("color").asColor()});
        }
        auto byTime = [](auto& a, auto& b) { return a.time < b.time; };
        std::stable_sort(timeline.attachments.begin(), timeline.attachments.end(), byTime);
        std::stable_sort(timeline.colors.begin(), timeline.colors.end(), byTime);
        anim.slots.push_back(std::move(timeline));
      }
    }
    data->animations_.push_back(std::move(anim));
  }

  if (doc.has("parts")) {
    DataNode parts = doc["parts"];
    parts.requireObject();
    // The default box is centred on x and stands on y 0: a size of 100 by 200 gives x -50, y 0,
    // width 100, height 200.
    Rect figure{-data->size_.x / 2, 0, data->size_.x, data->size_.y};
    for (auto& [attachment, pj] : parts.members()) {
      pj.requireObject();
      pj.warnUnknown({"file", "box", "pivot", "swing", "bob"});
      SkeletonPart part;
      DataNode f = pj.require("file");
      if (!f.isString() || f.asString().empty()) f.fail("expected the picture's file, e.g. \"skeletons/art/hero/head.svg\"");
      part.file = f.asString();
      // Looks for two dots anywhere in the text, so a name such as "a..b.svg" is refused too.
      if (part.file.find("..") != std::string::npos) f.fail("path leaves the asset folder");
      part.path = assetRoot / part.file;
      std::error_code ec;
      // With an empty asset root the picture is not looked for. The error code form does not
      // throw, so a path that cannot be examined is reported as a missing picture.
      if (!assetRoot.empty() && !std::filesystem::is_regular_file(part.path, ec)) f.fail("no picture at " + part.file);
      part.box = figure;
      if (pj.has("box")) {
        DataNode b = pj["box"];
        if (!b.isArray() || b.size() != 4) b.fail("expected [x, y, width, height], got " + b.shortText());
        auto at = [&](std::size_t i) { return b[i].asFloat(); };
        part.box = {at(0), at(1), at(2), at(3)};
        if (part.box.width <= 0 || part.box.height <= 0) b.fail("expected a width and height above 0, got " + b.shortText());
      }
      // Set after the box is final, so a part with its own box and no pivot turns about that box's
      // centre and not the whole figure's.
      part.pivot = part.box.center();
      if (pj.has("pivot")) {
        DataNode pv = pj["pivot"];
        if (!pv.isArray() || pv.size() != 2) pv.fail("expected [x, y], got " + pv.shortText());
        part.pivot = pv.asVec2();
      }
      if (pj.has("swing")) part.swing = pj["swing"].asFloat();
      if (pj.has("bob")) part.bob = pj["bob"].asBool();
      data->parts_.emplace(attachment, std::move(part));
    }
  }

  for (const DataNode& mj : list(doc, "mixes")) {
    mj.requireObject();
    mj.warnUnknown({"from", "to", "duration"});
    Mix mix{nameOf(mj, "from"), nameOf(mj, "to"), number(mj, "duration", 0, true)};
    // Both ends must be animations of this document, which is why mixes are read last.
    if (!data->findAnimation(mix.from)) mj["from"].fail("no animation \"" + mix.from + "\"");
    if (!data->findAnimation(mix.to)) mj["to"].fail("no animation \"" + mix.to + "\"");
    data->mixes_.push_back(std::move(mix));
  }
  return data;
}

const SkeletonPart* SkeletonData::findPart(std::string_view attachment) const {
  auto it = parts_.find(attachment);
  return it == parts_.end() ? nullptr : &it->second;
}

// Returns a position and not a pointer, because skins and slot timelines store slots by index.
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

// Skins are added in the order given. An unknown name throws from requireSkin, so no partly built
// skin is returned.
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

// A missing animation gives 0, the same answer as one that really lasts 0 seconds; use
// findAnimation to tell them apart.
float SkeletonData::animationDuration(std::string_view name) const {
  const AnimationData* a = findAnimation(name);
  return a ? a->duration : 0.f;
}

// The pair has a direction: a mix from "idle" to "run" does not serve "run" to "idle", which gets
// the default unless listed itself. If a pair is listed twice, the first one counts.
float SkeletonData::mixDuration(std::string_view from, std::string_view to) const {
  for (auto& m : mixes_)
    if (m.from == from && m.to == to) return m.duration;
  return defaultMix_;
}

namespace {
// Every AssetManager learns to load skeleton data by key.
const bool g_installed = [] {
  // The flag exists only so that its initialiser runs this call while the program's static objects
  // are set up.
  AssetManager::addTypeInstaller([](AssetManager& assets) {
    // The loader keeps its own copy of the root, against which part files are resolved, and
    // returns the result as a shared pointer to void so one signature can serve different asset
    // types.
    assets.registerType<SkeletonData>(
        [root = assets.root()](const DataNode& doc) { return std::static_pointer_cast<void>(SkeletonData::parse(doc, root)); });
  });
  return true;
}();
}  // namespace

}  // namespace engine
