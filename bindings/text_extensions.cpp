/*
 * Ties a label's text, font size and colour to properties or getters. For each value a Member
 * pairs a read with a write function, and a form from detail joins that member to the source.
 * Overloads for numbers, dates and spans only choose a converter and pass on to the converting
 * template in the header, while the others call a form directly. Filters are handed through
 * unchanged on each path.
 */
#include "bindings/text_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
// Reading drops the fraction, so a label size of 14.5 reads as 14. Writing goes through float,
// which holds whole numbers exactly up to 16777216.
detail::Member<std::int32_t> fontSize(engine::Label& input) {
  return detail::member<std::int32_t>(
      input, [](engine::Label& l) { return static_cast<std::int32_t>(l.fontSize); },
      [](engine::Label& l, std::int32_t v) { l.fontSize = static_cast<float>(v); });
}
// Goes through the label's colour accessors, whereas the font size above is a plain field.
detail::Member<engine::Color> color(engine::Label& input) {
  return detail::member<engine::Color>(input, [](engine::Label& l) { return l.getColor(); },
                                       [](engine::Label& l, const engine::Color& c) { l.setColor(c); });
}
// Each call builds a new default-constructed converter, so two bindings made by the overloads
// below do not share an instance.
template <class C>
std::shared_ptr<C> make() {
  return std::make_shared<C>();
}
}  // namespace

using Flowlet::Disposable;
using Text = TextExtensions::Text;

// There is no binding type to pass, because a read-only source gives the label nothing to write
// back to.
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReadOnlyReactiveProperty<Text>& property,
                                      const FilterList<Text>& filters) {
  return detail::readOnlyForm(input, text(input), property, filters);
}
// The direction is fixed to OneWay here instead of being a parameter, as it is in BindColorTo.
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<Text>& property,
                                      const FilterList<Text>& filters) {
  return detail::propertyForm(input, text(input), property, BindingTypes::OneWay, filters);
}
// Naming the template argument matters: with S given, the pointer to the concrete converter
// converts to the IConverter pointer the template expects. Left to deduction, S could not be found
// from that argument.
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<std::int32_t>& property,
                                      const FilterList<Text>& filters) {
  return BindTextTo<std::int32_t>(input, property, make<Converters::TextToIntConverter>(), filters);
}
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<float>& property,
                                      const FilterList<Text>& filters) {
  return BindTextTo<float>(input, property, make<Converters::TextToFloatConverter>(), filters);
}
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<double>& property,
                                      const FilterList<Text>& filters) {
  return BindTextTo<double>(input, property, make<Converters::TextToDoubleConverter>(), filters);
}
// The format is handed to the converter when it is built, so two labels can show the same property
// in different formats.
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<DateTime>& property,
                                      const std::string& dateTimeFormat, const FilterList<Text>& filters) {
  return BindTextTo<DateTime>(input, property, std::make_shared<Converters::TextToDateConverter>(dateTimeFormat),
                              filters);
}
Disposable TextExtensions::BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<TimeSpan>& property,
                                      const FilterList<Text>& filters) {
  return BindTextTo<TimeSpan>(input, property, make<Converters::TextToTimeSpanConverter>(), filters);
}
// The getter is moved into the binding, so whatever it captures by reference has to outlive that
// binding.
Disposable TextExtensions::BindTextTo(engine::Label& input, Getter<Text> getter, const FilterList<Text>& filters) {
  return detail::getterForm(input, text(input), std::move(getter), filters);
}

// Filters see the integer, because the change to float happens in the member's write function,
// after the form. A filter that limits the size therefore works with 18, not 18.0f.
Disposable TextExtensions::BindFontSizeTo(engine::Label& input, const Flowlet::ReactiveProperty<std::int32_t>& property,
                                          const FilterList<std::int32_t>& filters) {
  return detail::propertyForm(input, fontSize(input), property, BindingTypes::OneWay, filters);
}
Disposable TextExtensions::BindFontSizeTo(engine::Label& input,
                                          const Flowlet::ReadOnlyReactiveProperty<std::int32_t>& property,
                                          const FilterList<std::int32_t>& filters) {
  return detail::readOnlyForm(input, fontSize(input), property, filters);
}
Disposable TextExtensions::BindFontSizeTo(engine::Label& input, Getter<std::int32_t> getter,
                                          const FilterList<std::int32_t>& filters) {
  return detail::getterForm(input, fontSize(input), std::move(getter), filters);
}

// The caller's direction goes to the form as it is, which makes colour the one label value here
// whose property binding is not fixed to OneWay.
Disposable TextExtensions::BindColorTo(engine::Label& input, const Flowlet::ReactiveProperty<engine::Color>& property,
                                       BindingTypes bindingType, const FilterList<engine::Color>& filters) {
  return detail::propertyForm(input, color(input), property, bindingType, filters);
}
Disposable TextExtensions::BindColorTo(engine::Label& input,
                                       const Flowlet::ReadOnlyReactiveProperty<engine::Color>& property,
                                       const FilterList<engine::Color>& filters) {
  return detail::readOnlyForm(input, color(input), property, filters);
}
// The getter and setter together take the place of a property: one supplies the source's colour,
// the other accepts a colour for it, and bindingType says which directions apply.
Disposable TextExtensions::BindColorTo(engine::Label& input, Getter<engine::Color> getter,
                                       Setter<engine::Color> setter, BindingTypes bindingType,
                                       const FilterList<engine::Color>& filters) {
  return detail::getterSetterForm(input, color(input), std::move(getter), std::move(setter), bindingType, filters);
}

}  // namespace ExtraFlowlet::Bindings
