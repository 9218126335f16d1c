/*
 * Ties a transform's position, rotation and scale to properties or to getter and setter pairs, and
 * can clear out a transform's children. Each member is built on the transform's game object, and
 * the macro gives that same object to the form, so both depend on one owner.
 */
#include "bindings/transform_extensions.h"

#include "engine/core/engine.h"

namespace ExtraFlowlet::Bindings {

namespace {
// A transform is part of its object, so the member functions hold the object weakly.
template <class T, class R, class W>
detail::Member<T> onTransform(engine::Transform& input, R read, W write) {
  // The read and write functions are copied into the lambdas, and the transform is fetched from
  // the object at each call. No reference to `input` is kept.
  return detail::member<T>(
      input.gameObject(), [read](engine::GameObject& o) { return read(o.transform()); },
      [write](engine::GameObject& o, const T& v) { write(o.transform(), v); });
}
detail::Member<engine::Vec3> position(engine::Transform& t) {
  return onTransform<engine::Vec3>(t, [](engine::Transform& x) { return x.position(); },
                                   [](engine::Transform& x, engine::Vec3 p) { x.setPosition(p); });
}
detail::Member<float> rotation(engine::Transform& t) {
  return onTransform<float>(t, [](engine::Transform& x) { return x.rotation(); },
                            [](engine::Transform& x, float r) { x.setRotation(r); });
}
// This value is relative to the parent, unlike the world position and rotation above.
detail::Member<engine::Vec3> scale(engine::Transform& t) {
  return onTransform<engine::Vec3>(t, [](engine::Transform& x) { return x.localScale(); },
                                   [](engine::Transform& x, engine::Vec3 s) { x.setLocalScale(s); });
}
}  // namespace

// The forms tie to the transform's object.
#define VG_TRANSFORM_BINDING_DEF(Name, T, MEMBER)                                                              \
  Flowlet::Disposable TransformExtensions::Name(engine::Transform& input, const Flowlet::ReactiveProperty<T>& property, \
                                                BindingTypes bindingType, const FilterList<T>& filters) {        \
    return detail::propertyForm(input.gameObject(), MEMBER(input), property, bindingType, filters);             \
  }                                                                                                             \
  Flowlet::Disposable TransformExtensions::Name(engine::Transform& input, Getter<T> getter, Setter<T> setter,   \
                                                BindingTypes bindingType, const FilterList<T>& filters) {        \
    return detail::getterSetterForm(input.gameObject(), MEMBER(input), std::move(getter), std::move(setter),    \
                                    bindingType, filters);                                                      \
  }

// Each use defines two overloads, one for a property and one for a getter and setter. The last
// argument names the local function above that builds the member.
VG_TRANSFORM_BINDING_DEF(BindPositionTo, engine::Vec3, position)
VG_TRANSFORM_BINDING_DEF(BindRotationTo, float, rotation)
VG_TRANSFORM_BINDING_DEF(BindScaleTo, engine::Vec3, scale)

void TransformExtensions::DeleteAllChildren(engine::Transform& transform) {
  // The test comes before the decrement, so three children give i = 2, 1, 0, and none skips the
  // loop without the unsigned index wrapping. Going backwards keeps the lower indexes valid even
  // if a destroyed child leaves the list at once.
  for (std::size_t i = transform.childCount(); i-- > 0;) engine::destroy(transform.child(i).gameObject());
}

}  // namespace ExtraFlowlet::Bindings
