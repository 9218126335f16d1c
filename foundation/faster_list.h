#pragma once
// Plimb.Common.FasterList: a growable list over a buffer it hands out. Indexing is bounded by the
// buffer, not by the count; slots past the count keep what earlier operations left there, so
// ReuseOneSlot can take an object back instead of making a new one. Nothing detects changes during
// enumeration; enumerators are snapshots (faster_list_enumerator.h). One thread at a time.
//
// Growth computes in 32-bit float on purpose, so capacities follow 1, 3, 6, 10, 16, 25, ...
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "foundation/faster_list_enumerator.h"

namespace Plimb::Common {

template <class T>
class FasterReadOnlyList;

namespace detail {
[[noreturn]] inline void throwDestinationTooShort() {
  throw engine::ArgumentError(
      "Destination array was not long enough. Check the destination index, length, and the array's lower bounds.");
}
[[noreturn]] inline void throwSourceTooShort() {
  throw engine::ArgumentError(
      "Source array was not long enough. Check the source index, length, and the array's lower bounds.");
}
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
}  // namespace detail

template <class T>
class FasterList {
 public:
  using Buffer = std::shared_ptr<T[]>;

  FasterList() = default;
  explicit FasterList(std::uint32_t initialSize) : buffer_(alloc(initialSize)), capacity_(initialSize) {}
  // A negative size is rejected rather than wrapped into a huge unsigned one.
  explicit FasterList(std::int32_t initialSize) : FasterList(checkedSize(initialSize)) {}
  explicit FasterList(std::span<const T> collection)
      : FasterList(collection, static_cast<std::uint32_t>(collection.size())) {}
  FasterList(std::span<const T> collection, std::uint32_t actualSize) : FasterList(actualSize) {
    if (actualSize > collection.size()) detail::throwSourceTooShort();
    std::copy_n(collection.begin(), actualSize, buffer_.get());
    count_ = actualSize;
  }
  // Any other sized collection, copied in its own order; extraSize more slots than items.
  template <std::ranges::sized_range R>
    requires(!std::ranges::contiguous_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, T> &&
             !std::same_as<std::remove_cvref_t<R>, FasterList>)
  explicit FasterList(const R& collection, std::int32_t extraSize = 0) {
    auto n = static_cast<std::uint32_t>(std::ranges::size(collection));
    if (extraSize < 0) detail::throwDestinationTooShort();
    capacity_ = n + static_cast<std::uint32_t>(extraSize);
    buffer_ = alloc(capacity_);
    std::ranges::copy(collection, buffer_.get());
    count_ = n;
  }
  // A copy has a buffer of exactly the source's count.
  FasterList(const FasterList& source) : FasterList(std::span<const T>(source.buffer_.get(), source.count_)) {}
  explicit FasterList(const FasterReadOnlyList<T>& source);
  FasterList(FasterList&&) noexcept = default;
  FasterList& operator=(const FasterList& source) {
    if (this != &source) *this = FasterList(source);
    return *this;
  }
  FasterList& operator=(FasterList&&) noexcept = default;

  // initialSize default slots, all counted.
  static FasterList PreInit(std::uint32_t initialSize) {
    FasterList l(initialSize);
    l.count_ = initialSize;
    return l;
  }
  // For lists of shared objects: every slot holds a new TU, none counted (ready for ReuseOneSlot).
  template <class TU>
    requires std::constructible_from<T, std::shared_ptr<TU>>
  static FasterList PreFill(std::uint32_t initialSize) {
    FasterList l(initialSize);
    for (std::uint32_t i = 0; i < initialSize; ++i) l.buffer_[i] = T(std::make_shared<TU>());
    return l;
  }
  template <class TU>
    requires std::constructible_from<T, std::shared_ptr<TU>>
  static FasterList Fill(std::uint32_t initialSize) {
    FasterList l = PreFill<TU>(initialSize);
    l.count_ = initialSize;
    return l;
  }
  // One shared empty list per element type.
  static const FasterList& DefaultEmptyList() {
    static const FasterList empty;
    return empty;
  }

  std::uint32_t Count() const { return count_; }
  std::uint32_t Capacity() const { return capacity_; }

  // A slot of the buffer, also past the count; IndexOutOfRangeError outside the buffer.
  template <std::integral I>
  T& operator[](I index) {
    return buffer_[slot(index)];
  }
  template <std::integral I>
  const T& operator[](I index) const {
    return buffer_[slot(index)];
  }

