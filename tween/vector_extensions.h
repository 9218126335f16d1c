#pragma once
// Plays started from a value (`Vector1Extensions` for floats, `Vector2Extensions` to
// `Vector4Extensions` for the vectors) and the sum of streamed lists.
//
//   Vector1Extensions::Play(image.fillAmount, 0.8f, Easing::OutQuad(0.5f))
#include <vector>

#include "engine/rx/operators/select.h"
#include "foundation/faster_list.h"
#include "tween/tweener.h"

namespace Forgeline::UniTween {

template <TweenValueType T>
class VectorExtensions {
 public:
  static Flowlet::Observable<T> Play(T source, T to, TweenPtr tween) {
    return Tweener::Play(source, to, std::move(tween));
  }
  static Flowlet::Observable<T> Play(T source, T to, TweenPtr tween, SchedulerPtr scheduler) {
    return Tweener::Play(source, to, std::move(tween), std::move(scheduler));
  }
  // Along `source` followed by the points of `path` (copied).
  static Flowlet::Observable<T> Play(T source, const std::vector<T>& path, TweenPtr tween) {
    return Tweener::Play(Tweener::Prepend(source, path), std::move(tween));
  }
  static Flowlet::Observable<T> Play(T source, const std::vector<T>& path, TweenPtr tween, SchedulerPtr scheduler) {
    return Tweener::Play(Tweener::Prepend(source, path), std::move(tween), std::move(scheduler));
  }
  static Flowlet::Observable<T> PlayRelative(T source, T relative, TweenPtr tween) {
    return Tweener::PlayRelative(source, relative, std::move(tween));
  }
  static Flowlet::Observable<T> PlayRelative(T source, T relative, TweenPtr tween, SchedulerPtr scheduler) {
    return Tweener::PlayRelative(source, relative, std::move(tween), std::move(scheduler));
  }

  // Each list mapped to the sum of its elements in list order (zero for an empty list).
  static Flowlet::Observable<T> Sum(const Flowlet::Observable<std::vector<T>>& source) { return SumOf(source); }
  static Flowlet::Observable<T> Sum(const Flowlet::Observable<Plimb::Common::FasterList<T>>& source) {
    return SumOf(source);
  }

 private:
  template <class List>
  static Flowlet::Observable<T> SumOf(const Flowlet::Observable<List>& source) {
    return source | Flowlet::select([](const List& list) {
             T sum = TweenValue<T>::Zero();
             for (const T& v : list) sum = TweenValue<T>::Add(sum, v);
             return sum;
           });
  }
};

using Vector1Extensions = VectorExtensions<float>;
using Vector2Extensions = VectorExtensions<engine::Vec2>;
using Vector3Extensions = VectorExtensions<engine::Vec3>;
using Vector4Extensions = VectorExtensions<engine::Vec4>;

}  // namespace Forgeline::UniTween
