#pragma once
// The level's state: BEGIN when the gameplay scene starts, PLAYING once play opens, then WIN or
// LOSE for good. Only LevelRules changes it.
#include "engine/core/fields.h"

enum class GameState : int { BEGIN = 0, PLAYING = 1, WIN = 2, LOSE = 3 };
VG_ENUM_NAMES(GameState, {"BEGIN", 0}, {"PLAYING", 1}, {"WIN", 2}, {"LOSE", 3});
