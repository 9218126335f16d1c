#pragma once
// Marks a direction changer; the hero recognises them by their tag "ChangeDir".
#include "engine/core/component.h"
#include "engine/core/registry.h"

class ChangeDirController : public engine::Component {
  VG_COMPONENT(ChangeDirController)
};
