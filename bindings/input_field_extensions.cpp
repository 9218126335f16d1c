/*
 * Binds an input field's text, caret colour and label colour. Text and caret colour go through
 * getter and setter pairs on the field itself, and numeric properties add a converter on top of
 * the text pair. Label colour is handed to the text label's own binding, whose handle is then tied
 * to the field as well.
 */
#include "bindings/input_field_extensions.h"

#include "bindings/converters.h"
#include "bindings/text_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
detail::Member<std::string> text(engine::InputField& input) {
  return detail::member<std::string>(input, [](engine::InputField& f) { return f.text(); },
                                     [](engine::InputField& f, const std::string& t) { f.setText(t); });
}
detail::Member<engine::Color> caretColor(engine::InputField& input) {
  // The caret is looked up on each read and write, not once at binding time, so it must exist
  // whenever a value passes, and a replaced caret is picked up.
  return detail::member<engine::Color>(input, [](engine::InputField& f) { return f.caret->getColor(); },
                                       [](engine::InputField& f, const engine::Color& c) { f.caret->setColor(c); });
}
// Side A is the string, so filters see text and not the number. In a two-way binding the text is
// polled each frame: with an int property at 7, typing "abc" converts to 0, the property takes 0,
// and its new value comes back as the shown text.
template <class S, class C>
Flowlet::Disposable number(engine::InputField& input, const Flowlet::ReactiveProperty<S>& property,
                           BindingTypes bindingType, const FilterList<std::string>& filters) {
  return detail::convertingForm<std::string, S>(input, text(input), property, std::make_shared<C>(), bindingType,
                                                filters);
}
}  // namespace

// In the getter and setter form, any binding type but one-way needs a setter; an empty one throws
// before anything is subscribed.
VG_MEMBER_BINDING_DEF(InputFieldExtensions, BindTextTo, engine::InputField, std::string, text)
VG_MEMBER_BINDING_DEF(InputFieldExtensions, BindCaretColorTo, engine::InputField, engine::Color, caretColor)

Flowlet::Disposable InputFieldExtensions::BindTextTo(engine::InputField& input,
                                                     const Flowlet::ReactiveProperty<std::int32_t>& property,
                                                     BindingTypes bindingType, const FilterList<std::string>& filters) {
  return number<std::int32_t, Converters::TextToIntConverter>(input, property, bindingType, filters);
}
Flowlet::Disposable InputFieldExtensions::BindTextTo(engine::InputField& input,
                                                     const Flowlet::ReactiveProperty<float>& property,
                                                     BindingTypes bindingType, const FilterList<std::string>& filters) {
  return number<float, Converters::TextToFloatConverter>(input, property, bindingType, filters);
}
Flowlet::Disposable InputFieldExtensions::BindTextTo(engine::InputField& input,
                                                     const Flowlet::ReactiveProperty<double>& property,
                                                     BindingTypes bindingType, const FilterList<std::string>& filters) {
  return number<double, Converters::TextToDoubleConverter>(input, property, bindingType, filters);
}

Flowlet::Disposable InputFieldExtensions::BindColorTo(engine::InputField& input,
                                                      const Flowlet::ReactiveProperty<engine::Color>& property,
                                                      BindingTypes bindingType,
                                                      const FilterList<engine::Color>& filters) {
  // The label is dereferenced once, here, so it must already be set, and the binding stays with
  // this label even if the field is given another one later.
  auto handle = TextExtensions::BindColorTo(*input.textComponent, property, bindingType, filters);
  // The label's binding knows nothing of the field, so this second tie is what ends it when the
  // field is destroyed while the label lives on.
  return Flowlet::disposeWith(handle, input);
}
Flowlet::Disposable InputFieldExtensions::BindColorTo(engine::InputField& input, Getter<engine::Color> getter,
                                                      Setter<engine::Color> setter, BindingTypes bindingType,
                                                      const FilterList<engine::Color>& filters) {
  auto handle =
      TextExtensions::BindColorTo(*input.textComponent, std::move(getter), std::move(setter), bindingType, filters);
  return Flowlet::disposeWith(handle, input);
}

}  // namespace ExtraFlowlet::Bindings
