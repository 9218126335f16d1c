#pragma once
// The UI as it stands this moment, in drawing order: one layer per sorting canvas (a root canvas
// or a nested one that overrides sorting), bottom layer first, each with its graphics in
// hierarchy order (later on top), carrying the canvas groups' alpha and pointer gate and the
// masks that clip them. Built fresh for each pointer test and each frame's drawing, so a popup
// opened by a click is hit by the next press of the same frame.
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Canvas;
class Graphic;
class RectMask;

struct UiElement {
  Graphic* graphic = nullptr;
  float alpha = 1;
  bool blocksRaycasts = true;
  std::vector<RectMask*> masks;  // outermost first
};

struct CanvasLayer {
  Canvas* canvas = nullptr;  // the sorting canvas
  Canvas* root = nullptr;    // its root canvas (whose mode places it)
  std::vector<UiElement> elements;
};

// Camera canvases below overlay ones; then by sorting order; ties keep the order of `roots`.
std::vector<CanvasLayer> collectCanvasLayers(const std::vector<Canvas*>& roots);

}  // namespace engine
