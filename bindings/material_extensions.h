#pragma once
// Binding of a material's main colour. A material is shared by renderers and is not a scene
// object, so nothing ends the binding but its handle: it holds the material until disposed.
#include <memory>

#include "bindings/generic_bindings.h"
#include "engine/render/material.h"

namespace ExtraFlowlet::Bindings {

struct MaterialExtensions {
  static Flowlet::Disposable BindColorTo(const std::shared_ptr<engine::Material>& input,
                                         const Flowlet::ReactiveProperty<engine::Color>& property,
                                         BindingTypes bindingType, const FilterList<engine::Color>& filters);
  static Flowlet::Disposable BindColorTo(const std::shared_ptr<engine::Material>& input,
                                         Getter<engine::Color> getter, Setter<engine::Color> setter,
                                         BindingTypes bindingType, const FilterList<engine::Color>& filters);
};

}  // namespace ExtraFlowlet::Bindings
