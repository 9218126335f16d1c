#pragma once
// An authored vibration pattern in the three forms devices take: a platform's own pattern text
// (an AHAP-style document), a waveform (step lengths in milliseconds with an amplitude 0..255 per
// step) and a gamepad rumble (step lengths with low- and high-frequency motor strengths 0..1).
// A repeat index of -1 plays once; k loops from step k.
//
//   {"text": "{...}", "timings": [0, 40, 80, 40], "amplitudes": [0, 255, 0, 160], "repeat": -1,
//    "rumbleTimings": [40, 80], "rumbleLow": [0.8, 0.2], "rumbleHigh": [0.4, 0.1], "rumbleRepeat": -1}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

struct HapticPattern {
  std::string text;
  std::vector<std::int64_t> timings;
  std::vector<std::int32_t> amplitudes;
  std::int32_t repeat = -1;
  std::vector<std::int64_t> rumbleTimings;
  std::vector<float> rumbleLow;
  std::vector<float> rumbleHigh;
  std::int32_t rumbleRepeat = -1;

  void visit(FieldVisitor& v);
  // Empty when the pattern can be played; else what is wrong with it ("amplitudes: 3 values for 4 steps").
  std::string problem() const;
  // Length of one pass of the waveform, in milliseconds.
  std::int64_t durationMs() const;
};

}  // namespace engine
