#pragma once
// The hero's life state. Nothing enters Running; every test that accepts Playing accepts it too.
#include "engine/core/fields.h"

enum class EUnitState : int { Playing = 0, Die = 1, Win = 2, Running = 3 };
VG_ENUM_NAMES(EUnitState, {"Playing", 0}, {"Die", 1}, {"Win", 2}, {"Running", 3});
