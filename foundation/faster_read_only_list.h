#pragma once
// Plimb.Common.FasterReadOnlyList and LocalFasterReadOnlyList: value-type, read-only views of a
// FasterList. Their indexers return const references (no write through a view).
#include <cstdint>
#include <span>

#include "foundation/faster_list.h"

namespace Plimb::Common {

namespace detail {
// What both views forward to the list.
template <class T>
class FasterListView {
 public:
  template <std::integral I>
  const T& operator[](I index) const {
    return (*_list)[index];
  }
  FasterListEnumerator<T> GetEnumerator() const { return _list->GetEnumerator(); }
  auto begin() const { return _list->begin(); }
  auto end() const { return _list->end(); }
  const T* ToArrayFast(std::uint32_t& count) const { return _list->ToArrayFast(count); }
  const FasterList<T>& list() const { return *_list; }

 protected:
  explicit FasterListView(const FasterList<T>& list) : _list(&list) {}
  const FasterList<T>* _list;
};
}  // namespace detail

template <class T>
class LocalFasterReadOnlyList : public detail::FasterListView<T> {
 public:
  explicit LocalFasterReadOnlyList(const FasterList<T>& list) : detail::FasterListView<T>(list) {}
  std::uint32_t count() const { return this->_list->Count(); }
  std::uint32_t capacity() const { return this->_list->Capacity(); }
};

template <class T>
class FasterReadOnlyList : public detail::FasterListView<T> {
 public:
  // Implicit, as the list converts to its view wherever one is expected.
  FasterReadOnlyList(const FasterList<T>& list) : detail::FasterListView<T>(list) {}

  static FasterReadOnlyList defaultEmptyList() { return FasterReadOnlyList(FasterList<T>::DefaultEmptyList()); }

  std::uint32_t Count() const { return this->_list->Count(); }
  std::uint32_t Capacity() const { return this->_list->Capacity(); }
  void CopyTo(std::span<T> array, std::int32_t arrayIndex) const { this->_list->CopyTo(array, arrayIndex); }
  operator LocalFasterReadOnlyList<T>() const { return LocalFasterReadOnlyList<T>(*this->_list); }
};

template <class T>
FasterList<T>::FasterList(const FasterReadOnlyList<T>& source) : FasterList(source.list()) {}

template <class T>
FasterList<T>& FasterList<T>::AddRange(const FasterReadOnlyList<T>& items) {
  return AddRange(items.list());
}

}  // namespace Plimb::Common
