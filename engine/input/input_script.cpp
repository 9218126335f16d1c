/*
 * Builds a list of input steps sorted by frame, either through chained calls or from a data
 * document. The builders all end in add(), which keeps the order that playback depends on to walk
 * the list once from front to back. Compound gestures such as tap and drag are expanded into plain
 * pointer steps here, so a player needs no knowledge of them.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/strings.h"

namespace engine {

InputScript& InputScript::add(InputScriptStep step) {
  if (step.frame < 0) throw ArgumentOutOfRangeError("Script frames start at 0.", "frame", std::to_string(step.frame));
  // Stable insertion keeps same-frame steps in the order they were added.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                             [](int f, const InputScriptStep& s) { return f < s.frame; });
  // upper_bound lands after equal frames: adding frame 3 to [1, 3, 5] puts it at index 2.
  steps_.insert(at, std::move(step));
  return *this;
}

namespace {
InputScriptStep pointerStep(int frame, PointerPhase phase, Vec2 at, int pointerId) {
  InputScriptStep s;
  s.frame = frame;
  s.kind = InputScriptStep::Kind::Pointer;
  s.pointer = {pointerId, phase, at};
  return s;
}
}  // namespace

InputScript& InputScript::press(int frame, Vec2 at, int id) { return add(pointerStep(frame, PointerPhase::Down, at, id)); }
InputScript& InputScript::move(int frame, Vec2 to, int id) { return add(pointerStep(frame, PointerPhase::Move, to, id)); }
InputScript& InputScript::release(int frame, Vec2 at, int id) { return add(pointerStep(frame, PointerPhase::Up, at, id)); }
InputScript& InputScript::cancel(int frame, Vec2 at, int id) { return add(pointerStep(frame, PointerPhase::Cancel, at, id)); }

InputScript& InputScript::tap(int frame, Vec2 at, int id) {
  // Checked before the press is added, since frame + 1 would overflow and a late throw would leave
  // half a tap behind.
  if (frame >= std::numeric_limits<int>::max())
    throw ArgumentOutOfRangeError("A tap releases on the next frame.", "frame", std::to_string(frame));
  press(frame, at, id);
  return release(frame + 1, at, id);
}

// drag(0, 4, (0, 0), (8, 0)) presses at x 0, moves to 2, 4, 6 and 8 on frames 1 to 4, then
// releases on frame 4. With equal frames the loop is skipped, so there is no division by zero:
// just a press and a release.
InputScript& InputScript::drag(int fromFrame, int toFrame, Vec2 from, Vec2 to, int id) {
  if (toFrame < fromFrame) throw ArgumentError("A drag cannot end before it starts.", "toFrame");
  press(fromFrame, from, id);
  int n = toFrame - fromFrame;
  for (int i = 1; i <= n; ++i) move(fromFrame + i, Vec2::lerpUnclamped(from, to, static_cast<float>(i) / n), id);
  return release(toFrame, to, id);
}

InputScript& InputScript::text(int frame, std::string utf8) {
  InputScriptStep s;
  s.frame = frame;
  s.kind = InputScriptStep::Kind::Text;
  s.text = std::move(utf8);
  return add(std::move(s));
}

InputScript& InputScript::key(int frame, Key k) {
  InputScriptStep s;
  s.frame = frame;
  s.kind = InputScriptStep::Kind::Key;
  s.key = k;
  return add(std::move(s));
}

// Relies on the sorted order: the last step has the highest frame.
int InputScript::lastFrame() const { return steps_.empty() ? -1 : steps_.back().frame; }

// Text and key steps are copied unchanged, and this script keeps its own points and space.
InputScript InputScript::toScreen(const std::function<Vec2(Vec2)>& map) const {
  InputScript out = *this;
  out.space_ = ScriptSpace::Screen;
  for (auto& st : out.steps_)
    if (st.kind == InputScriptStep::Kind::Pointer) st.pointer.position = map(st.pointer.position);
  return out;
}

// Keys outside the allowed lists are rejected. "expect" and "comment" are accepted but not read
// here. Steps may be listed in any frame order, because the builders sort them.
InputScript InputScript::fromData(const DataNode& doc) {
  doc.requireObject();
  doc.allowOnly({"pointer", "space", "steps", "expect", "comment"});
  InputScript script;
  if (doc.has("space")) script.space_ = doc["space"].as<ScriptSpace>();
  int defaultPointer = doc.intOr("pointer", kMousePointerId);
  for (const DataNode& st : doc.require("steps").requireArray().elements()) {
    st.requireObject();
    static constexpr std::string_view kActions[] = {"press", "move", "release", "cancel", "tap", "text", "key"};
    std::vector<std::string_view> known(std::begin(kActions), std::end(kActions));
    known.push_back("frame");
    known.push_back("pointer");
    st.allowOnly(known);
    int frame = st.require("frame").asInt(0, kMaxScriptFrame);
    // A step's own pointer overrides the document's default.
    int pointer = st.intOr("pointer", defaultPointer);
    // Checks the shape first, so the error can show the offending value.
    auto point = [&](const char* name) {
      DataNode p = st[name];
      if (!p.isArray() || p.size() != 2) p.fail("expected [x, y], got " + p.shortText());
      return p.asVec2();
    };
    // Without this count, a step naming two actions would add both, and one naming none would
    // vanish silently.
    int actions = 0;
    for (auto name : kActions) actions += st.has(name);
    if (actions != 1) st.fail("expected exactly one of press, move, release, cancel, tap, text, key");
    if (st.has("press")) script.press(frame, point("press"), pointer);
    if (st.has("move")) script.move(frame, point("move"), pointer);
    if (st.has("release")) script.release(frame, point("release"), pointer);
    if (st.has("cancel")) script.cancel(frame, point("cancel"), pointer);
    if (st.has("tap")) script.tap(frame, point("tap"), pointer);
    if (st.has("text")) script.text(frame, st["text"].asString());
    if (st.has("key")) script.key(frame, st["key"].as<Key>());
  }
  return script;
}

}  // namespace engine
