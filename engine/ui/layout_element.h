#pragma once
// Sizes a layout group may read from a child: minimum, preferred and flexible width and height
// (-1: not set), and ignoreLayout, which takes the child out of its group's arrangement.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class LayoutElement : public Component {
  VG_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  void visit(FieldVisitor& v) override;
};

}  // namespace engine
