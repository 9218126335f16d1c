#pragma once
// Plimb.Common.Util, arrays and dictionaries. A missing argument is a null pointer.
#include <cstdint>
#include <vector>

#include "engine/core/errors.h"
#include "foundation/collection_shuffle.h"
#include "foundation/dictionary.h"

namespace Plimb::Common::Util {

// count elements from start; IndexOutOfRangeError when they reach outside the source.
template <class T>
std::vector<T> Sub(const std::vector<T>& source, int start, int count) {
  if (start < 0 || count < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(count) > source.size())
    throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
  return std::vector<T>(source.begin() + start, source.begin() + start + count);
}

// False, keeping the stored value, when the key is present.
template <class K, class V>
bool Add(foundation::Dictionary<K, V>* dictionary, const K& key, const V& value) {
  if (!dictionary) throw engine::ArgumentNullError("Value cannot be null.", "dictionary");
  return dictionary->TryAdd(key, value);
}

// ArgumentNullError for "keys" (tested first) or "values"; ArgumentError
// "Size keys and size values diffirent!" for different counts; pairs added in index order.
template <class K, class V>
foundation::Dictionary<K, V> MakeDictionary(const std::vector<K>* keys, const std::vector<V>* values) {
  return foundation::detail::makeDictionary<K, V>(keys, values, "Value cannot be null.");
}

// The stored value, else defaultOverride; for the foundation dictionary and the standard maps.
template <class Map, class K>
typename Map::mapped_type GetOrDefault(const Map& dictionary, const K& key,
                                       const typename Map::mapped_type& defaultOverride) {
  if constexpr (requires { dictionary.Find(key); }) {
    if (const auto* v = dictionary.Find(key)) return *v;
  } else {
    if (auto it = dictionary.find(key); it != dictionary.end()) return it->second;
  }
  return defaultOverride;
}

}  // namespace Plimb::Common::Util
