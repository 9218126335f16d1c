#pragma once
// The machinery of the property sinks: a property (a target type, a value type, a read and a write)
// becomes a subscribing sink (`subscribe`: write every value until the stream ends or the
// subscription is disposed) and a pass-through sink (`pass`: the same write as a side effect of the
// returned stream, once per subscription and value). Writes are plain assignments. The target is
// held weakly: a value arriving after it was destroyed raises MissingReferenceError.
//
// Callback forms: none, an error callback, a completion callback, or both. The subscribing form
// passes the target to them (error: (exception, target), completion: (target)); the pass-through
// form passes nothing but the error.
#include <array>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/rx/operators/do_action.h"
#include "foundation/faster_list.h"

namespace Forgeline::UniTween::detail {

// A weak hold on a sink's target.
template <class Target>
class SinkHandle {
 public:
  explicit SinkHandle(Target& t) : ref_(&t) {}
  Target* get() const { return ref_.get(); }

 private:
  engine::Ref<Target> ref_;
};

// A transform lives inside its object, so the object is what is held.
template <>
class SinkHandle<engine::Transform> {
 public:
  explicit SinkHandle(engine::Transform& t) : ref_(&t.gameObject()) {}
  engine::Transform* get() const { return ref_ ? &ref_->transform() : nullptr; }

 private:
  engine::Ref<engine::GameObject> ref_;
};

template <class Target>
Target& resolve(const SinkHandle<Target>& h) {
  Target* t = h.get();
  if (!t) throw engine::MissingReferenceError("The target of a property sink has been destroyed.");
  return *t;
}

// One component of a vector property, written back with the other two as read in the same write.
template <class Prop, int Axis>
struct ComponentOf {
  using Target = typename Prop::Target;
  using Value = float;
  static float get(Target& t) {
    const engine::Vec3 v = Prop::get(t);
    return Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z);
  }
  static void set(Target& t, float value) {
    engine::Vec3 v = Prop::get(t);
    (Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z)) = value;
    Prop::set(t, v);
  }
};

// The write of one streamed value of type S into the property.
template <class Prop, class S>
void write(typename Prop::Target& t, const S& v) {
  using V = typename Prop::Value;
  if constexpr (std::is_same_v<S, V>) {
    Prop::set(t, v);
  } else if constexpr (std::is_same_v<V, engine::Vec3> && std::is_same_v<S, std::vector<float>>) {
    if (v.size() < 3) throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
    Prop::set(t, engine::Vec3{v[0], v[1], v[2]});
  } else if constexpr (std::is_same_v<V, engine::Vec3> && std::is_same_v<S, Plimb::Common::FasterList<float>>) {
    if (v.Count() < 3)
      throw engine::ArgumentOutOfRangeError(
          "Index was out of range. Must be non-negative and less than the size of the collection.", "index");
    Prop::set(t, engine::Vec3{v[0], v[1], v[2]});
  } else {
    static_assert(sizeof(S) == 0, "this property takes no stream of that kind");
  }
}

template <class Prop>
struct Sink {
  using Target = typename Prop::Target;

  template <class S>
  static Flowlet::Disposable subscribe(const Flowlet::Observable<S>& source, Target& target) {
    return source.subscribe(Flowlet::makeObserver<S>(writer<S>(target)));
  }
  // One callback: the error callback when it takes an error, else the completion callback.
  template <class S, class C>
  static Flowlet::Disposable subscribe(const Flowlet::Observable<S>& source, Target& target, C callback) {
    SinkHandle<Target> h(target);
    if constexpr (std::is_invocable_v<C&, std::exception_ptr, Target&>)
      return source.subscribe(Flowlet::makeObserver<S>(writer<S>(target), onErrorOf(h, std::move(callback))));
    else
      return source.subscribe(
          Flowlet::makeObserver<S>(writer<S>(target), Flowlet::RethrowError{}, onCompletedOf(h, std::move(callback))));
  }
  template <class S, class E, class C>
  static Flowlet::Disposable subscribe(const Flowlet::Observable<S>& source, Target& target, E onError,
                                       C onCompleted) {
    SinkHandle<Target> h(target);
    return source.subscribe(Flowlet::makeObserver<S>(writer<S>(target), onErrorOf(h, std::move(onError)),
                                                     onCompletedOf(h, std::move(onCompleted))));
  }

  template <class S>
  static Flowlet::Observable<S> pass(const Flowlet::Observable<S>& source, Target& target) {
    return source | Flowlet::doAction(writer<S>(target));
  }
  template <class S, class C>
  static Flowlet::Observable<S> pass(const Flowlet::Observable<S>& source, Target& target, C callback) {
    if constexpr (std::is_invocable_v<C&, std::exception_ptr>)
      return source | Flowlet::doAction(writer<S>(target), std::move(callback));
    else
      return source | Flowlet::doAction(writer<S>(target), Flowlet::NoErrorAction{}, std::move(callback));
  }
  template <class S, class E, class C>
  static Flowlet::Observable<S> pass(const Flowlet::Observable<S>& source, Target& target, E onError, C onCompleted) {
    return source | Flowlet::doAction(writer<S>(target), std::move(onError), std::move(onCompleted));
  }

 private:
  template <class S>
  static auto writer(Target& target) {
    return [h = SinkHandle<Target>(target)](const S& v) { write<Prop>(resolve(h), v); };
  }
  // The target's callbacks run only while it lives.
  template <class E>
  static auto onErrorOf(SinkHandle<Target> h, E f) {
    return [h, f = std::move(f)](std::exception_ptr e) mutable {
      if (Target* t = h.get()) f(e, *t);
    };
  }
  template <class C>
  static auto onCompletedOf(SinkHandle<Target> h, C f) {
    return [h, f = std::move(f)]() mutable {
      if (Target* t = h.get()) f(*t);
    };
  }
};

}  // namespace Forgeline::UniTween::detail
