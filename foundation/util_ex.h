#pragma once
// UtilEx: helpers for skeleton skins and animation lengths, child clean-up, image pairs, box
// corners, layout counts and chunking.
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/skeleton_player.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace UtilEx {

// Dresses the skeleton in a new skin "new_skin" holding the named skin of its data, back in the
// setup pose with the animation state applied at once, so the new look shows in this frame.
// ArgumentError when the data has no such skin (the skeleton keeps its look).
void ChangeSkin(engine::SkeletonPlayer& skeleton, std::string_view nameSkin);
// Seconds; 0 when the data (or the skeleton's data) has no such animation.
float DurationAnimation(const engine::SkeletonPlayer& skeleton, std::string_view name);

// Destroys at once every direct child object, active or not, last child first.
void Clear(engine::Transform& transform);

// 1: hides darks[0] and shows lights[0]; 2: the same for the first two; 3: hides every dark and
// shows every light; anything else the reverse. Hiding deactivates the image's object.
template <class Image>
void ActiveObject(const std::vector<Image*>& darks, const std::vector<Image*>& lights, int number) {
  auto show = [](Image* img, bool on) { img->gameObject().setActive(on); };
  auto need = [&](std::size_t n) {
    if (darks.size() < n || lights.size() < n)
      throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
  };
  switch (number) {
    case 1:
    case 2:
      need(static_cast<std::size_t>(number));
      for (int i = 0; i < number; ++i) {
        show(darks[i], false);
        show(lights[i], true);
      }
      break;
    case 3:
      for (Image* d : darks) show(d, false);
      for (Image* l : lights) show(l, true);
      break;
    default:
      for (Image* d : darks) show(d, true);
      for (Image* l : lights) show(l, false);
      break;
  }
}

// The 8 corners into points[0..7], x min then max outermost, z innermost. ArgumentError for
// fewer than 8 slots.
void GetPointsNoAlloc(const engine::Bounds& bounds, std::span<engine::Vec3> points);
engine::Bounds BoundsFromCorners(std::span<const engine::Vec3> corners);
bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                         float& size);

// source[i] with i clamped into the list; IndexOutOfRangeError for an empty list.
template <class T>
const T& GetClamped(const std::vector<T>& source, int i) {
  if (source.empty()) throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
  int last = static_cast<int>(source.size()) - 1;
  return source[static_cast<std::size_t>(i < 0 ? 0 : (i > last ? last : i))];
}

// Lazy chunks of `size` elements (the last may be shorter), produced while k < length / size in
// floating point; every enumeration starts again from chunk 0 and sees the source as it is then.
template <class T>
class SplitView {
 public:
  SplitView(const std::vector<T>& source, int size) : source_(&source), size_(size) {}

  class iterator {
   public:
    using value_type = std::span<const T>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const SplitView* view, int k) : view_(view), k_(k) {}
    std::span<const T> operator*() const {
      std::size_t n = view_->source_->size();
      std::size_t from = std::min(n, static_cast<std::size_t>(k_) * static_cast<std::size_t>(view_->size_));
      std::size_t take = std::min(n - from, static_cast<std::size_t>(view_->size_));
      return std::span<const T>(view_->source_->data() + from, take);
    }
    iterator& operator++() {
      ++k_;
      return *this;
    }
    void operator++(int) { ++k_; }
    bool operator==(std::default_sentinel_t) const {
      return !(static_cast<double>(k_) <
               static_cast<double>(view_->source_->size()) / static_cast<double>(view_->size_));
    }

   private:
    const SplitView* view_ = nullptr;
    int k_ = 0;
  };
  iterator begin() const { return iterator(this, 0); }
  std::default_sentinel_t end() const { return {}; }

 private:
  const std::vector<T>* source_;
  int size_;
};

// ArgumentOutOfRangeError for a size below 1, which would never end (or divide by zero).
template <class T>
SplitView<T> Split(const std::vector<T>& array, int size) {
  if (size < 1) throw engine::ArgumentOutOfRangeError("size must be > 0", "size", std::to_string(size));
  return SplitView<T>(array, size);
}

}  // namespace UtilEx
