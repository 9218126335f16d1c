#pragma once
// Plimb.Common.Util, numbers: remapping, snapping, wrapping and layout counts, in single precision.
#include <cstdint>

namespace Plimb::Common::Util {

// (x - a) / (b - a); for a == b, (x - a) times +infinity (NaN at a).
float InverseLerpUnclamped(float a, float b, float x);
float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);
// Remap after range checks; ArgumentOutOfRangeError "value out of range [{0}..{1}]" or
// "[{0}..{1}] range not correct!".
float ClampRemap(float value, float oldMin, float oldMax, float newMin, float newMax);
// Snaps to the nearest of `steps` evenly spaced points from `from` to `to` (halves to even).
float StepSnap(float from, float to, float value, int steps);
// value wrapped into [0, count); 0 when count < 1.
int Repeat(int value, int count);
// Triangle wave between 0 and max; 0 when max < 1.
float PingPong(float value, int max);
float GetNormalizedBellHeight(float topHeight, float x);
// count = defaultCount clamped to [floor(space / maxSize), floor(space / minSize)], size =
// space / count; true when defaultCount already fitted. ArgumentOutOfRangeError for a zero
// size or when no count above 0 fits.
bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                         float& size);
float DampenFactor(float dampening, float elapsed);

}  // namespace Plimb::Common::Util

namespace foundation {
// Float to int as the toolbox needs it: halves to even, saturated at the int range, NaN to 0.
int roundToInt(float v);
int floorToInt(float v);
int ceilToInt(float v);
}  // namespace foundation
