/*
 * Subscribes to the platform event hub for as long as the object lives and translates each event
 * into a feed call on the engine's input system. Touches pass through a table from platform finger
 * id to small id, which lasts from press to release. Text entry runs the other way: syncTextInput
 * polls the input system and switches the hub.
 */
#include "main/window_input.h"

#include "engine/input/input_system.h"

namespace velgard {
namespace {

using engine::PlatformEventType;

bool mapKey(engine::Key k, engine::Key& out) {
  // On false, out is left unwritten, so the caller may read its key only after a true result.
  if (k == engine::Key::Unknown) return false;
  out = k;
  return true;
}

}  // namespace

WindowInput::WindowInput(engine::Engine& engine) : engine_(engine) {
  token_ = engine::PlatformEventHub::instance().subscribe([this](const auto& e) { handle(e); });
}

// The subscribed lambda holds this, so the token must be given back before the object goes.
WindowInput::~WindowInput() { engine::PlatformEventHub::instance().unsubscribe(token_); }

int WindowInput::fingerId(std::int64_t platformId, bool release) {
  auto it = fingers_.find(platformId);
  int id;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    id = 0;
    // Tries 0, 1, 2 and so on until no held finger has the number; with 0 and 2 held, the new
    // finger gets 1.
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (auto& [k, v] : fingers_) taken |= v == id;
      if (!taken) break;
    }
    fingers_[platformId] = id;
  }
  // The id is read before the erase, so the release still carries the number its press had.
  if (release) fingers_.erase(platformId);
  return id;
}

void WindowInput::handle(const engine::PlatformEvent& e) {
  auto& input = engine::InputSystem::of(engine_);
  switch (e.type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerUp:
    case PlatformEventType::PointerMove: {
      // Moves pass whatever their button value.
      if (!e.touch && e.button != 0 && e.type != PlatformEventType::PointerMove) return;  // primary button only
      engine::PointerSample s;
      s.pointerId = e.touch ? fingerId(e.fingerId, e.type == PlatformEventType::PointerUp) : engine::kMousePointerId;
      s.phase = e.type == PlatformEventType::PointerDown ? engine::PointerPhase::Down
                : e.type == PlatformEventType::PointerUp ? engine::PointerPhase::Up
                                                         : engine::PointerPhase::Move;
      s.position = e.position;
      input.feedPointer(s);
      break;
    }
    case PlatformEventType::Wheel: input.feedScroll(e.delta); break;
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp: {
      engine::Key k;
      if (mapKey(e.key, k)) input.feedKey(k, e.type == PlatformEventType::KeyDown);
      break;
    }
    case PlatformEventType::TextInput: input.feedText(e.text); break;
    case PlatformEventType::FocusLost:
    case PlatformEventType::Paused:
      // Nothing stays held while the window is away; touches begun before are forgotten.
      input.releaseAll();
      fingers_.clear();
      break;
    default: break;
  }
}

void WindowInput::syncTextInput() {
  auto& hub = engine::PlatformEventHub::instance();
  bool want = engine::InputSystem::of(engine_).textInputWanted();
  // The hub is called only when the wish and its present state differ, not every frame.
  if (want != hub.textInputActive()) hub.setTextInputActive(want);
}

}  // namespace velgard
