#pragma once
// A small particle system: one emitter that sends particles out of a circle at a rate per
// second, each living `startLifetime` seconds, moving at `startSpeed` in a random direction
// (or along the object's up within `spreadAngle`), falling with `gravityModifier`, fading its
// colour from `startColor` to `endColor`. Simulated on the scaled clock in update; drawn as
// circles in world space.
#include <cstdint>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
  VG_COMPONENT(ParticleSystem)
 public:
  float duration = 1;          // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10;     // particles per second
  int burstCount = 0;          // particles at the start of each cycle
  int maxParticles = 200;
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.1f;      // diameter, world units
  float soft = 0;              // 0..1: the edge fades over this fraction of the radius (puffs, glows)
  Color startColor = Color::white();
  Color endColor = Color::white().withAlpha(0);
  float gravityModifier = 0;   // times the project's gravity
  float shapeRadius = 0;       // particles start within this circle
  float spreadAngle = 360;     // degrees around the object's up; 360: any direction
  std::uint32_t seed = 1;

  void play();
  // Stops emitting; live particles finish their lives unless `clear` is set.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // Adds `count` particles at once (respecting maxParticles).
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emittingNow(); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Moves playback to `seconds` into the cycle, within 0..duration; live particles go on as they were.
  void setTime(float seconds);
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances the simulation (update calls it with the frame's scaled time).
  void simulate(float dt);

  Bounds bounds() const override;
  void draw(DrawList& list, const Affine2& view) override;
  void awake() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  bool emittingNow() const { return looping || time_ < duration; }
  float random01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  bool burstDone_ = false;
  std::uint32_t rng_ = 1;
};

}  // namespace engine
