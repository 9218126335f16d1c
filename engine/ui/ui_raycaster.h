#pragma once
// Pointer hits on the UI: every graphic that takes hits under a screen point, topmost first
// (layers top down, later siblings before earlier ones). A graphic takes hits when it is a
// raycast target, its canvas (and root canvas) receive the pointer, no canvas group above it
// turns blocking off, and every mask above it contains the point.
#include <vector>

#include "engine/ui/canvas_layers.h"
#include "engine/ui/pointer_event.h"

namespace engine {

std::vector<PointerHit> raycastUi(const std::vector<CanvasLayer>& layers, Vec2 screen, bool firstOnly = false);

}  // namespace engine
