#pragma once
// Which way a slider or scroll bar grows: its axis and whether the value runs against it.
#include "engine/core/fields.h"

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int slideAxis(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
inline bool slideReversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

}  // namespace engine

VG_ENUM_NAMES(engine::SlideDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3});
