/*
 * Runs an integer label towards a target in a routine. _currentCache holds the latest target and
 * value_ the number shown, and Jump replaces a running count with a new one.
 */
#include "ui/text_counter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/strings.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(TextCounter);

void TextCounter::Show() {
  if (auto* label = text.get()) label->setText(engine::format(format, value_));
}

void TextCounter::Initialize(int value) {
  value_ = value;
  _currentCache = value;
  Show();
}

bool TextCounter::Counting() const { return _disposable.running(); }

void TextCounter::Jump(int target) {
  if (auto* label = text.get()) label->stopRoutine(_disposable);
  // Jump(150) while a count to 100 shows 40 starts from 100; Jump(100) at that moment goes on from
  // 40.
  if (target != _currentCache) {
    value_ = _currentCache;
    _currentCache = target;
  }
  // The count lives on the label's object and ends with it.
  if (auto* label = text.get()) _disposable = label->startRoutine(Count(engine::Ref<TextCounter>(this), target));
}

engine::Routine TextCounter::Count(engine::Ref<TextCounter> self, int target) {
  if (!self) co_return;
  const bool up = target >= self->value_;
  // Fewer than one step per count would divide by zero: one step is the least.
  const int n = std::max(1, static_cast<int>(self->fps * self->duration));
  // From 0 to 100 in 16 steps, integer division gives 6, so the loop reaches 96 and the line after
  // it sets 100. A distance below n would give 0, hence the step of 1 and the early break.
  int step = (target - self->value_) / n;
  if (step == 0) step = up ? 1 : -1;
  const float tick = self->fps > 0 ? self->duration / self->fps : 0.f;
  for (int i = 0; i < n; ++i) {
    self->value_ += step;
    self->Show();
    co_await engine::WaitSeconds{tick};
    if (!self) co_return;
    if (up ? self->value_ >= target : self->value_ <= target) break;
  }
  self->value_ = target;
  self->Show();
}

void TextCounter::visit(engine::FieldVisitor& v) {
  engine::field(v, "format", format);
  engine::field(v, "text", text);
  engine::field(v, "duration", duration);
  engine::field(v, "fps", fps);
}

}  // namespace Forgeline::UniUI
