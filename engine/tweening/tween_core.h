#pragma once
// The state every tween shares and the step that moves it to a point in its own time. Handles
// (Tween, Sequence) point at a core weakly; the runner, or the sequence that holds it, owns it.
//
// Life: made -> waiting out its delay -> begun (start values read, onStart) -> running (value
// written, onUpdate, every step) -> finished (end value written exactly, onUpdate, onComplete) or
// killed (nothing more is called). A tween whose target or any linked object is destroyed is
// killed silently before it touches them again.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tweening/ease.h"
#include "engine/tweening/tween_id.h"

namespace engine {

enum class TweenClock {
  Scaled,    // game time: stands still while the time scale is 0
  Unscaled,  // real time: runs on while the game is paused
};

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Set up before the first step.
  float delay = 0;
  float duration = 0;
  Ease ease = Ease::Default;
  TweenClock clock = TweenClock::Scaled;
  TweenId id;
  ObjectId target = 0;       // the object whose property is driven (kill on target)
  ObjectId targetOwner = 0;  // its scene object, when the target is a component
  std::vector<std::shared_ptr<const Life>> links;
  std::function<void()> onStart, onUpdate, onComplete;

  // Progress.
  float time = 0;  // seconds since creation on its clock, delay included
  bool begun = false, finished = false, killed = false;
  bool nested = false;  // owned by a sequence, stepped by it
  std::uint64_t createdFrame = 0;

  bool done() const { return finished || killed; }
  bool linksAlive() const;
  void link(const Object& object) { links.push_back(object.life()); }
  // Moves to `t` seconds after creation; true once finished or killed.
  virtual bool advanceTo(float t);
  // Jumps to the end, with every callback still due.
  void complete() { advanceTo(kEnd); }

  // Lets a step whose times add up to the duration in floats (60 × 1/60) end on that step.
  static constexpr float kTolerance = 1e-5f;
  static constexpr float kEnd = 1e30f;

 protected:
  // The shared opening of a step: dead links kill, the delay waits, the first step past it
  // begins. Running means the step goes on to write values.
  enum class Step { Over, Waiting, Running };
  Step enter(float t);
  virtual void begin() {}
  // `progress` is the eased fraction (may leave 0..1 for overshooting eases).
  virtual void apply(float /*progress*/) {}
  // The exact end value; most tweens write their target value here.
  virtual void applyEnd() { apply(1); }
};

// A tween of one value through a getter and a setter: from the value at its start (or a fixed
// `from`) to `to`, interpolated by `mix`.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(const T&)> set;
  std::function<T(const T&, const T&, float)> mix;
  T from{}, to{};
  bool fixedFrom = false;

 protected:
  void begin() override {
    if (!fixedFrom) from = get();
  }
  void apply(float p) override { set(mix(from, to, p)); }
  void applyEnd() override { set(to); }
};

}  // namespace engine
