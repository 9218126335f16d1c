#pragma once
// Easing curves on normalised time: f(0) = 0 and f(1) = 1 for every curve. `Default` stands for
// the library's default curve (TweenSettings::defaultEase), resolved when a tween is made. Each
// ease is a curve of engine/tweening/curves.h; InBack and OutBack are its overshoot curves.
#include "engine/core/fields.h"

namespace engine {

enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack };

// `t` is clamped to 0..1. `Default` evaluates as OutQuad.
float evaluate(Ease ease, float t);

// The shape of a punch at normalised time t: 0 at both ends, first swinging out toward +1 and
// then oscillating `vibrato` times with a linearly shrinking reach. `elasticity` (0..1) scales the
// swings back past the start: 0 never crosses it, 1 swings as far back as forward.
float punchShape(float t, int vibrato, float elasticity);

}  // namespace engine

VG_ENUM_NAMES(engine::Ease, {"Default", 0}, {"Linear", 1}, {"InQuad", 2}, {"OutQuad", 3}, {"InOutQuad", 4},
              {"InBack", 5}, {"OutBack", 6});
