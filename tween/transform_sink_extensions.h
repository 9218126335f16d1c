/*
 * Turns transform properties into stream targets by pairing small read/write adapters with the
 * generic sink templates. A call on one of the extension classes reduces its target to a
 * transform, then hands the source and the callbacks to the sink for either the whole vector or
 * one axis. The axis form reads the vector, replaces one component and writes the whole back, so
 * an adapter needs both directions even for a write-only stream. The adapters and classes hold no
 * state; what outlives a call is the weak handle and the callbacks captured by the subscription or
 * returned stream.
 */
#pragma once
// Property sinks onto transforms and scene objects: local and world position, local and world
// rotation (Euler angles in degrees; the 2D transform turns about z only, so x and y read 0 and
// are not written), and local scale. Each class has, for its property P:
//   SubscribeToP / DoToP over streams of Vec3, float arrays (std::vector, at least three) and
//   growable float lists (FasterList, at least three), and SubscribeToPX / Y / Z and
//   DoToPX / Y / Z over float streams, each with the callback forms of property_sink.h.
// The scene-object classes take the object's transform at the call.
//
//   TransformLocalScaleExtensions::SubscribeToLocalScaleX(Tweener::Play(0.f, 1.f, law), bar.transform());
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tween/property_sink.h"

namespace Forgeline::UniTween {

namespace detail {
// Position relative to the parent. A whole-vector stream uses only the write; an axis stream also
// uses the read. With the position at (1, 2, 3), the value 5 on the Y sink reads (1, 2, 3) and
// writes (1, 5, 3).
struct LocalPositionProperty {
  using Target = engine::Transform;
  using Value = engine::Vec3;
  static engine::Vec3 get(Target& t) { return t.localPosition(); }
  static void set(Target& t, engine::Vec3 v) { t.setLocalPosition(v); }
};
// Same shape as the local adapter, but both directions go through the world-space accessors. They
// must stay in the same space: an axis write puts back the two components it has just read, so a
// local read paired with a world write would move the other axes.
struct PositionProperty {
  using Target = engine::Transform;
  using Value = engine::Vec3;
  static engine::Vec3 get(Target& t) { return t.position(); }
  static void set(Target& t, engine::Vec3 v) { t.setPosition(v); }
};
// Presents a single angle as a three-component vector, so that rotation fits the same vector and
// axis templates as position and scale. Only z carries information in either direction.
struct LocalRotationProperty {
  using Target = engine::Transform;
  using Value = engine::Vec3;
  // The zeros fill the components that have no counterpart in the transform. They are never
  // written back, because the setter below looks at z alone.
  static engine::Vec3 get(Target& t) { return {0, 0, t.localRotation()}; }
  // Dropping x and y means an X or Y stream leaves the angle as it was: at 90 degrees, the value
  // 30 on the X sink builds (30, 0, 90) and writes 90 again.
  static void set(Target& t, engine::Vec3 v) { t.setLocalRotation(v.z); }
};
// World-space counterpart of the local rotation adapter, with the same rule that z is the angle
// and the other two components are padding.
struct RotationProperty {
  using Target = engine::Transform;
  using Value = engine::Vec3;
  static engine::Vec3 get(Target& t) { return {0, 0, t.rotation()}; }
  // A list stream still needs three elements here, although only the third is used: {0, 0, 45}
  // sets 45 degrees, while {45} raises the range error of the sink's write.
  static void set(Target& t, engine::Vec3 v) { t.setRotation(v.z); }
};
// Scale has all three components stored, so an axis stream changes one and preserves the others:
// the value 0.5 on the X sink turns (1, 2, 3) into (0.5, 2, 3). Separate X and Y streams can
// therefore drive the same transform, since each write starts from the current vector.
struct LocalScaleProperty {
  using Target = engine::Transform;
  using Value = engine::Vec3;
  static engine::Vec3 get(Target& t) { return t.localScale(); }
  static void set(Target& t, engine::Vec3 v) { t.setLocalScale(v); }
};

// The two overloads let one macro body serve both target types. Each returns a reference to the
// live transform, never a copy, because the sink builds its weak handle from that reference.
inline engine::Transform& transformOf(engine::Transform& t) { return t; }
// The sink then holds the owning object weakly through the transform, so a stream into a scene
// object does not keep it alive.
inline engine::Transform& transformOf(engine::GameObject& o) { return o.transform(); }
}  // namespace detail

// The members of one class; TargetType is engine::Transform or engine::GameObject.
#define FORGELINE_TRANSFORM_SINK_MEMBERS(TargetType, Name, Prop)                                                  \
  template <class S, class... Callbacks>                                                                          \
  static Flowlet::Disposable SubscribeTo##Name(const Flowlet::Observable<S>& source, TargetType& target,          \
                                               Callbacks... callbacks) {                                          \
    return detail::Sink<Prop>::subscribe(source, detail::transformOf(target), std::move(callbacks)...);           \
  }                                                                                                               \
  template <class... Callbacks>                                                                                   \
  static Flowlet::Disposable SubscribeTo##Name##X(const Flowlet::Observable<float>& source, TargetType& target,   \
                                                  Callbacks... callbacks) {                                       \
    return detail::Sink<detail::ComponentOf<Prop, 0>>::subscribe(source, detail::transformOf(target),             \
                                                                 std::move(callbacks)...);                        \
  }                                                                                                               \
  template <class... Callbacks>                                                                                   \
  static Flowlet::Disposable SubscribeTo##Name##Y(const Flowlet::Observable<float>& source, TargetType& target,   \
                                                  Callbacks... callbacks) {                                       \
    return detail::Sink<detail::ComponentOf<Prop, 1>>::subscribe(source, detail::transformOf(target),             \
                                                                 std::move(callbacks)...);                        \
  }                                                                                                               \
  template <class... Callbacks>                                                                                   \
  static Flowlet::Disposable SubscribeTo##Name##Z(const Flowlet::Observable<float>& source, TargetType& target,   \
                                                  Callbacks... callbacks) {                                       \
    return detail::Sink<detail::ComponentOf<Prop, 2>>::subscribe(source, detail::transformOf(target),             \
                                                                 std::move(callbacks)...);                        \
  }                                                                                                               \
  template <class S, class... Callbacks>                                                                          \
  static Flowlet::Observable<S> DoTo##Name(const Flowlet::Observable<S>& source, TargetType& target,              \
                                           Callbacks... callbacks) {                                              \
    return detail::Sink<Prop>::pass(source, detail::transformOf(target), std::move(callbacks)...);                \
  }                                                                                                               \
  template <class... Callbacks>                                                                                   \
  static Flowlet::Observable<float> DoTo##Name##X(const Flowlet::Observable<float>& source, TargetType& target,   \
                                                  Callbacks... callbacks) {                                       \
    return detail::Sink<detail::ComponentOf<Prop, 0>>::pass(source, detail::transformOf(target),                  \
                                                            std::move(callbacks)...);                             \
  }                                                                                                               \
  template <class... Callbacks>                                                                                   \
  static Flowlet::Observable<float> DoTo##Name##Y(const Flowlet::Observable<float>& source, TargetType& target,   \
                                                  Callbacks... callbacks) {                                       \
    return detail::Sink<detail::ComponentOf<Prop, 1>>::pass(source, detail::transformOf(target),                  \
                                                            std::move(callbacks)...);                             \
  }                                                                                                               \
  template <class... Callbacks>                                                                                   \
  static Flowlet::Observable<float> DoTo##Name##Z(const Flowlet::Observable<float>& source, TargetType& target,   \
                                                  Callbacks... callbacks) {                                       \
    return detail::Sink<detail::ComponentOf<Prop, 2>>::pass(source, detail::transformOf(target),                  \
                                                            std::move(callbacks)...);                             \
  }

