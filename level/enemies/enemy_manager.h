#pragma once
// Marks the group that holds a level's enemies; it has no behaviour of its own.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class EnemyManager : public engine::Component {
  VG_COMPONENT(EnemyManager)
};
