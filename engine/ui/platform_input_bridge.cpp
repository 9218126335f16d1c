/*
 * Translates window events into input system calls and reports changes in the wish for text entry
 * back to the window. The constructor subscribes handle() to the event hub, so events arrive as
 * the hub delivers them, while onPhase() does the reverse trip once the frame reaches its input
 * phase.
 */
#include "engine/ui/platform_input_bridge.h"

#include "engine/input/input_system.h"

namespace engine {

namespace {
// Leaves `out` untouched when it returns false, so callers must test the result before using the
// key.
bool toKey(render::Key k, Key& out) {
  switch (k) {
    case render::Key::Backspace: out = Key::Backspace; return true;
    case render::Key::Delete: out = Key::Delete; return true;
    case render::Key::Return: out = Key::Return; return true;
    case render::Key::Escape: out = Key::Escape; return true;
    case render::Key::Tab: out = Key::Tab; return true;
    case render::Key::Left: out = Key::Left; return true;
    case render::Key::Right: out = Key::Right; return true;
    case render::Key::Up: out = Key::Up; return true;
    case render::Key::Down: out = Key::Down; return true;
    case render::Key::Home: out = Key::Home; return true;
    case render::Key::End: out = Key::End; return true;
    case render::Key::Space: out = Key::Space; return true;
    case render::Key::Unknown: return false;
  }
  return false;
}
}  // namespace

// The callback captures `this`, so the subscription must not outlive the bridge; the destructor
// ends it with the stored token.
PlatformInputBridge::PlatformInputBridge(Engine& engine) : engine_(engine) {
  token_ = render::PlatformEventHub::instance().subscribe([this](const render::PlatformEvent& e) { handle(e); });
}

PlatformInputBridge::~PlatformInputBridge() { render::PlatformEventHub::instance().unsubscribe(token_); }

PlatformInputBridge& PlatformInputBridge::install(Engine& engine) { return engine.ensureSystem<PlatformInputBridge>(engine); }

void PlatformInputBridge::handle(const render::PlatformEvent& e) {
  InputSystem& in = InputSystem::of(engine_);
  // The mouse has one fixed id and each touch uses its finger id, narrowed to int; a negative
  // result becomes 0.
  int id = e.touch ? static_cast<int>(e.fingerId) : kMousePointerId;
  if (e.touch && id < 0) id = 0;
  switch (e.type) {
    case render::PlatformEventType::PointerDown:
    case render::PlatformEventType::PointerUp:
      if (!e.touch && e.button != 0) return;  // only the primary mouse button is a pointer
      in.feedPointer({id, e.type == render::PlatformEventType::PointerDown ? PointerPhase::Down : PointerPhase::Up,
                      e.position});
      break;
    case render::PlatformEventType::PointerMove:
      in.feedPointer({id, PointerPhase::Move, e.position});
      break;
    case render::PlatformEventType::Wheel:
      in.feedScroll(e.delta);
      break;
    case render::PlatformEventType::KeyDown:
    case render::PlatformEventType::KeyUp: {
      Key k;
      // Keys without a counterpart are dropped here; typed characters travel separately as
      // TextInput.
      if (toKey(e.key, k)) in.feedKey(k, e.type == render::PlatformEventType::KeyDown);
      break;
    }
    case render::PlatformEventType::TextInput:
      in.feedText(e.text);
      break;
    case render::PlatformEventType::FocusLost:
    case render::PlatformEventType::Paused:
      // The matching up events may go to another window or never come, so whatever is held is
      // released now.
      in.releaseAll();
      break;
    default:
      break;
  }
}

void PlatformInputBridge::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  bool want = InputSystem::of(engine).textInputWanted();
  // The hub is told only when the wish changes, not every frame; textInputOn_ holds the last value
  // sent.
  if (want != textInputOn_) {
    textInputOn_ = want;
    render::PlatformEventHub::instance().setTextInputActive(want);
  }
}

}  // namespace engine
