#pragma once
// Bindings of an input field's text (plain, or read as a number: text that does not parse gives 0,
// which is then shown), its caret colour (the caret graphic's colour) and the colour of its text
// label (bound on the label and ended with either object).
#include <string>

#include "bindings/member_binding.h"
#include "engine/ui/input_field.h"

namespace ExtraFlowlet::Bindings {

struct InputFieldExtensions {
  VG_MEMBER_BINDING_DECL(BindTextTo, engine::InputField, std::string);
  static Flowlet::Disposable BindTextTo(engine::InputField& input, const Flowlet::ReactiveProperty<std::int32_t>& property,
                                        BindingTypes bindingType, const FilterList<std::string>& filters);
  static Flowlet::Disposable BindTextTo(engine::InputField& input, const Flowlet::ReactiveProperty<float>& property,
                                        BindingTypes bindingType, const FilterList<std::string>& filters);
  static Flowlet::Disposable BindTextTo(engine::InputField& input, const Flowlet::ReactiveProperty<double>& property,
                                        BindingTypes bindingType, const FilterList<std::string>& filters);
  // Needs the field's caret graphic.
  VG_MEMBER_BINDING_DECL(BindCaretColorTo, engine::InputField, engine::Color);
  // Needs the field's text label.
  VG_MEMBER_BINDING_DECL(BindColorTo, engine::InputField, engine::Color);
};

}  // namespace ExtraFlowlet::Bindings
