/*
 * Connects a scroll view to its recycler. Initialize builds a recycler for the chosen direction
 * and starts its setup routine; only when that has finished does the view begin to listen to its
 * own value changes. Each change is turned into a content movement since _prevAnchoredPos and
 * passed on. ReloadData keeps the recycler but stops listening and runs the same setup again.
 */
#include "ui/scroller.h"

#include "engine/core/game_object.h"

namespace Plimb::UI {

VG_REGISTER_COMPONENT(Scroller);

void Scroller::start() {
  engine::ScrollView::start();
  horizontal = false;
  vertical = true;
  if (selfInitialize) Initialize();
}

// Repeated calls with the same state do nothing, so two setup routines finishing one after the
// other still add a single listener.
void Scroller::Listen(bool on) {
  if (listening_ == on) return;
  listening_ = on;
  if (on)
    listener_ = onValueChanged.addListener([this](engine::Vec2 p) { OnValueChangedListener(p); });
  else
    onValueChanged.removeListener(listener_);
}

void Scroller::StartInit() {
  engine::Ref<Scroller> self(this);
  startRoutine(Recycle::InitCoroutine(_recyclingSystem, [self] {
    if (self) self->Listen(true);
  }));
}

void Scroller::Initialize() {
  engine::RectTransform* view = viewRect();
  engine::RectTransform* c = content.get();
  // segments may still be 0 here; the recycler raises it to at least 1.
  if (direction == EScrollDirection::Vertical)
    _recyclingSystem = std::make_shared<VerticalRecycle>(prototypeCell.get(), view, c, DataSource(), isGrid, segments,
                                                         minPoolCoverage, minPoolSize, recyclingThreshold);
  else
    _recyclingSystem = std::make_shared<HorizontalRecycle>(prototypeCell.get(), view, c, DataSource(), isGrid,
                                                           segments, minPoolCoverage, minPoolSize, recyclingThreshold);
  vertical = direction == EScrollDirection::Vertical;
  horizontal = direction == EScrollDirection::Horizontal;
  if (c) _prevAnchoredPos = c->anchoredPosition();
  Listen(false);
  StartInit();
}

void Scroller::Initialize(engine::Component& source) {
  dataSource = engine::Ref<engine::Component>(&source);
  Initialize();
}

void Scroller::ReloadData() {
  if (auto* c = dataSource.get())
    ReloadData(*c);
  else if (_recyclingSystem)
    _recyclingSystem->dataSource = nullptr;
}

void Scroller::ReloadData(engine::Component& source) {
  if (!_recyclingSystem) return;
  stopMovement();
  Listen(false);
  // Only the recycler receives this source; the dataSource field is unchanged, so a later
  // ReloadData() returns to that one. A component that is no IScrollController becomes null and
  // counts as zero items.
  _recyclingSystem->dataSource = dynamic_cast<IScrollController*>(&source);
  StartInit();
  if (auto* c = content.get()) _prevAnchoredPos = c->anchoredPosition();
}

void Scroller::OnValueChangedListener(engine::Vec2) {
  engine::RectTransform* c = content.get();
  if (!c || !_recyclingSystem) return;
  const engine::Vec2 delta = c->anchoredPosition() - _prevAnchoredPos;
  const engine::Vec2 offset = _recyclingSystem->OnValueChangedListener(delta);
  setContentStartPosition(contentStartPosition() + offset);
  // Read again after the shift, so the recycler's own move is not taken for scrolling: at 120 with
  // a shift of -100 this stores 20, and a next position of 30 gives a delta of 10.
  _prevAnchoredPos = c->anchoredPosition();
}

void Scroller::visit(engine::FieldVisitor& v) {
  engine::ScrollView::visit(v);
  engine::field(v, "dataSource", dataSource);
  engine::field(v, "isGrid", isGrid);
  engine::field(v, "prototypeCell", prototypeCell);
  engine::field(v, "minPoolCoverage", minPoolCoverage);
  std::int32_t pool = static_cast<std::int32_t>(minPoolSize);
  engine::field(v, "minPoolSize", pool);
  // Clamped because -1 cast to unsigned would be 4294967295 and ask for a cell per item.
  if (!v.reading()) minPoolSize = pool < 0 ? 0u : static_cast<std::uint32_t>(pool);
  engine::field(v, "recyclingThreshold", recyclingThreshold);
  engine::field(v, "selfInitialize", selfInitialize);
  engine::field(v, "direction", direction);
  engine::field(v, "segments", segments);
}

}  // namespace Plimb::UI
