/*
 * Drives an image's fill amount from a float property, a polled getter or a double property. The
 * three overloads share one getter and setter pair and are fixed to one-way, so the image never
 * writes back to its source.
 */
#include "bindings/image_extensions.h"

#include "bindings/converters.h"

namespace ExtraFlowlet::Bindings {

namespace {
// The getter is there because the shared forms take a pair; a one-way binding returns before it
// would start polling it.
detail::Member<float> fill(engine::Image& input) {
  return detail::member<float>(input, [](engine::Image& i) { return i.getFillAmount(); },
                               [](engine::Image& i, float v) { i.setFillAmount(v); });
}
}  // namespace

Flowlet::Disposable ImageExtensions::BindFillAmountTo(engine::Image& input,
                                                      const Flowlet::ReactiveProperty<float>& property,
                                                      const FilterList<float>& filters) {
  return detail::propertyForm(input, fill(input), property, BindingTypes::OneWay, filters);
}
Flowlet::Disposable ImageExtensions::BindFillAmountTo(engine::Image& input, Getter<float> getter,
                                                      const FilterList<float>& filters) {
  return detail::getterForm(input, fill(input), std::move(getter), filters);
}
Flowlet::Disposable ImageExtensions::BindFillAmountTo(engine::Image& input,
                                                      const Flowlet::ReactiveProperty<double>& property,
                                                      const FilterList<float>& filters) {
  // Narrowing comes before the filters and the distinct step, so 0.5 followed by 0.5000000001 is
  // the same float twice and, with no filters, sets the image once.
  return detail::convertingForm<float, double>(input, fill(input), property,
                                               std::make_shared<Converters::DoubleToFloatConverter>(),
                                               BindingTypes::OneWay, filters);
}

}  // namespace ExtraFlowlet::Bindings
