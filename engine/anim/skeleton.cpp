/*
 * Holds the changing look of one skeleton over data it shares with others. The slots are copied
 * from the data in order, each keeping a pointer to its source, which serves both to restore the
 * setup pose and to find the slot's index when a skin is consulted.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/errors.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw ArgumentNullError("Value cannot be null.", "data");
  if (const Skin* d = data_->defaultSkin()) skin_ = *d;
  // The pointers stay good because data_ keeps the shared data alive as long as the skeleton.
  for (auto& s : data_->slots()) slots_.push_back({&s, s.attachment, s.color});
}

void Skeleton::setSkin(std::string_view name) { skin_ = data_->requireSkin(name); }

void Skeleton::setSkin(Skin skin) { skin_ = std::move(skin); }

void Skeleton::setSlotsToSetupPose() {
  for (auto& s : slots_) {
    s.attachment = s.data->attachment;
    s.color = s.data->color;
  }
}

Slot* Skeleton::findSlot(std::string_view name) {
  int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

std::string Skeleton::attachmentOf(const Slot& slot) const {
  if (slot.attachment.empty()) return {};
  // Works only for a slot of this skeleton, whose data pointer lies inside this very array.
  int index = static_cast<int>(slot.data - data_->slots().data());
  if (skin_)
    if (const std::string* a = skin_->attachment(index, slot.attachment)) return *a;
  if (const Skin* d = data_->defaultSkin())
    if (const std::string* a = d->attachment(index, slot.attachment)) return *a;
  return slot.attachment;
}

}  // namespace engine
