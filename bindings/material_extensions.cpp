/*
 * Binds a material's colour to a property or to a getter and setter by calling the generic binding
 * directly. No scene object is involved, so the caller must keep the returned handle and dispose
 * it.
 */
#include "bindings/material_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
// Captures the shared pointer by value, so the binding's functions keep the material alive.
Getter<engine::Color> read(const std::shared_ptr<engine::Material>& m) {
  return [m] { return m->color; };
}
Setter<engine::Color> write(const std::shared_ptr<engine::Material>& m) {
  return [m](const engine::Color& c) { m->color = c; };
}
}  // namespace

Flowlet::Disposable MaterialExtensions::BindColorTo(const std::shared_ptr<engine::Material>& input,
                                                    const Flowlet::ReactiveProperty<engine::Color>& property,
                                                    BindingTypes bindingType, const FilterList<engine::Color>& filters) {
  // When two-way, the colour is polled each frame, so a change made elsewhere to the shared
  // material also reaches the property.
  return GenericBindings::Bind<engine::Color>(read(input), write(input), property, bindingType, filters);
}

Flowlet::Disposable MaterialExtensions::BindColorTo(const std::shared_ptr<engine::Material>& input,
                                                    Getter<engine::Color> getter, Setter<engine::Color> setter,
                                                    BindingTypes bindingType, const FilterList<engine::Color>& filters) {
  // The colour type must be spelled out, since no argument of this overload lets it be deduced.
  return GenericBindings::Bind<engine::Color>(read(input), write(input), std::move(getter), std::move(setter),
                                              bindingType, filters);
}

}  // namespace ExtraFlowlet::Bindings
