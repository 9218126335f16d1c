/*
 * Hands each field of the base to a visitor under a fixed text name, so data keyed by these names
 * depends on them.
 */
#include "level/chars_base.h"

VG_REGISTER_COMPONENT(CharsBase);

void CharsBase::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "skull", skull);
  field(v, "_charStage", _charStage);
  field(v, "_charType", _charType);
  field(v, "saPlayer", saPlayer);
  field(v, "str_Win", str_Win);
  field(v, "str_Lose", str_Lose);
  field(v, "str_Win2", str_Win2);
  field(v, "freezyAnimationName", freezyAnimationName);
  field(v, "fireAnimationName", fireAnimationName);
}