// The name argument is pasted into the method names, so changing it changes what callers write. In
// the whole-vector methods the value type is deduced from the source, and a type that the sink's
// write does not accept stops compilation.
struct TransformLocalPositionExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::Transform, LocalPosition, detail::LocalPositionProperty)
};
struct TransformPositionExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::Transform, Position, detail::PositionProperty)
};
struct TransformLocalRotationExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::Transform, LocalRotation, detail::LocalRotationProperty)
};
// The world angle is set as the stream delivers it, with no wrapping here: 370 is passed on as
// 370.
struct TransformRotationExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::Transform, Rotation, detail::RotationProperty)
};
struct TransformLocalScaleExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::Transform, LocalScale, detail::LocalScaleProperty)
};
// From here on the target is a scene object, but the subscribing callbacks still receive
// engine::Transform&, because the sink is instantiated on the transform. An error callback must
// accept (std::exception_ptr, engine::Transform&); otherwise a lone callback is taken for a
// completion callback.
struct GameObjectLocalPositionExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::GameObject, LocalPosition, detail::LocalPositionProperty)
};
struct GameObjectPositionExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::GameObject, Position, detail::PositionProperty)
};
struct GameObjectLocalRotationExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::GameObject, LocalRotation, detail::LocalRotationProperty)
};
struct GameObjectRotationExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::GameObject, Rotation, detail::RotationProperty)
};
// With two callbacks the error one comes first and the completion one second, as in the other
// classes; the pack is forwarded in the order given.
struct GameObjectLocalScaleExtensions {
  FORGELINE_TRANSFORM_SINK_MEMBERS(engine::GameObject, LocalScale, detail::LocalScaleProperty)
};

#undef FORGELINE_TRANSFORM_SINK_MEMBERS

}  // namespace Forgeline::UniTween
