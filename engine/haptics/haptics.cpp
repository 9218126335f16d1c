/*
 * Records haptic requests and decides what each would play. Requests made while switched off are
 * recorded too, marked as not played, so the record shows what the game asked for. describe()
 * turns one record into the text that lines() collects.
 */
#include "engine/haptics/haptics.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace engine {

// The order of tests matters: played comes before fellBack, because a pattern requested while off
// leaves fellBack false.
std::string describe(const HapticCall& c) {
  std::string name(enumName(c.pulse));
  if (c.kind == HapticCall::Kind::Pulse) return "pulse " + name + (c.played ? "" : " (off)");
  if (!c.played) return "pattern (off)";
  if (c.fellBack) return "pattern -> " + name;
  return format("pattern {} ms", c.durationMs);
}

Haptics& Haptics::of(Engine& engine) { return engine.ensureSystem<Haptics>(); }

void Haptics::setEnabled(bool on) {
  enabled_ = on;
  log::debug("haptics: {}", on ? "on" : "off");
}

void Haptics::pulse(HapticPulse type, bool allowRumble) {
  calls_.push_back({HapticCall::Kind::Pulse, type, allowRumble, enabled_, false, 0});
  if (enabled_) log::debug("haptics: {} pulse{}", enumName(type), allowRumble ? " (with rumble)" : "");
}

void Haptics::playPattern(const HapticPattern& pattern, HapticPulse fallback, bool allowRumble) {
  // The duration is taken before validation, so a malformed pattern's record carries one as well.
  HapticCall call{HapticCall::Kind::Pattern, fallback, allowRumble, enabled_, false, pattern.durationMs()};
  if (enabled_) {
    // An authored pattern is outside data: a bad one is reported and the pulse stands in for it.
    std::string problem = pattern.problem();
    if (!problem.empty()) log::warn("haptics: pattern not played ({}); {} pulse instead", problem, enumName(fallback));
    // Either cause leads to the fallback, but a sound pattern on a device without pattern support
    // gives no warning.
    call.fellBack = !problem.empty() || !patterns_;
    if (call.fellBack)
      log::debug("haptics: {} pulse for a pattern", enumName(fallback));
    else
      log::debug("haptics: pattern of {} steps, {} ms{}", pattern.timings.size(), call.durationMs,
                 allowRumble && !pattern.rumbleTimings.empty() ? " (with rumble)" : "");
  }
  calls_.push_back(call);
}

std::vector<std::string> Haptics::lines() const {
  std::vector<std::string> out;
  for (auto& c : calls_) out.push_back(describe(c));
  return out;
}

}  // namespace engine
