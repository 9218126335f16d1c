#pragma once
// An animation clip of a scene or UI object, as authored on its ClipPlayer: a length, whether it
// loops, and events at times, each naming an operation that the object's components answer
// (see engine/core/operations.h).
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

struct ClipEvent {
  float time = 0;
  std::string operation;
  void visit(FieldVisitor& v) {
    field(v, "time", time);
    field(v, "operation", operation);
  }
};

struct AnimationClip {
  std::string name;
  float duration = 0;
  bool loop = false;
  std::vector<ClipEvent> events;
  void visit(FieldVisitor& v) {
    field(v, "name", name);
    field(v, "duration", duration);
    field(v, "loop", loop);
    field(v, "events", events);
  }
};

}  // namespace engine
