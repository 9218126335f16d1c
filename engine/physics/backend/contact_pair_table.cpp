/*
 * Hash table of pair states whose size stays a power of two, so mask_ can wrap a probe. A lookup
 * walks from the key's home slot to the first free one, which requires runs without gaps; erase
 * therefore closes the hole it makes. Inserting and erasing can both move entries, so pointers
 * from find do not outlast either.
 */
#include "engine/physics/backend/contact_pair_table.h"

namespace engine::physics_backend {
namespace {
std::uint64_t mix(std::uint64_t x) {
  // splitmix64 finaliser: spreads the sequential ids over the table.
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}
}  // namespace

ContactPairTable::ContactPairTable() : slots_(64), used_(64, false), mask_(63) {}

std::size_t ContactPairTable::slotOf(PairKey key) const {
  return static_cast<std::size_t>(mix(key.low * 0x9e3779b97f4a7c15ull ^ key.high)) & mask_;
}

PairState* ContactPairTable::find(PairKey key) {
  for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
    if (!used_[i]) return nullptr;
    if (slots_[i].key == key) return &slots_[i];
  }
}

PairState& ContactPairTable::findOrInsert(PairKey key) {
  // At most half the slots are used, so every probe meets a free one and ends. With 64 slots, the
  // 33rd insertion doubles the table.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  std::size_t i = slotOf(key);
  for (; used_[i]; i = (i + 1) & mask_)
    if (slots_[i].key == key) return slots_[i];
  used_[i] = true;
  slots_[i] = PairState{key};
  ++count_;
  return slots_[i];
}

void ContactPairTable::erase(PairKey key) {
  std::size_t i = slotOf(key);
  for (;; i = (i + 1) & mask_) {
    if (!used_[i]) return;
    if (slots_[i].key == key) break;
  }
  // Backward-shift deletion: pull later entries of the probe run into the hole.
  std::size_t hole = i;
  for (std::size_t j = (hole + 1) & mask_; used_[j]; j = (j + 1) & mask_) {
    std::size_t home = slotOf(slots_[j].key);
    // An entry may move only if the hole lies between its home and its present slot, cyclically.
    // With hole 5 and j 7, home 4 moves but home 6 stays, since a lookup starting at 6 would miss
    // it in slot 5.
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  used_[hole] = false;
  --count_;
}

void ContactPairTable::grow() {
  std::vector<PairState> old = std::move(slots_);
  std::vector<bool> oldUsed = std::move(used_);
  slots_.assign(old.size() * 2, PairState{});
  used_.assign(old.size() * 2, false);
  mask_ = slots_.size() - 1;
  count_ = 0;
  for (std::size_t i = 0; i < old.size(); ++i)
    if (oldUsed[i]) findOrInsert(old[i].key) = old[i];
}

}  // namespace engine::physics_backend
