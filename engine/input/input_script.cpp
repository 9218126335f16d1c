#include "engine/input/input_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/strings.h"

namespace engine {

InputScript& InputScript::add(InputScriptStep step) {
  if (step.frame < 0) throw ArgumentOutOfRangeError("Script frames start at 0.", "frame", std::to_string(step.frame));
  // Stable insertion keeps same-frame steps in the order they were added.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                             [](int f, const InputScriptStep& s) { return f < s.frame; });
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
  press(frame, at, id);
  return release(frame + 1, at, id);
}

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

int InputScript::lastFrame() const { return steps_.empty() ? -1 : steps_.back().frame; }

InputScript InputScript::fromJson(const nlohmann::json& doc, const std::string& where) {
  auto fail = [&](const std::string& path, const std::string& msg) -> void {
    throw DataError(format("{}: {}: {}", where, path, msg));
  };
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) fail("/", "expected {\"steps\": [...]}");
  int defaultPointer = kMousePointerId;
  if (doc.contains("pointer")) {
    if (!doc["pointer"].is_number_integer()) fail("/pointer", "expected an integer");
    defaultPointer = doc["pointer"].get<int>();
  }
  InputScript script;
  const auto& steps = doc["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    std::string path = format("/steps/{}", i);
    const auto& st = steps[i];
    if (!st.is_object()) fail(path, "expected an object");
    if (!st.contains("frame") || !st["frame"].is_number_integer() || st["frame"].get<int>() < 0)
      fail(path + "/frame", "expected a frame number of 0 or more");
    int frame = st["frame"].get<int>();
    int pointer = defaultPointer;
    if (st.contains("pointer")) {
      if (!st["pointer"].is_number_integer()) fail(path + "/pointer", "expected an integer");
      pointer = st["pointer"].get<int>();
    }
    auto point = [&](const char* name) {
      const auto& p = st[name];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        fail(path + "/" + name, "expected [x, y]");
      return Vec2{p[0].get<float>(), p[1].get<float>()};
    };
    int actions = 0;
    for (const char* name : {"press", "move", "release", "cancel", "tap", "text", "key"}) actions += st.contains(name);
    if (actions != 1) fail(path, "expected exactly one of press, move, release, cancel, tap, text, key");
    if (st.contains("press")) script.press(frame, point("press"), pointer);
    if (st.contains("move")) script.move(frame, point("move"), pointer);
    if (st.contains("release")) script.release(frame, point("release"), pointer);
    if (st.contains("cancel")) script.cancel(frame, point("cancel"), pointer);
    if (st.contains("tap")) script.tap(frame, point("tap"), pointer);
    if (st.contains("text")) {
      if (!st["text"].is_string()) fail(path + "/text", "expected text");
      script.text(frame, st["text"].get<std::string>());
    }
    if (st.contains("key")) {
      if (!st["key"].is_string()) fail(path + "/key", "expected a key name");
      std::string name = st["key"].get<std::string>();
      bool found = false;
      for (const auto& e : EnumNames<Key>::entries())
        if (e.name == name) {
          script.key(frame, static_cast<Key>(e.value));
          found = true;
        }
      if (!found) fail(path + "/key", "unknown key \"" + name + "\"");
    }
  }
  return script;
}

}  // namespace engine
