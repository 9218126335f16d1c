/*
 * Plays a timeline of tweens and callbacks as one tween. The Sequence methods first check that the
 * core has not started, then place items and lengthen its duration. On the first step begin()
 * sorts the items, and advanceTo() gives each one that is due its own local time until the
 * duration is reached.
 */
#include "engine/tweening/sequence.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tweening/tween_runner.h"

namespace engine {

void SequenceCore::add(float at, std::shared_ptr<TweenCore> tween) {
  at = std::max(at, 0.f);
  // A tween at 0.5 with delay 0.1 and duration 0.4 stretches the sequence to at least 1.0.
  duration = std::max(duration, at + (tween ? tween->delay + tween->duration : 0.f));
  lastStart = at;
  items.push_back({at, std::move(tween), {}, false});
}

void SequenceCore::begin() {
  // insert() can place items out of time order, and the early break in advanceTo() relies on this
  // sort; being stable, it keeps ties in the order added.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  // A handle may have lengthened an item after it was placed.
  for (auto& item : items)
    if (item.tween) duration = std::max(duration, item.at + item.tween->delay + item.tween->duration);
}

bool SequenceCore::advanceTo(float t) {
  if (Step s = enter(t); s != Step::Running) return s == Step::Over;
  const float local = t - delay;
  for (auto& item : items) {
    if (item.done) continue;
    if (local + kTolerance < item.at) break;  // sorted: nothing later has started either
    if (item.tween) {
      item.done = item.tween->advanceTo(local - item.at);
    } else {
      // Marked before the call, so a callback that completes this sequence from inside is not
      // called a second time.
      item.done = true;
      item.call();
    }
    if (killed) return true;
  }
  if (onUpdate) onUpdate();
  if (killed) return true;
  // The duration includes trailing intervals, which hold the sequence open after its last item.
  if (local + kTolerance >= duration) {
    finished = true;
    if (onComplete) onComplete();
    return true;
  }
  return false;
}

SequenceCore* Sequence::editable() {
  auto c = core_.lock();
  if (!c || c->done()) throw InvalidOperationError("The sequence has already ended.");
  if (c->begun || c->time > 0) throw InvalidOperationError("Items can only be added to a sequence before it starts.");
  // Relies on the handle pointing at a SequenceCore, as the ones made by sequence() do.
  return static_cast<SequenceCore*>(c.get());
}

Sequence& Sequence::place(Where where, float at, std::shared_ptr<TweenCore> tween) {
  SequenceCore* s = editable();
  if (!tween) throw ArgumentNullError("The tween to add has ended or was never made.", "tween");
  if (tween.get() == s) throw InvalidOperationError("A sequence cannot contain itself.");
  if (tween->nested || tween->begun || tween->time > 0 || tween->done())
    throw InvalidOperationError("A tween can join one sequence, and only before its first step.");
  // After append(0.5 s) and appendInterval(0.25), End is 0.75 while WithLast is still 0.
  float start = where == Where::End ? s->duration : where == Where::WithLast ? s->lastStart : at;
  tween->nested = true;
  s->add(start, std::move(tween));
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  SequenceCore* s = editable();
  s->duration += std::max(seconds, 0.f);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> call) { return insertCallback(editable()->duration, std::move(call)); }

Sequence& Sequence::insertCallback(float at, std::function<void()> call) {
  SequenceCore* s = editable();
  if (!call) throw ArgumentNullError("The callback is empty.", "call");
  at = std::max(at, 0.f);
  s->duration = std::max(s->duration, at);
  // lastStart is left alone, so a join() after a callback still lines up with the last placed
  // tween.
  s->items.push_back({at, nullptr, std::move(call), false});
  return *this;
}

Sequence sequence(const Object& owner) {
  auto core = std::make_shared<SequenceCore>();
  core->link(owner);
  core->target = owner.id();
  // The weak handle is taken before the core is moved into the runner.
  Sequence handle{std::weak_ptr<TweenCore>(core)};
  TweenRunner::current().add(std::move(core));
  return handle;
}

}  // namespace engine