  bool Contains(const T& item) const {
    for (std::uint32_t i = 0; i < count_; ++i)
      if (buffer_[i] == item) return true;
    return false;
  }
  std::vector<T> ToArray() const { return std::vector<T>(buffer_.get(), buffer_.get() + count_); }
  // The buffer itself (Capacity() slots), valid until the list regrows.
  T* ToArrayFast(std::uint32_t& count) {
    count = count_;
    return buffer_.get();
  }
  const T* ToArrayFast(std::uint32_t& count) const {
    count = count_;
    return buffer_.get();
  }
  void CopyTo(std::span<T> array, std::int32_t arrayIndex) const {
    if (arrayIndex < 0)
      throw engine::ArgumentOutOfRangeError("Number was less than the array's lower bound in the first dimension.",
                                            "arrayIndex", std::to_string(arrayIndex));
    if (static_cast<std::uint64_t>(arrayIndex) + count_ > array.size()) detail::throwDestinationTooShort();
    std::copy_n(buffer_.get(), count_, array.begin() + arrayIndex);
  }
  FasterListEnumerator<T> GetEnumerator() const { return FasterListEnumerator<T>(buffer_, capacity_, count_); }
  FasterListSnapshotIterator<T> begin() const { return FasterListSnapshotIterator<T>(buffer_, count_); }
  std::default_sentinel_t end() const { return {}; }

  FasterList& Add(const T& item) {
    if (count_ == capacity_) {
      Buffer keep = buffer_;  // item may live in the old buffer
      growSingle();
      buffer_[count_++] = item;
    } else {
      buffer_[count_++] = item;
    }
    return *this;
  }
  void AddAt(std::uint32_t location, const T& item) {
    Buffer keep = buffer_;
    ExpandTo(location + 1);
    buffer_[location] = item;
  }
  T& CreateOrGetAt(std::uint32_t location) {
    if (location >= count_) ExpandTo(location + 1);
    return buffer_[slot(location)];
  }
  FasterList& AddRange(const FasterList& items) {
    Buffer keep = items.buffer_;  // adding a list to itself
    return AddRange(std::span<const T>(keep.get(), items.capacity_), items.count_);
  }
  FasterList& AddRange(const FasterReadOnlyList<T>& items);
  FasterList& AddRange(std::span<const T> items, std::uint32_t count) {
    if (count == 0) return *this;
    if (count > items.size()) detail::throwSourceTooShort();
    std::uint32_t needed = count + count_;
    Buffer keep = buffer_;
    if (capacity_ < needed) growTo(needed);
    std::copy_n(items.begin(), count, buffer_.get() + count_);
    count_ += count;
    return *this;
  }
  FasterList& AddRange(std::span<const T> items) { return AddRange(items, static_cast<std::uint32_t>(items.size())); }
  // ArgumentError for an index below 0 or above the count; the items and count stay.
  void Insert(std::int32_t index, T item) {
    if (count_ == capacity_) growSingle();
    if (index < 0 || static_cast<std::uint32_t>(index) > count_)
      throw engine::ArgumentOutOfRangeError("Index must be within the bounds of the List.", "index",
                                            std::to_string(index));
    auto* b = buffer_.get();
    std::move_backward(b + index, b + count_, b + count_ + 1);
    b[index] = std::move(item);
    ++count_;
  }
  std::uint32_t Push(const T& item) {
    AddAt(count_, item);
    return count_ - 1;
  }

  // The last item stays in its slot when it is the one removed; otherwise later items move down
  // and the old last slot is cleared. IndexOutOfRangeError outside the count, list unchanged.
  void RemoveAt(std::int32_t index) {
    checkInList(index);
    --count_;
    auto i = static_cast<std::uint32_t>(index);
    if (i == count_) return;
    auto* b = buffer_.get();
    std::move(b + i + 1, b + count_ + 1, b + i);
    b[count_] = T{};
  }
  // Moves the last item into the hole; false when the hole was the last slot.
  bool UnorderedRemoveAt(std::int32_t index) {
    checkInList(index);
    --count_;
    auto i = static_cast<std::uint32_t>(index);
    if (i == count_) {
      buffer_[count_] = T{};
      return false;
    }
    buffer_[i] = std::move(buffer_[count_]);
    buffer_[count_] = T{};
    return true;
  }
  // The removed item's slot, which keeps it. InvalidOperationError on an empty list.
  T& Pop() {
    if (count_ == 0) throw engine::InvalidOperationError("The list is empty.");
    return buffer_[--count_];
  }
  T& Peek() { return buffer_[slot(count_ - 1)]; }
  void FastClear() { count_ = 0; }
  void ResetToReuse() { count_ = 0; }
  void Clear() {
    std::fill_n(buffer_.get(), capacity_, T{});
    count_ = 0;
  }
  // ArgumentOutOfRangeError beyond the capacity.
  void TrimCount(std::uint32_t newCount) {
    if (newCount > capacity_)
      throw engine::ArgumentOutOfRangeError("newCount must not exceed the capacity", "newCount",
                                            std::to_string(newCount));
    count_ = newCount;
  }

