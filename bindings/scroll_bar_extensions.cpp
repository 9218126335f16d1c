/*
 * Describes a scroll bar's size, value and step count as getter and setter pairs, from which the
 * macros at the end define the bindings. Size and value go through the scroll bar's own setters;
 * the step count is a plain field and needs an extra write.
 */
#include "bindings/scroll_bar_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
detail::Member<float> size(engine::Scrollbar& input) {
  return detail::member<float>(input, [](engine::Scrollbar& s) { return s.size(); },
                               [](engine::Scrollbar& s, float v) { s.setSize(v); });
}
detail::Member<float> value(engine::Scrollbar& input) {
  return detail::member<float>(input, [](engine::Scrollbar& s) { return s.value(); },
                               [](engine::Scrollbar& s, float v) { s.setValue(v); });
}
detail::Member<std::int32_t> steps(engine::Scrollbar& input) {
  return detail::member<std::int32_t>(input, [](engine::Scrollbar& s) { return s.numberOfSteps; },
                                      [](engine::Scrollbar& s, std::int32_t n) {
                                        s.numberOfSteps = n;
                                        // Writing the current value back puts it through
                                        // `setValue` under the new step count, so the count must
                                        // be stored first.
                                        s.setValue(s.value());
                                      });
}
}  // namespace

VG_MEMBER_BINDING_DEF(ScrollBarExtensions, BindSizeTo, engine::Scrollbar, float, size)
VG_MEMBER_BINDING_DEF(ScrollBarExtensions, BindValueTo, engine::Scrollbar, float, value)
VG_MEMBER_BINDING_DEF(ScrollBarExtensions, BindStepsTo, engine::Scrollbar, std::int32_t, steps)

}  // namespace ExtraFlowlet::Bindings
