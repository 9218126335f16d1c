#pragma once
// Defines the two forms of a binding that forwards to the transform family on `input`'s transform
// and, when TIE, also ties the handle to `input`'s own object.
#include "bindings/transform_extensions.h"

#define VG_FORWARDED_BINDING_DEF(Class, Name, Widget, T, TIE)                                                  \
  Flowlet::Disposable Class::Name(Widget& input, const Flowlet::ReactiveProperty<T>& property,                 \
                                  BindingTypes bindingType, const FilterList<T>& filters) {                    \
    auto handle = TransformExtensions::Name(input.transform(), property, bindingType, filters);                 \
    return TIE ? Flowlet::disposeWith(handle, input) : handle;                                                  \
  }                                                                                                             \
  Flowlet::Disposable Class::Name(Widget& input, Getter<T> getter, Setter<T> setter, BindingTypes bindingType,  \
                                  const FilterList<T>& filters) {                                              \
    auto handle =                                                                                               \
        TransformExtensions::Name(input.transform(), std::move(getter), std::move(setter), bindingType, filters); \
    return TIE ? Flowlet::disposeWith(handle, input) : handle;                                                  \
  }
