#pragma once
// Forgeline.Utility.Util: collection helpers (membership, shuffles on this thread's RandomFaster,
// dictionary building) and two vector helpers. A different class from the toolbox
// Plimb.Common.Util and from the profile accessors Utils. A missing collection is a null pointer.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "foundation/collection_shuffle.h"
#include "foundation/dictionary.h"
#include "foundation/error.h"
#include "foundation/random_faster.h"

namespace Forgeline::Utility::Util {

template <class T>
bool Equals(const T& x, const T& y) {
  return x == y;
}

// ArgumentNullError for "collection" (empty message) when the list is missing. Arrays and lists
// are both vectors here; the scan from the start with Equals serves both.
template <class T>
bool Exists(const std::vector<T>* collection, const T& value) {
  if (!collection) throw Error::ArgumentNull("collection", "");
  for (const T& item : *collection)
    if (Equals(item, value)) return true;
  return false;
}

template <class C>
bool IsNullOrEmpty(const C* collection) {
  return !collection || collection->size() == 0;
}

template <class T>
void Shuffle(std::vector<T>& source) {
  foundation::detail::shuffleFromEnd(RandomInstance::This(), source);
}

// Keys, values: ArgumentNullError (empty message) for a missing array; ArgumentError
// "Size keys and size values diffirent!" for different lengths; pairs added in index order.
template <class K, class V>
foundation::Dictionary<K, V> MakeDictionary(const std::vector<K>* keys, const std::vector<V>* values) {
  return foundation::detail::makeDictionary<K, V>(keys, values, "");
}

// A new dictionary whose pairs enumerate in a shuffled order; the source is not changed.
template <class K, class V>
foundation::Dictionary<K, V> Shuffle(const foundation::Dictionary<K, V>& source) {
  return foundation::detail::shuffleDictionary(RandomInstance::This(), source, "");
}

inline engine::Vec3 Change(engine::Vec3 v, std::optional<float> x = {}, std::optional<float> y = {},
                           std::optional<float> z = {}) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

inline engine::Transform& SetLocalPosition(engine::Transform& transform, std::optional<float> x = {},
                                           std::optional<float> y = {}, std::optional<float> z = {}) {
  transform.setLocalPosition(Change(transform.localPosition(), x, y, z));
  return transform;
}

}  // namespace Forgeline::Utility::Util
