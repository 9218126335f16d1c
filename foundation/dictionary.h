#pragma once
// An insertion-ordered dictionary: pairs enumerate in the order they were added, which the
// shuffle and dictionary helpers rely on (a shuffled dictionary enumerates in shuffled order).
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace foundation {

template <class K, class V, class Hash = std::hash<K>>
class Dictionary {
 public:
  using Pair = std::pair<K, V>;
  using key_type = K;
  using mapped_type = V;

  std::size_t Count() const { return pairs_.size(); }
  bool ContainsKey(const K& key) const { return index_.contains(key); }

  // ArgumentError when the key is already present; the stored value stays.
  void Add(const K& key, const V& value) {
    if (!TryAdd(key, value)) throw engine::ArgumentError("An item with the same key has already been added.");
  }
  bool TryAdd(const K& key, const V& value) {
    if (index_.contains(key)) return false;
    index_.emplace(key, pairs_.size());
    pairs_.emplace_back(key, value);
    return true;
  }
  // Keeps the order of the remaining pairs.
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t at = it->second;
    index_.erase(it);
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    pairs_.clear();
    index_.clear();
  }

  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second].second;
  }
  // The stored value; ArgumentError for a missing key.
  const V& At(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw engine::ArgumentError("The given key was not present in the dictionary.");
  }
  // Adds a default value for a missing key.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    index_.emplace(key, pairs_.size());
    return pairs_.emplace_back(key, V{}).second;
  }

  auto begin() const { return pairs_.begin(); }
  auto end() const { return pairs_.end(); }

 private:
  std::vector<Pair> pairs_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace foundation
