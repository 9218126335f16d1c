#pragma once
// A timeline of tweens, pauses and callbacks that plays as one tween:
//
//   auto s = sequence(*this);        // dies with this component
//   s.append(moveXTo(t, 2, 0.5f))              // after everything so far
//    .join(scaleTo(t, 2, 0.5f))                // alongside the last appended item
//    .appendInterval(0.25f)                    // a pause
//    .appendCallback([&] { ... })              // a call at the current end
//    .insert(0.1f, fadeTo(group, 0, 0.3f));    // at 0.1 s from the sequence's start
//
// Items start in time order (ties in the order added) and read their start values when they
// start, so chained moves follow on from one another. Items run on the sequence's clock; their
// own delays count inside their slot. Items can only be added before the sequence starts, and a
// tween joins one sequence, before its first step.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tweening/tween.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> call;
    bool done = false;
  };
  std::vector<Item> items;
  float lastStart = 0;  // start of the last appended or inserted item, where join places

  bool advanceTo(float t) override;
  void add(float at, std::shared_ptr<TweenCore> tween);

 protected:
  void begin() override;
};

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<TweenCore> core) : TweenControls(std::move(core)) {}

  template <class T>
  Sequence& append(const TweenControls<T>& tween) {
    return place(Where::End, 0, tween.core());
  }
  template <class T>
  Sequence& join(const TweenControls<T>& tween) {
    return place(Where::WithLast, 0, tween.core());
  }
  template <class T>
  Sequence& insert(float at, const TweenControls<T>& tween) {
    return place(Where::At, at, tween.core());
  }
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> call);
  Sequence& insertCallback(float at, std::function<void()> call);

  operator Tween() const { return Tween(core_); }

 private:
  enum class Where { End, WithLast, At };
  Sequence& place(Where where, float at, std::shared_ptr<TweenCore> tween);
  SequenceCore* editable();
};

// A new, empty sequence that dies with `owner`.
Sequence sequence(const Object& owner);

}  // namespace engine
