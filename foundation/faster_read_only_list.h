#pragma once
// Plimb.Common.FasterReadOnlyList and LocalFasterReadOnlyList: value-type, read-only views of a
// FasterList. Their indexers return const references (no write through a view).
#include <cstdint>
#include <span>

#include "foundation/faster_list.h"

namespace Plimb::Common {

template <class T>
class LocalFasterReadOnlyList {
 public:
  explicit LocalFasterReadOnlyList(const FasterList<T>& list) : _list(&list) {}

  std::uint32_t count() const { return _list->Count(); }
  std::uint32_t capacity() const { return _list->Capacity(); }
  template <std::integral I>
  const T& operator[](I index) const {
    return (*_list)[index];
  }
  FasterListEnumerator<T> GetEnumerator() const { return _list->GetEnumerator(); }
  auto begin() const { return _list->begin(); }
  auto end() const { return _list->end(); }
  const T* ToArrayFast(std::uint32_t& count) const { return _list->ToArrayFast(count); }

 private:
  const FasterList<T>* _list;
};

template <class T>
class FasterReadOnlyList {
 public:
  // Implicit, as the list converts to its view wherever one is expected.
  FasterReadOnlyList(const FasterList<T>& list) : _list(&list) {}

  static FasterReadOnlyList defaultEmptyList() { return FasterReadOnlyList(FasterList<T>::DefaultEmptyList()); }

  std::uint32_t Count() const { return _list->Count(); }
  std::uint32_t Capacity() const { return _list->Capacity(); }
  template <std::integral I>
  const T& operator[](I index) const {
    return (*_list)[index];
  }
  FasterListEnumerator<T> GetEnumerator() const { return _list->GetEnumerator(); }
  auto begin() const { return _list->begin(); }
  auto end() const { return _list->end(); }
  const T* ToArrayFast(std::uint32_t& count) const { return _list->ToArrayFast(count); }
  void CopyTo(std::span<T> array, std::int32_t arrayIndex) const { _list->CopyTo(array, arrayIndex); }
  operator LocalFasterReadOnlyList<T>() const { return LocalFasterReadOnlyList<T>(*_list); }

  const FasterList<T>& list() const { return *_list; }

 private:
  const FasterList<T>* _list;
};

template <class T>
FasterList<T>::FasterList(const FasterReadOnlyList<T>& source) : FasterList(source.list()) {}

template <class T>
FasterList<T>& FasterList<T>::AddRange(const FasterReadOnlyList<T>& items) {
  return AddRange(items.list());
}

}  // namespace Plimb::Common
