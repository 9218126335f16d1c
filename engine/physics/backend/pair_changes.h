#pragma once
// The pairs that began and ended between two passes over the world: `current` (this pass, in any
// order, perhaps with repeats) against `previous` (the last pass, sorted by key). Calls
// `began(pair)` for a key only in `current`, `ended(pair)` for one only in `previous` and
// `kept(now, before)` for one in both; afterwards `previous` holds this pass, sorted.
#include <algorithm>
#include <vector>

namespace engine::physics_backend {

template <class Pair, class Began, class Ended, class Kept>
void ApplyPairChanges(std::vector<Pair>& current, std::vector<Pair>& previous, Began began, Ended ended, Kept kept) {
  std::sort(current.begin(), current.end());
  // A collider of several fixtures meets another once.
  current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                current.end());
  std::size_t i = 0, j = 0;
  while (i < current.size() || j < previous.size()) {
    const bool takeNew = j == previous.size() || (i < current.size() && current[i].key < previous[j].key);
    const bool takeOld = i == current.size() || (j < previous.size() && previous[j].key < current[i].key);
    if (takeNew) {
      began(current[i++]);
    } else if (takeOld) {
      ended(previous[j++]);
    } else {
      kept(current[i++], previous[j++]);
    }
  }
  previous.swap(current);
}

}  // namespace engine::physics_backend
