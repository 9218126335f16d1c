#pragma once
// Skeleton data: the shared, read-only description of one kind of skeleton (slots with their setup
// state, skins by name, animations with their duration, named events and slot keys, mix times).
// Loaded from assets/skeletons/*.json by catalogue key through the AssetManager and shared by every
// instance; the format is in docs/skeletons.md.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_reader.h"

#include "engine/anim/skin.h"
#include "engine/core/math.h"

namespace engine {

struct SlotData {
  std::string name;
  std::string attachment;  // the attachment name shown in the setup pose; empty: none
  Color color;
};

// A named moment of an animation ("attack", "OnBullet"); game code times strikes by it.
struct EventKey {
  std::string name;
  float time = 0;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty hides the slot's attachment
};

struct ColorKey {
  float time = 0;
  Color color;
};

// Keys of one slot in one animation; attachments step, colours blend linearly between keys.
struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachments;
  std::vector<ColorKey> colors;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  float swing = 1;  // how far the pictured parts swing while it plays, 0..1 of each part's swing
  std::vector<EventKey> events;  // sorted by time (authored order among equal times)
  std::vector<float> eventTimes;  // the same times, for the timeline walk
  std::vector<SlotTimeline> slots;
};

// A picture an attachment shows: an SVG under the asset folder stretched into `box` (skeleton
// units, origin between the feet, y up). Parts turn about `pivot` by up to `swing` degrees with
// track 0's cycle and, when `bob` is set, rise and fall with the figure's step.
struct SkeletonPart {
  std::string file;  // as written in the data
  std::filesystem::path path;  // under the asset folder
  Rect box;
  Vec2 pivot;
  float swing = 0;
  bool bob = true;
};

class SkeletonData {
 public:
  // Validates and builds; throws DataError in the data reader's form.
  // Part files are looked up under `assetRoot`.
  static std::shared_ptr<SkeletonData> parse(const DataNode& doc, const std::filesystem::path& assetRoot = {});

  const std::string& name() const { return name_; }
  // Size of the stand-in figure in skeleton units (the drawers scale it).
  Vec2 size() const { return size_; }
  // The stand-in's build ("person", "dress", "box", "creature"), from the file's "figure".
  const std::string& figure() const { return figure_; }

  // The picture an attachment name shows; null when the attachment has none. A skeleton with parts
  // is drawn from them, one without from the stand-in figure.
  const SkeletonPart* findPart(std::string_view attachment) const;
  bool hasParts() const { return !parts_.empty(); }

  const std::vector<SlotData>& slots() const { return slots_; }
  // -1 when missing.
  int findSlot(std::string_view name) const;

  const std::vector<Skin>& skins() const { return skins_; }
  // Null when missing.
  const Skin* findSkin(std::string_view name) const;
  // The skin named "default", when the data has one.
  const Skin* defaultSkin() const { return findSkin("default"); }
  // Throws ArgumentError "Skin not found: \"<name>\" in skeleton \"<skeleton>\"." when missing.
  const Skin& requireSkin(std::string_view name) const;
  // A new skin called `name` holding the named skins, added in order; throws as requireSkin.
  Skin composeSkin(std::string name, std::span<const std::string_view> skinNames) const;
  Skin composeSkin(std::string name, std::initializer_list<std::string_view> skinNames) const {
    return composeSkin(std::move(name), std::span<const std::string_view>(skinNames.begin(), skinNames.size()));
  }

  const std::vector<AnimationData>& animations() const { return animations_; }
  // Null when missing.
  const AnimationData* findAnimation(std::string_view name) const;
  // Throws ArgumentError "Animation not found: \"<name>\" in skeleton \"<skeleton>\"." when missing.
  const AnimationData& requireAnimation(std::string_view name) const;
  // Seconds; 0 when the data has no such animation.
  float animationDuration(std::string_view name) const;

  // Mix time from one animation to the next: the authored pair, else the default mix.
  float mixDuration(std::string_view from, std::string_view to) const;
  float defaultMix() const { return defaultMix_; }

 private:
  struct Mix {
    std::string from, to;
    float duration;
  };
  std::string name_;
  Vec2 size_{1, 2};
  std::string figure_ = "person";
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  std::vector<AnimationData> animations_;
  std::vector<Mix> mixes_;
  std::map<std::string, SkeletonPart, std::less<>> parts_;
  float defaultMix_ = 0;
};

}  // namespace engine
