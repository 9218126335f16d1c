#pragma once
// Runs an engine's tweens once a frame in the Update phase (after the components' update),
// each on its own clock. A tween made during a frame first moves in the next one, so a tween of
// d seconds made before frame 1 at a fixed dt ends on the frame where the sum of dts reaches d.
// A callback that throws is logged and kills its tween; the other tweens go on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tweening/tween.h"

namespace engine {

struct TweenSettings {
  Ease defaultEase = Ease::OutQuad;
};

class TweenRunner final : public FrameSystem {
 public:
  static TweenRunner& of(Engine& engine);
  static TweenRunner& current() { return of(Engine::current()); }

  explicit TweenRunner(Engine& engine) : engine_(engine) {}
  // Applies settings (the library's own defaults when none are given); running tweens go on.
  void initialize(TweenSettings settings = {}) { settings_ = settings; }
  const TweenSettings& settings() const { return settings_; }

  // Takes a new tween into the frame loop.
  Tween add(std::shared_ptr<TweenCore> tween);

  // Kill the running top-level tweens with that id / on that target (its scene object counts
  // too); each returns how many were running (one whose target is gone no longer runs). With `complete` they first jump to their ends.
  // Tweens inside a sequence answer through their sequence.
  int killById(const TweenId& id, bool complete = false);
  int killTarget(const Object& target, bool complete = false);
  int killAll(bool complete = false);
  int killWhere(const std::function<bool(const TweenCore&)>& match, bool complete = false);
  int running() const;
  int running(const TweenId& id) const;

  void onPhase(FramePhase phase, Engine& engine) override;

 private:
  void prune();

  Engine& engine_;
  TweenSettings settings_;
  std::vector<std::shared_ptr<TweenCore>> active_;
  bool stepping_ = false;
};

}  // namespace engine
