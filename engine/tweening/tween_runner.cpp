/*
 * Keeps the engine's top-level tweens in one list, steps them once per frame and kills them by id,
 * target or predicate. add() stamps a tween with the current frame and returns a weak handle,
 * while the list holds a shared pointer. Killing sets a flag or completes the tween, and prune()
 * drops the finished entries afterwards. A callback may therefore add or kill tweens in the middle
 * of a step.
 */
#include "engine/tweening/tween_runner.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

// Ease::Default is only a placeholder: it becomes the current engine's setting, or the built-in
// default when no engine is current.
Ease resolveEase(Ease e) {
  if (e != Ease::Default) return e;
  auto* engine = Engine::currentOrNull();
  return engine ? TweenRunner::of(*engine).settings().defaultEase : TweenSettings{}.defaultEase;
}

TweenRunner& TweenRunner::of(Engine& engine) { return engine.ensureSystem<TweenRunner>(engine); }

Tween TweenRunner::add(std::shared_ptr<TweenCore> tween) {
  tween->createdFrame = engine_.frameCount();
  if (tween->ease == Ease::Default) tween->ease = settings_.defaultEase;
  Tween handle{std::weak_ptr<TweenCore>(tween)};
  active_.push_back(std::move(tween));
  return handle;
}

void TweenRunner::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Update) return;
  const float scaled = engine.deltaTime(), unscaled = engine.unscaledDeltaTime();
  const std::uint64_t frame = engine.frameCount();
  stepping_ = true;
  // Tweens added by callbacks land past `n` and wait for the next frame.
  for (std::size_t i = 0, n = active_.size(); i < n; ++i) {
    // A copy, not a reference: a callback may call add(), and growing active_ would move its
    // elements.
    std::shared_ptr<TweenCore> t = active_[i];
    if (t->done() || t->nested || t->createdFrame == frame) continue;
    try {
      t->advanceTo(t->time + (t->clock == TweenClock::Unscaled ? unscaled : scaled));
    } catch (const std::exception& e) {
      log::error("tween {}: {}; the tween is killed", t->id.describe(), e.what());
      t->killed = true;
    }
  }
  stepping_ = false;
  prune();
}

// Erasing during a step would shift entries under the index loop, so a kill from a callback leaves
// the removal to the end of onPhase().
void TweenRunner::prune() {
  if (!stepping_) std::erase_if(active_, [](const auto& t) { return t->done() || t->nested; });
}

int TweenRunner::killWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
  // Completing runs callbacks, which may add or kill tweens: pick the victims first.
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto& t : active_)
    if (!t->done() && !t->nested && t->linksAlive() && match(*t)) hit.push_back(t);
  for (auto& t : hit) {
    // A victim may already have been finished by an earlier victim's callback; it is then only
    // flagged, not completed twice.
    if (complete && !t->done())
      t->complete();
    else
      t->killed = true;
  }
  prune();
  return static_cast<int>(hit.size());
}

int TweenRunner::killById(const TweenId& id, bool complete) {
  if (id.empty()) return 0;
  return killWhere([&](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenRunner::killTarget(const Object& target, bool complete) {
  const ObjectId oid = target.id();
  // A tween on a component matches both that component and its game object, whose id aimAt()
  // stores as targetOwner.
  return killWhere([&](const TweenCore& t) { return t.target == oid || t.targetOwner == oid; }, complete);
}

int TweenRunner::killAll(bool complete) {
  return killWhere([](const TweenCore&) { return true; }, complete);
}

int TweenRunner::running() const {
  int n = 0;
  for (auto& t : active_)
    if (!t->done() && !t->nested && t->linksAlive()) ++n;
  return n;
}

int TweenRunner::running(const TweenId& id) const {
  int n = 0;
  for (auto& t : active_)
    if (!t->done() && !t->nested && t->linksAlive() && t->id == id) ++n;
  return n;
}

}  // namespace engine
