#pragma once
// Plimb.Common.Util, random picks and shuffles on this thread's Plimb.Common.Random. Arrays and
// lists are both vectors here; a missing collection is a null pointer. Picks from an empty
// collection give the element type's empty value and draw only where noted.
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/collection_shuffle.h"
#include "foundation/dictionary.h"
#include "foundation/random.h"

namespace Plimb::Common::Util {

namespace detail {
inline void requireCollection(const void* collection) {
  if (!collection) throw engine::ArgumentNullError("Value cannot be null.", "collection");
}
inline std::int32_t drawIndex(std::size_t count) {
  return Rand::ThreadSafe().Next(0, static_cast<std::int32_t>(count));
}
}  // namespace detail

inline double Next(Random& rand, double lowerBound, double upperBound) {
  return lowerBound + (upperBound - lowerBound) * rand.NextDouble();
}
// The span is taken in float, the rest in double, then rounded to float.
inline float Next(Random& rand, float lowerBound, float upperBound) {
  float span = upperBound - lowerBound;
  return static_cast<float>(lowerBound + static_cast<double>(span) * rand.NextDouble());
}

template <class T>
T PickRandom(const std::vector<T>* collection) {
  detail::requireCollection(collection);
  if (collection->empty()) return T{};
  return (*collection)[detail::drawIndex(collection->size())];
}

// Draws before looking at the count, so an empty collection still advances the generator;
// (empty, -1) then.
template <class T>
std::pair<T, int> PickRandomWithIndex(const std::vector<T>* collection) {
  detail::requireCollection(collection);
  std::int32_t k = detail::drawIndex(collection->size());
  if (collection->empty()) return {T{}, -1};
  return {(*collection)[k], k};
}

template <class T>
T PopRandom(std::vector<T>* collection) {
  detail::requireCollection(collection);
  if (collection->empty()) return T{};
  std::int32_t k = detail::drawIndex(collection->size());
  T item = std::move((*collection)[k]);
  collection->erase(collection->begin() + k);
  return item;
}

// (empty, 0) without a draw for an empty list.
template <class T>
std::pair<T, int> PopRandomWithIndex(std::vector<T>* collection) {
  detail::requireCollection(collection);
  if (collection->empty()) return {T{}, 0};
  std::int32_t k = detail::drawIndex(collection->size());
  T item = std::move((*collection)[k]);
  collection->erase(collection->begin() + k);
  return {std::move(item), k};
}

// Fisher-Yates from the end, one draw per step.
template <class T>
void Shuffle(std::vector<T>& source) {
  foundation::detail::shuffleFromEnd(Rand::ThreadSafe(), source);
}

// A new dictionary enumerating the same pairs in a shuffled order; the source is not changed.
template <class K, class V>
foundation::Dictionary<K, V> Shuffle(const foundation::Dictionary<K, V>& source) {
  return foundation::detail::shuffleDictionary(Rand::ThreadSafe(), source, "Value cannot be null.");
}

}  // namespace Plimb::Common::Util
