#pragma once
// The forms every member binding is made of: a getter and a setter over one member of a component
// (side A), bound through `GenericBindings::Bind` to the caller's value (side B), the handle tied to
// the component's object so that destroying the object ends the binding. The member functions hold
// the component weakly; once it is gone, the tie has already ended the binding.
#include <memory>
#include <type_traits>

#include "bindings/generic_bindings.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rx/dispose_with.h"

namespace ExtraFlowlet::Bindings::detail {

template <class T>
struct Member {
  Getter<T> get;
  Setter<T> set;
};

// `read(component)` and `write(component, value)` over a weak handle to `input`.
template <class T, class C, class R, class W>
Member<T> member(C& input, R read, W write) {
  engine::Ref<C> ref(&input);
  return {[ref, read] { return T(read(*ref)); }, [ref, write](const T& v) { write(*ref, v); }};
}

template <class T, class C>
Flowlet::Disposable propertyForm(C& input, const Member<T>& m, const Flowlet::ReactiveProperty<T>& property,
                                 BindingTypes bindingType, const FilterList<T>& filters) {
  return Flowlet::disposeWith(GenericBindings::Bind<T>(m.get, m.set, property, bindingType, filters), input);
}

template <class T, class C>
Flowlet::Disposable readOnlyForm(C& input, const Member<T>& m, const Flowlet::ReadOnlyReactiveProperty<T>& property,
                                 const FilterList<T>& filters) {
  return Flowlet::disposeWith(GenericBindings::Bind<T>(m.set, property, filters), input);
}

template <class T, class C>
Flowlet::Disposable getterSetterForm(C& input, const Member<T>& m, Getter<T> getter, Setter<T> setter,
                                     BindingTypes bindingType, const FilterList<T>& filters) {
  return Flowlet::disposeWith(
      GenericBindings::Bind<T>(m.get, m.set, std::move(getter), std::move(setter), bindingType, filters), input);
}

template <class T, class C>
Flowlet::Disposable getterForm(C& input, const Member<T>& m, Getter<T> getter, const FilterList<T>& filters) {
  return Flowlet::disposeWith(
      GenericBindings::Bind<T>(m.get, m.set, std::move(getter), nullptr, BindingTypes::OneWay, filters), input);
}

template <class T, class S, class C>
Flowlet::Disposable convertingForm(C& input, const Member<T>& m, const Flowlet::ReactiveProperty<S>& property,
                                   std::shared_ptr<Converters::IConverter<T, S>> converter, BindingTypes bindingType,
                                   const FilterList<T>& filters) {
  return Flowlet::disposeWith(
      GenericBindings::Bind<T, S>(m.get, m.set, property, std::move(converter), bindingType, filters), input);
}

template <class T, class S, class C>
Flowlet::Disposable convertingGetterForm(C& input, const Member<T>& m, Getter<S> getter,
                                         std::shared_ptr<Converters::IConverter<T, S>> converter,
                                         const FilterList<T>& filters) {
  return Flowlet::disposeWith(GenericBindings::Bind<T, S>(m.get, m.set, std::move(getter), nullptr, std::move(converter),
                                                          BindingTypes::OneWay, filters),
                              input);
}

}  // namespace ExtraFlowlet::Bindings::detail

// Declares and defines the two usual forms of a member binding: property form and getter-setter
// form. `MEMBER(input)` makes the member's getter and setter.
#define VG_MEMBER_BINDING_DECL(Name, Widget, T)                                                            \
  static ::Flowlet::Disposable Name(Widget& input, const ::Flowlet::ReactiveProperty<T>& property,        \
                                    ::ExtraFlowlet::BindingTypes bindingType,                             \
                                    const ::ExtraFlowlet::FilterList<T>& filters);                         \
  static ::Flowlet::Disposable Name(Widget& input, ::ExtraFlowlet::Getter<T> getter,                      \
                                    ::ExtraFlowlet::Setter<T> setter, ::ExtraFlowlet::BindingTypes bindingType, \
                                    const ::ExtraFlowlet::FilterList<T>& filters)

#define VG_MEMBER_BINDING_DEF(Class, Name, Widget, T, MEMBER)                                                   \
  ::Flowlet::Disposable Class::Name(Widget& input, const ::Flowlet::ReactiveProperty<T>& property,             \
                                    ::ExtraFlowlet::BindingTypes bindingType,                                  \
                                    const ::ExtraFlowlet::FilterList<T>& filters) {                             \
    return ::ExtraFlowlet::Bindings::detail::propertyForm(input, MEMBER(input), property, bindingType, filters); \
  }                                                                                                             \
  ::Flowlet::Disposable Class::Name(Widget& input, ::ExtraFlowlet::Getter<T> getter,                           \
                                    ::ExtraFlowlet::Setter<T> setter, ::ExtraFlowlet::BindingTypes bindingType,     \
                                    const ::ExtraFlowlet::FilterList<T>& filters) {                             \
    return ::ExtraFlowlet::Bindings::detail::getterSetterForm(input, MEMBER(input), std::move(getter),          \
                                                              std::move(setter), bindingType, filters);         \
  }
