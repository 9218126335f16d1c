#pragma once
// Touching state per pair of colliders, keyed by the two collider ids (smaller first). A collider
// made of several fixtures touches through several Box2D contacts; the pair counts them, so enter
// and exit are reported once per collider pair. Open addressing with linear probing keeps
// begin/end free of allocations once the table has grown.
#include <cstdint>
#include <vector>

namespace engine::physics_backend {

struct PairKey {
  std::uint64_t low = 0, high = 0;
  static PairKey of(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const { return low != o.low ? low < o.low : high < o.high; }
};

struct PairState {
  PairKey key;
  int touching = 0;       // Box2D contacts plus one for a pair found by the own overlap pass
  bool trigger = false;   // kind fixed at the enter
  bool reported = false;  // the enter was delivered; its exit will be
  bool limbo = false;     // stopped touching during a rebuild; decided after the next step
};

class ContactPairTable {
 public:
  ContactPairTable();
  PairState* find(PairKey key);
  PairState& findOrInsert(PairKey key);
  void erase(PairKey key);
  std::size_t size() const { return count_; }

 private:
  std::size_t slotOf(PairKey key) const;
  void grow();
  std::vector<PairState> slots_;
  std::vector<bool> used_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
};

}  // namespace engine::physics_backend
