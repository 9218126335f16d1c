#pragma once
// Shows an integer in a label and counts it to a new value in visible steps: fps · duration steps
// (at least one), one every duration / fps seconds of game time, starting at once, then the exact
// target. A new count starts from the previous target, not from the number on screen.
#include <string>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"

namespace Forgeline::UniUI {

class TextCounter : public engine::Component {
  VG_COMPONENT(TextCounter)
 public:
  std::string format = "{0}";
  engine::Ref<engine::Label> text;
  float duration = 1;
  int fps = 16;

  void Initialize(int value);
  void Increase(int value) { Jump(_currentCache + value); }
  void Decrease(int value) { Jump(_currentCache - value); }
  void Jump(int value);
  engine::Label* Text() const { return text.get(); }
  int Value() const { return value_; }
  void Value(int v) { value_ = v; }
  bool Counting() const;

  void visit(engine::FieldVisitor& v) override;

 private:
  static engine::Routine Count(engine::Ref<TextCounter> self, int target);
  void Show();
  int value_ = 0;
  int _currentCache = 0;
  engine::RoutineHandle _disposable;
};

}  // namespace Forgeline::UniUI
