#pragma once
// Which way a slider or scroll bar grows: its axis and whether the value runs against it.
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int slideAxis(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
inline bool slideReversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// How far along `track` a screen point lies in the direction's sense: 0 at the start, 1 at the
// end (unclamped); false when the point cannot be mapped or the track has no length.
bool fractionAlong(RectTransform& track, Vec2 screen, SlideDirection d, float& t);

}  // namespace engine

VG_ENUM_NAMES(engine::SlideDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3});
