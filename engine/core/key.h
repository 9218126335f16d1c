#pragma once
// The keys the window reports and the game and the text widgets read. Escape is also the phone's
// back button. `Unknown` (a key the game has no use for) has no name in data.
#include "engine/core/fields.h"

namespace engine {

enum class Key { Backspace, Delete, Return, Escape, Tab, Left, Right, Up, Down, Home, End, Space, Unknown };

}  // namespace engine

VG_ENUM_NAMES(engine::Key, {"Backspace", 0}, {"Delete", 1}, {"Return", 2}, {"Escape", 3}, {"Tab", 4}, {"Left", 5},
              {"Right", 6}, {"Up", 7}, {"Down", 8}, {"Home", 9}, {"End", 10}, {"Space", 11});
