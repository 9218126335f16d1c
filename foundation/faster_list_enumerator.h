#pragma once
// Plimb.Common.FasterListEnumerator: a snapshot of a FasterList's buffer and count. It never looks
// at the list again: items changed in place are seen, later additions and regrown buffers are not.
// The captured buffer stays alive while the enumerator does.
#include <cstdint>
#include <iterator>
#include <memory>

#include "engine/core/errors.h"

namespace Plimb::Common {

namespace detail {
[[noreturn]] inline void throwIndexOutOfRange() {
  throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
}
}  // namespace detail

// Range-for over a snapshot: keeps the buffer alive and stops at the count taken when it was made.
template <class T>
class FasterListSnapshotIterator {
 public:
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  FasterListSnapshotIterator() = default;
  FasterListSnapshotIterator(std::shared_ptr<T[]> buffer, std::uint32_t size) : buffer_(std::move(buffer)), size_(size) {}
  T& operator*() const { return buffer_[i_]; }
  FasterListSnapshotIterator& operator++() {
    ++i_;
    return *this;
  }
  void operator++(int) { ++i_; }
  bool operator==(std::default_sentinel_t) const { return i_ >= size_; }

 private:
  std::shared_ptr<T[]> buffer_;
  std::uint32_t size_ = 0;
  std::uint32_t i_ = 0;
};

template <class T>
class FasterListEnumerator {
 public:
  FasterListEnumerator(std::shared_ptr<T[]> buffer, std::uint32_t capacity, std::uint32_t size)
      : buffer_(std::move(buffer)), capacity_(capacity), size_(size) {}

  bool MoveNext() {
    if (static_cast<std::uint32_t>(counter_) < size_) {
      ++counter_;
      return true;
    }
    return false;
  }
  // The slot before the counter; IndexOutOfRangeError before the first step.
  T& Current() const {
    auto i = static_cast<std::uint32_t>(counter_ - 1);
    if (i >= capacity_) detail::throwIndexOutOfRange();
    return buffer_[i];
  }
  void Reset() { counter_ = 0; }

  FasterListSnapshotIterator<T> begin() const { return FasterListSnapshotIterator<T>(buffer_, size_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::shared_ptr<T[]> buffer_;
  std::uint32_t capacity_;
  std::int32_t counter_ = 0;
  std::uint32_t size_;
};

}  // namespace Plimb::Common
