/*
 * Describes a slider's value, limits and normalized value as getter and setter pairs for the
 * binding macros. The limits are plain fields, so their setters also write the value again to
 * bring it under the new limit.
 */
#include "bindings/slider_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
detail::Member<float> value(engine::Slider& input) {
  return detail::member<float>(input, [](engine::Slider& s) { return s.value(); },
                               [](engine::Slider& s, float v) { s.setValue(v); });
}
detail::Member<float> maxValue(engine::Slider& input) {
  return detail::member<float>(input, [](engine::Slider& s) { return s.maxValue; },
                               [](engine::Slider& s, float v) {
                                 s.maxValue = v;
                                 // Runs after the new maximum is stored, so that `setValue` works
                                 // with it; in the other order the value would be set under the
                                 // old limit.
                                 s.setValue(s.value());
                               });
}
detail::Member<float> minValue(engine::Slider& input) {
  return detail::member<float>(input, [](engine::Slider& s) { return s.minValue; },
                               [](engine::Slider& s, float v) {
                                 s.minValue = v;
                                 // The same order holds for the minimum: limit first, then the
                                 // value.
                                 s.setValue(s.value());
                               });
}
// Reads and writes the same slider position as `value`, but leaves the conversion to the slider.
detail::Member<float> normalized(engine::Slider& input) {
  return detail::member<float>(input, [](engine::Slider& s) { return s.normalizedValue(); },
                               [](engine::Slider& s, float t) { s.setNormalizedValue(t); });
}
}  // namespace

VG_MEMBER_BINDING_DEF(SliderExtensions, BindValueTo, engine::Slider, float, value)
VG_MEMBER_BINDING_DEF(SliderExtensions, BindMaxValueTo, engine::Slider, float, maxValue)
VG_MEMBER_BINDING_DEF(SliderExtensions, BindMinValueTo, engine::Slider, float, minValue)
VG_MEMBER_BINDING_DEF(SliderExtensions, BindNormalizedValueTo, engine::Slider, float, normalized)

}  // namespace ExtraFlowlet::Bindings
