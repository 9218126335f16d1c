/*
 * Offers one static function name per label value, with the type of the source choosing the
 * overload: a property, a read-only property or a getter. The plain overloads are defined in the
 * .cpp file; the two converting templates stay here so that callers can use them with their own
 * source types. Both kinds reach the label's text through the private text member. Filters have no
 * default, so a call has to pass a list even when it wants none.
 */
#pragma once
// Bindings of a label's text, font size and colour. Text and font size only ever follow their
// source: other code writing the label never reaches it. Numbers, dates and spans are shown
// through the stock converters; text filters apply whatever the source type.
#include <string>

#include "bindings/converters.h"
#include "bindings/member_binding.h"
#include "engine/ui/label.h"

namespace ExtraFlowlet::Bindings {

// Holds no state of its own: what a binding needs is passed in, and the Disposable returned is the
// caller's handle for ending it.
struct TextExtensions {
  using Text = std::string;

  // For sources that can be read but not set.
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReadOnlyReactiveProperty<Text>& property,
                                        const FilterList<Text>& filters);
  // The source is already text, so no converter takes part and the filters work on the property's
  // own value type.
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<Text>& property,
                                        const FilterList<Text>& filters);
  // Filters are typed on Text although the property holds an integer, so a filter cannot do
  // arithmetic on the number itself.
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<std::int32_t>& property,
                                        const FilterList<Text>& filters);
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<float>& property,
                                        const FilterList<Text>& filters);
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<double>& property,
                                        const FilterList<Text>& filters);
  // The format sits before the filters and has no default, so each caller states how the date is
  // to look.
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<DateTime>& property,
                                        const std::string& dateTimeFormat, const FilterList<Text>& filters);
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<TimeSpan>& property,
                                        const FilterList<Text>& filters);
  // S is the source's type and Text the label's. The converter must be held as a pointer to
  // IConverter<Text, S> for S to be deduced; with a pointer to a derived converter, name S in the
  // call, as in BindTextTo<float>(...).
  template <class S>
  static Flowlet::Disposable BindTextTo(engine::Label& input, const Flowlet::ReactiveProperty<S>& property,
                                        std::shared_ptr<Converters::IConverter<Text, S>> converter,
                                        const FilterList<Text>& filters) {
    return detail::convertingForm<Text, S>(input, text(input), property, std::move(converter), BindingTypes::OneWay,
                                           filters);
  }
  static Flowlet::Disposable BindTextTo(engine::Label& input, Getter<Text> getter, const FilterList<Text>& filters);
  // type_identity_t keeps the getter out of template deduction, so S comes from the converter
  // alone. That allows a lambda to be passed as the getter, since it can then convert to
  // Getter<S>.
  template <class S>
  static Flowlet::Disposable BindTextTo(engine::Label& input, std::type_identity_t<Getter<S>> getter,
                                        std::shared_ptr<Converters::IConverter<Text, S>> converter,
                                        const FilterList<Text>& filters) {
    return detail::convertingGetterForm<Text, S>(input, text(input), std::move(getter), std::move(converter), filters);
  }

  // The label's size is a float; it takes the integer as it is.
  static Flowlet::Disposable BindFontSizeTo(engine::Label& input, const Flowlet::ReactiveProperty<std::int32_t>& property,
                                            const FilterList<std::int32_t>& filters);
  // The read-only form has the same integer filters as the property form above.
  static Flowlet::Disposable BindFontSizeTo(engine::Label& input,
                                            const Flowlet::ReadOnlyReactiveProperty<std::int32_t>& property,
                                            const FilterList<std::int32_t>& filters);
  static Flowlet::Disposable BindFontSizeTo(engine::Label& input, Getter<std::int32_t> getter,
                                            const FilterList<std::int32_t>& filters);

  // bindingType has no default, so the caller has to state the direction.
  static Flowlet::Disposable BindColorTo(engine::Label& input, const Flowlet::ReactiveProperty<engine::Color>& property,
                                         BindingTypes bindingType, const FilterList<engine::Color>& filters);
  static Flowlet::Disposable BindColorTo(engine::Label& input,
                                         const Flowlet::ReadOnlyReactiveProperty<engine::Color>& property,
                                         const FilterList<engine::Color>& filters);
  // Both functions are taken by value and moved into the binding, so the caller need not keep its
  // own copies.
  static Flowlet::Disposable BindColorTo(engine::Label& input, Getter<engine::Color> getter,
                                         Setter<engine::Color> setter, BindingTypes bindingType,
                                         const FilterList<engine::Color>& filters);

 private:
  // Defined in the header because the templates above call it; the members for font size and
  // colour are needed only by the .cpp file and live there.
  static detail::Member<Text> text(engine::Label& input) {
    return detail::member<Text>(input, [](engine::Label& l) { return l.text(); },
                                [](engine::Label& l, const Text& t) { l.setText(t); });
  }
};

}  // namespace ExtraFlowlet::Bindings
