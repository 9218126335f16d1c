#pragma once
// The easing curves on normalised time, in single precision: the one set that the engine's
// general tweens (engine/tweening/ease.h) and the game's tween engine (tween/easing.h) evaluate.
//
// The 31 curves are those of the AHEasing set (Warren Moore, "easing.c"): Robert Penner's easing
// equations expanded to polynomials of p, with pi stored as the decimal 3.141593. The two
// overshoot curves are Penner's back equations with the overshoot s = 1.70158 (about 10 % past
// the end), which the general tweens use for their back eases; they are a different shape from
// AHEasing's back (q^3 - q sin(q pi)).
namespace engine::curves {

// In the order of the game's `Easing::Type`.
#define VG_EASE_CURVES(X)                                                                                     \
  X(InBack) X(OutBack) X(InOutBack) X(InBounce) X(OutBounce) X(InOutBounce) X(InCirc) X(OutCirc) X(InOutCirc) \
  X(InCubic) X(OutCubic) X(InOutCubic) X(InElastic) X(OutElastic) X(InOutElastic) X(InExpo) X(OutExpo)        \
  X(InOutExpo) X(Linear) X(InQuad) X(OutQuad) X(InOutQuad) X(InQuart) X(OutQuart) X(InOutQuart) X(InQuint)    \
  X(OutQuint) X(InOutQuint) X(InSine) X(OutSine) X(InOutSine)

inline constexpr int kCount = 31;
// Stored in single precision: PI is the rounded decimal, slightly above pi.
inline constexpr float kPi = 3.141593f;
inline constexpr float kHalfPi = 1.570796f;

#define VG_EASE_DECLARE(name) float name(float p);
VG_EASE_CURVES(VG_EASE_DECLARE)
#undef VG_EASE_DECLARE

// Penner's back with overshoot 1.70158: InBackOvershoot(0.5) = -0.0876975.
float InBackOvershoot(float p);
float OutBackOvershoot(float p);

}  // namespace engine::curves
