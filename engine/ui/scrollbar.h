#pragma once
// A scroll bar: a handle of `size` (0..1 of the track) at `value` (0..1). Dragging the handle
// moves it with the pointer; pressing the track beside it moves one handle length toward the
// pointer. numberOfSteps above 1 snaps the value to that many positions.
#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Scrollbar : public Selectable, public DragPressHandler, public BeginDragHandler, public DragHandler {
  VG_COMPONENT(Scrollbar)
 public:
  Ref<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);

  void onPointerDown(const PointerEvent& e) override;
  void onDragPress(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  void visit(FieldVisitor& v) override;
  void onEnable() override;

 private:
  void set(float v, bool notify);
  float snapped(float v) const;
  void showValue();
  RectTransform* track() const { return handleRect ? handleRect->parentRectTransform() : nullptr; }
  // The pointer's position along the track, 0..1 (false without a track).
  bool alongTrack(Vec2 screen, float& t) const;
  float value_ = 0, size_ = 0.2f;
  float grab_ = 0;  // where on the handle the drag took hold, in track fractions
  bool draggingHandle_ = false;
};

}  // namespace engine
