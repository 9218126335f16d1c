#pragma once
// The collection helpers shared by both utility classes: Fisher-Yates from the end and dictionary
// building, over whichever generator the caller's class uses.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "foundation/dictionary.h"

namespace foundation::detail {

// n = count; while n > 1: k = Next(n), n -= 1, swap(k, n). The same swaps are applied to `twin`
// when one is given, so paired arrays stay paired.
template <class Rng, class Seq, class Twin = Seq>
void shuffleFromEnd(Rng& rng, Seq& seq, Twin* twin = nullptr) {
  auto n = static_cast<std::int32_t>(seq.size());
  while (n > 1) {
    std::int32_t k = rng.Next(n);
    --n;
    using std::swap;
    swap(seq[k], seq[n]);
    if (twin) swap((*twin)[k], (*twin)[n]);
  }
}

template <class K, class V, class KeySeq, class ValueSeq>
Dictionary<K, V> makeDictionary(const KeySeq* keys, const ValueSeq* values, const char* nullMessage) {
  if (!keys) throw engine::ArgumentNullError(nullMessage, "keys");
  if (!values) throw engine::ArgumentNullError(nullMessage, "values");
  if (keys->size() != values->size()) throw engine::ArgumentError("Size keys and size values diffirent!");
  Dictionary<K, V> out;
  for (std::size_t i = 0; i < keys->size(); ++i) out.Add((*keys)[i], (*values)[i]);
  return out;
}

template <class Rng, class K, class V>
Dictionary<K, V> shuffleDictionary(Rng& rng, const Dictionary<K, V>& source, const char* nullMessage) {
  std::vector<K> keys;
  std::vector<V> values;
  keys.reserve(source.Count());
  values.reserve(source.Count());
  for (const auto& [k, v] : source) {
    keys.push_back(k);
    values.push_back(v);
  }
  shuffleFromEnd(rng, keys, &values);
  return makeDictionary<K, V>(&keys, &values, nullMessage);
}

}  // namespace foundation::detail
