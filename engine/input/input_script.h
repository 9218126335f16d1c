#pragma once
// Scripted input: pointer presses, moves and releases, text and keys at given frames, so tests and
// the headless runner play without a person. Frame 0 is the first frame stepped after the script
// starts playing; steps of one frame are applied in the order they were added.
//
//   InputScript s;
//   s.press(0, {100, 200}).move(3, {160, 200}).release(5, {160, 200});
//   InputSystem::of(engine).play(s);
#include <functional>
#include <string>
#include <vector>

#include "engine/core/data_reader.h"

#include "engine/core/key.h"
#include "engine/input/pointer_sample.h"

namespace engine {

// The last frame a script read from data may name: about 19 days at 60 frames a second, and room
// below INT_MAX for the frames a step adds (a tap's release).
inline constexpr int kMaxScriptFrame = 100'000'000;


struct InputScriptStep {
  enum class Kind { Pointer, Text, Key };
  int frame = 0;
  Kind kind = Kind::Pointer;
  PointerSample pointer;
  std::string text;
  Key key = Key::Return;
};

// How a script's points are meant: screen pixels, or world units turned into screen points by
// the player of the script (through the scene's camera).
enum class ScriptSpace { Screen, World };

class InputScript {
 public:
  InputScript& press(int frame, Vec2 at, int pointerId = kMousePointerId);
  InputScript& move(int frame, Vec2 to, int pointerId = kMousePointerId);
  InputScript& release(int frame, Vec2 at, int pointerId = kMousePointerId);
  InputScript& cancel(int frame, Vec2 at, int pointerId = kMousePointerId);
  // Press on `frame`, release on the next frame.
  InputScript& tap(int frame, Vec2 at, int pointerId = kMousePointerId);
  // Press at `from` on fromFrame, one move per frame along the straight line reaching `to` on
  // toFrame, and the release there in the same frame.
  InputScript& drag(int fromFrame, int toFrame, Vec2 from, Vec2 to, int pointerId = kMousePointerId);
  InputScript& text(int frame, std::string utf8);
  InputScript& key(int frame, Key k);

  const std::vector<InputScriptStep>& steps() const { return steps_; }
  // The last frame that has a step (-1 when empty).
  int lastFrame() const;
  bool empty() const { return steps_.empty(); }

  ScriptSpace space() const { return space_; }
  void setSpace(ScriptSpace s) { space_ = s; }
  // A copy with every pointer point passed through `map`, in screen space.
  InputScript toScreen(const std::function<Vec2(Vec2)>& map) const;

  // {"pointer": -1, "space": "screen", "steps": [{"frame": 10, "press": [360, 640]},
  //  {"frame": 12, "release": [360, 640]}, {"frame": 20, "tap": [100, 90], "pointer": 0},
  //  {"frame": 30, "text": "你好"}, {"frame": 31, "key": "Return"}]}
  // "space" is "screen" (the default) or "world"; "expect" is left to whoever plays the script.
  // Throws DataError naming the file, the step and the field on malformed content.
  static InputScript fromData(const DataNode& doc);

 private:
  InputScript& add(InputScriptStep step);
  std::vector<InputScriptStep> steps_;
  ScriptSpace space_ = ScriptSpace::Screen;
};

}  // namespace engine

VG_ENUM_NAMES(engine::ScriptSpace, {"screen", 0}, {"world", 1});
