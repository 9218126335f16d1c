#pragma once
// Fades of UI pieces: a canvas group's alpha (the whole subtree) and a graphic's colour alpha
// (its red, green and blue are kept, read again every step). Each dies with its component.
#include "engine/tweening/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

Tween fadeTo(CanvasGroup& group, float alpha, float duration);
Tween fadeTo(Graphic& graphic, float alpha, float duration);

}  // namespace engine
