#pragma once
// Haptics, desktop stand-in: the game's switch (off plays nothing), typed pulses and authored
// patterns. A desktop has no vibration motor, so every request is logged at debug level and
// recorded; tests read the record. A device that cannot play patterns (the desktop, unless told
// otherwise) plays the pattern's fallback pulse instead, as does a pattern that is malformed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/haptics/haptic_pattern.h"
#include "engine/haptics/haptic_pulse.h"

namespace engine {

struct HapticCall {
  enum class Kind { Pulse, Pattern };
  Kind kind = Kind::Pulse;
  HapticPulse pulse = HapticPulse::Light;  // the pulse asked for, or the pattern's fallback
  bool rumble = false;                     // gamepad rumble requested too
  bool played = false;                     // false while haptics are switched off
  bool fellBack = false;                   // a pattern played as its fallback pulse
  std::int64_t durationMs = 0;             // a pattern: one pass of its waveform
  bool operator==(const HapticCall&) const = default;
};

// "pulse Success", "pulse Success (off)", "pattern 160 ms", "pattern -> Light", "pattern (off)".
std::string describe(const HapticCall& call);

class Haptics final : public FrameSystem {
 public:
  // The haptics of an engine, made on first use (switched on).
  static Haptics& of(Engine& engine);
  static Haptics& current() { return of(Engine::current()); }

  void onPhase(FramePhase, Engine&) override {}

  void setEnabled(bool on);
  bool enabled() const { return enabled_; }

  void pulse(HapticPulse type, bool allowRumble = true);
  // The pattern where the device plays patterns and the pattern is sound; else `fallback`.
  void playPattern(const HapticPattern& pattern, HapticPulse fallback, bool allowRumble = true);

  // Whether the (stand-in) device plays patterns; false on the desktop.
  bool supportsPatterns() const { return patterns_; }
  void setSupportsPatterns(bool on) { patterns_ = on; }

  const std::vector<HapticCall>& calls() const { return calls_; }
  std::vector<std::string> lines() const;
  void clearCalls() { calls_.clear(); }

 private:
  bool enabled_ = true;
  bool patterns_ = false;
  std::vector<HapticCall> calls_;
};

}  // namespace engine
