/*
 * Binds four plain fields of a scroll view through one shared template, instantiated once per
 * field and passed to the macros by name.
 */
#include "bindings/scroll_rect_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
// The field is a template argument, not a captured value, so each instance is an ordinary function
// taking just the scroll view, the same shape as the hand-written helpers of other bindings.
template <class T, T engine::ScrollView::*Field>
detail::Member<T> field(engine::ScrollView& input) {
  return detail::member<T>(input, [](engine::ScrollView& s) { return s.*Field; },
                           [](engine::ScrollView& s, const T& v) { s.*Field = v; });
}
auto deceleration = field<float, &engine::ScrollView::decelerationRate>;
auto elasticity = field<float, &engine::ScrollView::elasticity>;
auto horizontal = field<bool, &engine::ScrollView::horizontal>;
auto vertical = field<bool, &engine::ScrollView::vertical>;
}  // namespace

VG_MEMBER_BINDING_DEF(ScrollRectExtensions, BindDecelerationRateTo, engine::ScrollView, float, deceleration)
VG_MEMBER_BINDING_DEF(ScrollRectExtensions, BindElasticityTo, engine::ScrollView, float, elasticity)
VG_MEMBER_BINDING_DEF(ScrollRectExtensions, BindHorizontalTo, engine::ScrollView, bool, horizontal)
VG_MEMBER_BINDING_DEF(ScrollRectExtensions, BindVerticalTo, engine::ScrollView, bool, vertical)

}  // namespace ExtraFlowlet::Bindings
