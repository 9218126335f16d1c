/*
 * Ties a toggle's on flag to its sources; isOn supplies the read and write functions that the
 * macro's definitions use.
 */
#include "bindings/toggle_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
detail::Member<bool> isOn(engine::Toggle& input) {
  return detail::member<bool>(input, [](engine::Toggle& t) { return t.isOn(); },
                              [](engine::Toggle& t, bool on) { t.setIsOn(on); });
}
}  // namespace

VG_MEMBER_BINDING_DEF(ToggleExtensions, BindToggleTo, engine::Toggle, bool, isOn)

}  // namespace ExtraFlowlet::Bindings
