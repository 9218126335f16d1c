/*
 * Scales its object by a sine wave around the size stored at awake; x and y beat together and z is
 * left alone.
 */
#include "menus/events/milestone_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

VG_REGISTER_COMPONENT(MilestonePulse);

void MilestonePulse::visit(engine::FieldVisitor& v) {
  Component::visit(v);
  engine::field(v, "amplitude", amplitude);
  engine::field(v, "period", period);
}

void MilestonePulse::awake() { rest_ = transform().localScale(); }

void MilestonePulse::onDisable() {
  phase_ = 0;
  transform().setLocalScale(rest_);
}

void MilestonePulse::update() {
  if (period <= 0) return;
  // The phase wraps at 1, one full beat. With the default fields, 0.2 s gives phase 0.25 and scale
  // 1.15.
  phase_ = std::fmod(phase_ + engine::Time::deltaTime() / period, 1.f);
  const float s = 1.f + amplitude * std::sin(phase_ * 2.f * std::numbers::pi_v<float>);
  transform().setLocalScale({rest_.x * s, rest_.y * s, rest_.z});
}
