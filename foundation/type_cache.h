#pragma once
// Plimb.Common.TypeCache and TypeHash: the runtime type of T and its hash, made once per type.
#include <cstddef>
#include <functional>
#include <typeindex>

namespace Plimb::Common {

template <class T>
class TypeCache {
 public:
  TypeCache() = default;
  static inline const std::type_index Type{typeid(T)};
};

template <class T>
class TypeHash {
 public:
  TypeHash() = default;
  // Taken from typeid itself: static members of class templates are initialised in no fixed order,
  // so TypeCache<T>::Type may not be made yet when this is.
  static inline const std::size_t Hash = std::hash<std::type_index>{}(std::type_index(typeid(T)));
};

}  // namespace Plimb::Common