  // ArgumentOutOfRangeError below the count.
  void Resize(std::uint32_t newSize) {
    if (newSize < count_)
      throw engine::ArgumentOutOfRangeError("newSize must not be below the count", "newSize", std::to_string(newSize));
    if (newSize == capacity_) return;
    Buffer b = alloc(newSize);
    copySlots(b.get(), std::min(capacity_, newSize));
    buffer_ = std::move(b);
    capacity_ = newSize;
  }
  void Trim() {
    if (count_ < capacity_) Resize(count_);
  }
  void ExpandBy(std::uint32_t increment) {
    std::uint32_t needed = count_ + increment;
    if (capacity_ < needed) growTo(needed);
    count_ = needed;
  }
  void ExpandTo(std::uint32_t newSize) {
    if (capacity_ < newSize) growTo(newSize);
    if (count_ < newSize) count_ = newSize;
  }
  bool ReuseOneSlot() {
    if (count_ >= capacity_) return false;
    ++count_;
    return true;
  }
  template <class TU>
  bool ReuseOneSlot() {
    return ReuseOneSlot();
  }
  // Takes back the object left in the next slot when there is one. InvalidCastError when that
  // object is not a TU.
  template <class TU>
    requires detail::IsSharedPtr<T>::value
  bool ReuseOneSlot(std::shared_ptr<TU>& result) {
    if (count_ >= capacity_) {
      result.reset();
      return false;
    }
    const T& item = buffer_[count_];
    result = std::dynamic_pointer_cast<TU>(item);
    if (item && !result) throw engine::InvalidCastError("Specified cast is not valid.");
    if (!result) return false;
    ++count_;
    return true;
  }

  // Direct reads of the count and buffer.
  struct NoVirt {
    static std::uint32_t Count(const FasterList& list) { return list.count_; }
    static T* ToArrayFast(FasterList& list, std::uint32_t& count) { return list.ToArrayFast(count); }
    static T* ToArrayFast(FasterList& list) { return list.buffer_.get(); }
  };

 private:
  static Buffer alloc(std::uint32_t n) { return n ? std::make_shared<T[]>(n) : Buffer(); }
  static std::uint32_t checkedSize(std::int32_t n) {
    if (n < 0) throw engine::ArgumentOutOfRangeError("initialSize must be >= 0", "initialSize", std::to_string(n));
    return static_cast<std::uint32_t>(n);
  }
  template <std::integral I>
  std::uint32_t slot(I index) const {
    if constexpr (std::is_signed_v<I>)
      if (index < 0) detail::throwIndexOutOfRange();
    if (static_cast<std::uint64_t>(index) >= capacity_) detail::throwIndexOutOfRange();
    return static_cast<std::uint32_t>(index);
  }
  void checkInList(std::int32_t index) const {
    if (index < 0 || static_cast<std::uint32_t>(index) >= count_) detail::throwIndexOutOfRange();
  }
  // Copies, never moves: an enumerator may still be reading the old buffer.
  void copySlots(T* to, std::uint32_t n) const { std::copy_n(buffer_.get(), n, to); }
  void reallocate(std::uint32_t newCapacity) {
    Buffer b = alloc(newCapacity);
    if (count_ > 0) copySlots(b.get(), count_);
    buffer_ = std::move(b);
    capacity_ = newCapacity;
  }
  // (capacity + 1) * 1.5 in float, truncated.
  void growSingle() {
    reallocate(static_cast<std::uint32_t>(static_cast<float>(capacity_ + 1) * 1.5f));
  }
  // needed * 1.5 in float, truncated.
  void growTo(std::uint32_t needed) { reallocate(static_cast<std::uint32_t>(static_cast<float>(needed) * 1.5f)); }

  Buffer buffer_;
  std::uint32_t capacity_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace Plimb::Common

#include "foundation/faster_read_only_list.h"
