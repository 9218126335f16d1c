#pragma once
// The menu scene's house: shows the menu's room view when the menu opens, or, on the first run,
// plays the story intro (from the bridge's intro template) with the room hidden until the intro
// walks into it.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class MenuHouse : public engine::Component {
  VG_COMPONENT(MenuHouse)
 public:
  void start() override;
};
