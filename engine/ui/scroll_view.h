#pragma once
// A scroll view: drags move `content` inside `viewport` (this object when none is set) along the
// enabled axes. Released, the content keeps its velocity, which decays by decelerationRate per
// second (inertia); past an edge it is pulled back (elastic) or stopped (clamped). Everything
// runs on unscaled time, so a paused game still scrolls. The normalized position is 0..1 per axis
// (0 left / bottom). onValueChanged fires at most once a frame, from late update, when the
// content, its size or the viewport moved.
#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Scrollbar;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component,
                   public DragPressHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  VG_COMPONENT(ScrollView)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;  // seconds the pull back takes (spring smoothing time)
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40;     // pixels per wheel step
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UiEvent<Vec2> onValueChanged;

  RectTransform* viewRect() const;
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // Where the content was when the running drag began; a list that shifts its content while a
  // drag runs moves this by the same amount so that the drag goes on without a jump.
  Vec2 contentStartPosition() const { return contentStartPosition_; }
  void setContentStartPosition(Vec2 p) { contentStartPosition_ = p; }

  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedAxis(v, 0); }
  void setVerticalNormalizedPosition(float v) { setNormalizedAxis(v, 1); }

  // The viewport's rectangle and the content's bounds, both in the viewport's local space.
  Bounds viewBounds() { updateBounds(); return viewBounds_; }
  Bounds contentBounds() { updateBounds(); return contentBounds_; }

  void onDragPress(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  void onScroll(const PointerEvent& e) override;

  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void updateBounds();
  // How far the content must move to be back within its limits after moving by `delta`.
  Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 p);
  void setNormalizedAxis(float v, int axis);
  void updateScrollbars(Vec2 offset);
  void updatePrevious();
  bool canDrag() const;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStartLocal_, contentStartPosition_;
  Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  Vec2 prevPosition_;
  bool havePrevious_ = false;
  EventToken hBarToken_ = 0, vBarToken_ = 0;
};

// One step of a critically damped spring toward `target` (Game Programming Gems 4, 1.10,
// "Critically Damped Ease-In/Ease-Out Smoothing"); `velocity` is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine

VG_ENUM_NAMES(engine::ScrollMovement, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});
