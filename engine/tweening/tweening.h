#pragma once
// The general tweening library in one include: moves, scales, punches, rotations, fades, camera
// zoom, float tweens, delayed calls and sequences, run by the engine's TweenRunner.
#include "engine/tweening/ease.h"
#include "engine/tweening/render_tweens.h"
#include "engine/tweening/sequence.h"
#include "engine/tweening/transform_tweens.h"
#include "engine/tweening/tween.h"
#include "engine/tweening/tween_runner.h"
#include "engine/tweening/ui_tweens.h"
#include "engine/tweening/value_tweens.h"
