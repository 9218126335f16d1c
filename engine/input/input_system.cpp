/*
 * Queues platform input as it arrives and applies it once per frame in the Input phase, so game
 * code sees one steady state for the frame. Each frame first clears the per-frame flags, then
 * drains the queue, then plays the script steps that are due. Both sources pass through apply(),
 * so scripted input follows the same rules as real input. Held pointers, held keys and fingers
 * carry over between frames.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/utf8.h"

namespace engine {

InputSystem& InputSystem::of(Engine& engine) { return engine.ensureSystem<InputSystem>(); }

void InputSystem::feedPointer(PointerSample sample) {
  Pending p;
  p.kind = Pending::Kind::Pointer;
  p.pointer = sample;
  queue_.push_back(std::move(p));
}

void InputSystem::feedText(std::string_view utf8) {
  Pending p;
  p.kind = Pending::Kind::Text;
  p.text = utf8::sanitize(utf8);
  queue_.push_back(std::move(p));
}

void InputSystem::feedKey(Key key, bool down) {
  Pending p;
  p.kind = Pending::Kind::Key;
  p.key = key;
  p.down = down;
  queue_.push_back(std::move(p));
}

void InputSystem::feedScroll(Vec2 delta) {
  Pending p;
  p.kind = Pending::Kind::Scroll;
  p.scroll = delta;
  queue_.push_back(std::move(p));
}

// Only queues the cancels and key releases, so held state stays as it is until the next Input
// phase. That also leaves held_ unchanged while it is being looped over.
void InputSystem::releaseAll() {
  for (const auto& h : held_) feedPointer({h.pointerId, PointerPhase::Cancel, h.position});
  for (std::size_t k = 0; k < keyHeld_.size(); ++k)
    if (keyHeld_[k]) feedKey(static_cast<Key>(k), false);
}

// Replaces a script still running. The start frame is fixed later, when the script is first
// applied.
void InputSystem::play(InputScript script) {
  script_ = std::make_unique<InputScript>(std::move(script));
  scriptNext_ = 0;
  scriptStartPending_ = true;
}

void InputSystem::stopScript() { script_.reset(); }

// Also answers for pointers already lifted, since lastSeen_ entries are kept after release.
// Returns false and leaves out untouched for a pointer not seen yet.
bool InputSystem::lastPosition(int pointerId, Vec2& out) const {
  for (const auto& s : lastSeen_)
    if (s.pointerId == pointerId) {
      out = s.position;
      return true;
    }
  return false;
}

std::vector<std::shared_ptr<const Finger>> InputSystem::fingers() const {
  return {fingers_.begin(), fingers_.end()};
}

std::shared_ptr<const Finger> InputSystem::finger(int index) const {
  for (const auto& f : fingers_)
    if (f->index == index) return f;
  return nullptr;
}

bool InputSystem::keyDown(Key k) const { return keyDownNow_[keyIndex(k)]; }
bool InputSystem::keyUp(Key k) const { return keyUpNow_[keyIndex(k)]; }
bool InputSystem::key(Key k) const { return keyHeld_[keyIndex(k)]; }

void InputSystem::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  beginFrame(engine);
  // Platform events that arrived before this frame come first, then the script's steps for it.
  while (!queue_.empty()) {
    // Taken off the queue before it is applied. An event fed by a listener during this loop is
    // still handled this frame.
    Pending p = std::move(queue_.front());
    queue_.pop_front();
    apply(p, engine);
  }
  applyScript(engine);
  if (primaryId_) {
    for (const auto& h : held_)
      if (h.pointerId == *primaryId_) pointerPosition_ = h.position;
  }
}

void InputSystem::beginFrame(Engine& engine) {
  frameSamples_.clear();
  primaryDown_ = primaryUp_ = false;
  text_.clear();
  keyPresses_.clear();
  std::fill(keyDownNow_.begin(), keyDownNow_.end(), false);
  std::fill(keyUpNow_.begin(), keyUpNow_.end(), false);
  scroll_ = {};
  // Lifted fingers stay listed for the rest of the frame in which they went up and are dropped
  // here, at the start of the next.
  std::erase_if(fingers_, [](const auto& f) { return !f->down; });
  for (auto& f : fingers_) {
    // Must run before new samples arrive, so that the difference between the two positions is this
    // frame's movement.
    f->lastScreenPosition = f->screenPosition;
    f->age += engine.unscaledDeltaTime();
  }
}

void InputSystem::apply(const Pending& p, Engine& engine) {
  switch (p.kind) {
    case Pending::Kind::Pointer:
      applyPointer(p.pointer, engine);
      break;
    case Pending::Kind::Text:
      text_ += p.text;
      break;
    case Pending::Kind::Key: {
      std::size_t k = keyIndex(p.key);
      // A repeated press of a held key is not filtered: it sets the down flag and adds to
      // keyPresses_ again. A release of a key not held is ignored below.
      if (p.down) {
        keyDownNow_[k] = true;
        keyHeld_[k] = true;
        keyPresses_.push_back(p.key);
      } else if (keyHeld_[k]) {
        keyUpNow_[k] = true;
        keyHeld_[k] = false;
      }
      break;
    }
    case Pending::Kind::Scroll:
      scroll_ += p.scroll;
      break;
  }
}

void InputSystem::applyPointer(PointerSample s, Engine& engine) {
  auto heldIt = std::find_if(held_.begin(), held_.end(), [&](const auto& h) { return h.pointerId == s.pointerId; });
  bool isHeld = heldIt != held_.end();
  // The platform may lose a release (focus change); a second press of a held pointer, or a
  // release of one never pressed, is ignored rather than unbalancing the press bookkeeping.
  if (s.phase == PointerPhase::Down && isHeld) s.phase = PointerPhase::Move;
  // A stray mouse release becomes a hover move, while a stray touch release becomes a move and is
  // then dropped by the next test.
  if ((s.phase == PointerPhase::Up || s.phase == PointerPhase::Cancel) && !isHeld) {
    s.phase = PointerPhase::Move;
  }
  if (s.phase == PointerPhase::Move && s.isTouch() && !isHeld) return;  // a touch cannot hover

  // Stored after the phase is corrected, so readers of the samples see balanced presses and
  // releases.
  frameSamples_.push_back(s);
  auto seen = std::find_if(lastSeen_.begin(), lastSeen_.end(), [&](const auto& h) { return h.pointerId == s.pointerId; });
  if (seen == lastSeen_.end())
    lastSeen_.push_back(s);
  else
    seen->position = s.position;

  // Decided before the switch, because a release clears primaryId_ and the last line still needs
  // to know.
  bool isPrimary = primaryId_ && *primaryId_ == s.pointerId;
  switch (s.phase) {
    case PointerPhase::Down:
      held_.push_back(s);
      // The first pointer pressed stays primary until it lifts. Fingers still held are not
      // promoted then; the next new press takes the role.
      if (!primaryId_) {
        primaryId_ = s.pointerId;
        primaryDown_ = true;
        isPrimary = true;
      }
      if (s.isTouch() || mouseAsFinger) {
        auto f = std::make_shared<Finger>();
        f->index = s.pointerId;
        f->screenPosition = f->lastScreenPosition = f->startScreenPosition = s.position;
        f->downFrame = engine.frameCount();
        f->startedOverGui = overUi_ ? overUi_(s.position) : false;
        // Added before listeners are told, so finger() can already find it.
        fingers_.push_back(f);
        fingerDown.invoke(f);
      }
      break;
    case PointerPhase::Move:
      if (isHeld) heldIt->position = s.position;
      for (auto& f : fingers_)
        if (f->index == s.pointerId && f->down) f->screenPosition = s.position;
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      // heldIt is valid here: a release of a pointer not held was turned into a move above.
      held_.erase(heldIt);
      if (isPrimary) {
        primaryUp_ = true;
        primaryId_.reset();
      }
      for (auto& f : fingers_)
        if (f->index == s.pointerId && f->down) {
          f->screenPosition = s.position;
          // Cleared before the callback, so listeners see the finger as lifted.
          f->down = false;
          fingerUp.invoke(f);
        }
      break;
  }
  // With no primary pressed a hovering mouse steers the pointer position. A second touch does not.
  if (isPrimary || (!primaryId_ && !s.isTouch())) pointerPosition_ = s.position;
}

void InputSystem::applyScript(Engine& engine) {
  if (!script_) return;
  // Frame 0 of the script is the first Input phase after play(), whatever the engine's frame count
  // is by then.
  if (scriptStartPending_) {
    scriptStartFrame_ = engine.frameCount();
    scriptStartPending_ = false;
  }
  const auto& steps = script_->steps();
  std::uint64_t now = engine.frameCount() - scriptStartFrame_;
  // Steps from frames already passed are caught up too, not just those of the current frame.
  while (scriptNext_ < steps.size() && static_cast<std::uint64_t>(steps[scriptNext_].frame) <= now) {
    const auto& st = steps[scriptNext_++];
    Pending p;
  p.kind = Pending::Kind::Pointer;
    switch (st.kind) {
      case InputScriptStep::Kind::Pointer:
        p.pointer = st.pointer;
        break;
      case InputScriptStep::Kind::Text:
        p.kind = Pending::Kind::Text;
        p.text = utf8::sanitize(st.text);
        break;
      case InputScriptStep::Kind::Key:
        // A scripted key is a press and release within its frame.
        p.kind = Pending::Kind::Key;
        p.key = st.key;
        p.down = true;
        // Applies the press here and leaves the release to the shared call below. keyDown() and
        // keyUp() are then both true this frame, while key() is false.
        apply(p, engine);
        p.down = false;
        break;
    }
    apply(p, engine);
  }
  // The script is dropped as soon as its last step is applied; an empty one ends on its first
  // frame.
  if (scriptNext_ >= steps.size()) {
    log::debug("input script finished at frame {}", now);
    script_.reset();
  }
}

}  // namespace engine
