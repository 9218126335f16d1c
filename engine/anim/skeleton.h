#pragma once
// One skeleton instance: its data (shared), its skin, the live state of each slot (attachment
// name and colour), its colour and its scale. Facing is the x scale: +1 right, -1 left.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace engine {

struct Slot {
  const SlotData* data = nullptr;
  std::string attachment;  // the attachment name the slot asks for; empty: none
  Color color;
};

class Skeleton {
 public:
  // Starts in the setup pose with the data's default skin (when it has one).
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  // Null when the skeleton wears no skin.
  const Skin* skin() const { return skin_ ? &*skin_ : nullptr; }
  // One of the data's skins; throws ArgumentError "Skin not found: ..." when missing.
  void setSkin(std::string_view name);
  // A skin made at run time (composed). Shown at once: attachments are looked up through it.
  void setSkin(Skin skin);

  // Every slot back to its setup attachment and colour (what animations changed is undone).
  void setSlotsToSetupPose();

  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Null when missing.
  Slot* findSlot(std::string_view name);
  // What the slot shows: its attachment name looked up in the skin, then in the data's default
  // skin, else the name itself; empty when the slot shows nothing.
  std::string attachmentOf(const Slot& slot) const;

  float scaleX() const { return scaleX_; }
  void setScaleX(float s) { scaleX_ = s; }
  float scaleY() const { return scaleY_; }
  void setScaleY(float s) { scaleY_ = s; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::optional<Skin> skin_;
  std::vector<Slot> slots_;
  float scaleX_ = 1, scaleY_ = 1;
  Color color_;
};

}  // namespace engine
