#pragma once
// Meat for the red wolf, which finds it by its tag "Meat".
#include "engine/core/component.h"
#include "engine/core/registry.h"

class WolfMeat : public engine::Component {
  VG_COMPONENT(WolfMeat)
};
