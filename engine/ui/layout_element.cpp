/*
 * Registers the component and passes its sizing fields to a visitor under fixed names, which must
 * stay stable for data already written with them.
 */
#include "engine/ui/layout_element.h"

namespace engine {

VG_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::visit(FieldVisitor& v) {
  field(v, "ignoreLayout", ignoreLayout);
  field(v, "minWidth", minWidth);
  field(v, "minHeight", minHeight);
  field(v, "preferredWidth", preferredWidth);
  field(v, "preferredHeight", preferredHeight);
  field(v, "flexibleWidth", flexibleWidth);
  field(v, "flexibleHeight", flexibleHeight);
  field(v, "layoutPriority", layoutPriority);
}

}  // namespace engine
