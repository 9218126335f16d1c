/*
 * Advances particles on each update and draws them as circles. A step first ages and moves the
 * live particles and drops the dead, and only then, while playing, emits new ones from bursts and
 * from the rate. Starting playback just resets the cycle; the first burst waits for the next step
 * with positive time. After a stop, particles left alive keep moving.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"

namespace engine {

VG_REGISTER_COMPONENT(ParticleSystem);

float ParticleSystem::random01() {
  // xorshift32 (Marsaglia 2003): cheap, and repeatable for a given seed.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, and scaling by 2^-24 keeps the result below 1.
  return (rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::awake() {
  // Xorshift never leaves a state of 0, so a zero seed becomes 1.
  rng_ = seed ? seed : 1;
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  burstDone_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::setTime(float seconds) { time_ = std::clamp(seconds, 0.f, std::max(duration, 0.f)); }

void ParticleSystem::emit(int count) {
  Vec3 origin = transform().position();
  float up = transform().rotation() + 90;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The square root spreads particles evenly over the disc: a quarter of its area lies within
    // half the radius, and a random value of 0.25 maps to exactly that half.
    float a = random01() * 2 * 3.14159265f, r = shapeRadius * std::sqrt(random01());
    Vec2 p = origin.xy() + Vec2{std::cos(a) * r, std::sin(a) * r};
    float dir = spreadAngle >= 360 ? random01() * 360 : up + (random01() - 0.5f) * spreadAngle;
    Vec2 v = rotate({startSpeed, 0}, dir);
    // The floor on lifetime keeps draw from dividing age by zero.
    particles_.push_back({p, v, 0, std::max(startLifetime, 1e-3f)});
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  Vec2 g = Engine::current().settings().gravity * gravityModifier;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  if (!burstDone_) {
    burstDone_ = true;
    emit(burstCount);
  }
  float before = time_;
  time_ += dt;
  float emitting = dt;
  // A one-shot cycle emits only for the part of the step inside it: duration 1, time 0.95 and dt
  // 0.1 leave 0.05 s.
  if (!looping && time_ > duration) emitting = std::max(0.f, duration - before);
  emitDebt_ += emissionRate * emitting;
  // Fractions carry over: at 10 per second and dt 0.016 each step adds 0.16, so the seventh
  // reaches 1.12, emits one and keeps 0.12.
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= n;
  emit(n);
  if (looping && duration > 0) {
    // A long step can cross several cycles: duration 1, time 0 and dt 2.5 give two further bursts
    // and leave time at 0.5.
    while (time_ >= duration) {
      time_ -= duration;
      emit(burstCount);
    }
  } else if (!looping && time_ >= duration) {
    time_ = duration;
    // A one-shot system stops playing once its cycle is over and its particles are gone.
    if (particles_.empty()) playing_ = false;
  }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  Bounds b{transform().position(), {}};
  for (auto& p : particles_) b.encapsulate(Vec3(p.position));
  float r = startSize / 2;
  b.extents = b.extents + Vec3{r, r, 0};
  return b;
}

void ParticleSystem::draw(DrawList& list, const Affine2& view) {
  Color tint = this->tint();
  for (auto& p : particles_) {
    float t = p.age / p.lifetime;
    Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    c = multiply(c, tint);
    if (c.a <= 0) continue;
    if (soft <= 0) {
      list.circle(view, p.position, startSize / 2, c);
      continue;
    }
    DrawCommand d;
    d.kind = DrawKind::Ellipse;
    d.transform = view;
    d.rect = {p.position.x - startSize / 2, p.position.y - startSize / 2, startSize, startSize};
    d.fill = c;
    d.soft = soft;
    list.shape(std::move(d));
  }
}

void ParticleSystem::visit(FieldVisitor& v) {
  Renderer::visit(v);
  field(v, "duration", duration);
  field(v, "looping", looping);
  field(v, "playOnAwake", playOnAwake);
  field(v, "emissionRate", emissionRate);
  field(v, "burstCount", burstCount);
  field(v, "maxParticles", maxParticles);
  field(v, "startLifetime", startLifetime);
  field(v, "startSpeed", startSpeed);
  field(v, "startSize", startSize);
  field(v, "soft", soft);
  field(v, "startColor", startColor);
  field(v, "endColor", endColor);
  field(v, "gravityModifier", gravityModifier);
  field(v, "shapeRadius", shapeRadius);
  field(v, "spreadAngle", spreadAngle);
  // The seed passes through a signed field; the casts preserve its bits, so values above 2^31 - 1
  // survive as negatives.
  std::int32_t s = static_cast<std::int32_t>(seed);
  field(v, "seed", s);
  seed = static_cast<std::uint32_t>(s);
}

}  // namespace engine
