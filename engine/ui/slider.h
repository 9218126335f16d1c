#pragma once
// A value between minValue and maxValue set by pressing or dragging along the track (the parent
// of the handle, else of the fill). The fill rectangle's anchors stretch from the start to the
// value; the handle's anchors sit at the value.
#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public DragPressHandler, public DragHandler {
  VG_COMPONENT(Slider)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void onPointerDown(const PointerEvent& e) override;
  void onDragPress(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  void visit(FieldVisitor& v) override;
  void onEnable() override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void showValue();
  void followPointer(const PointerEvent& e);
  RectTransform* track() const;
  float value_ = 0;
};

}  // namespace engine
