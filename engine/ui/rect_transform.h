#pragma once
// The layout rectangle of a UI object, kept beside the object's Transform. Its parent's rectangle,
// the anchors (fractions of the parent's size), the pivot (fraction of its own size) and the size
// delta give its size; the anchored position is the pivot's offset from the anchor reference
// point. The Transform's local position is derived from it, and a local position written
// directly (a tween, a script) is read back as the anchored position, so both stay one value.
// Changing a rectangle's size re-applies its descendants, whose anchors may follow it.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
  VG_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition();
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  // Sets the size delta so that the rectangle is `size` long on the axis, whatever the anchors.
  void setSizeWithCurrentAnchors(RectAxis axis, float size);

  // In local space: x, y at the bottom-left corner (minus pivot times size).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> localCorners() const;
  std::array<Vec3, 4> worldCorners();
  // The rectangle of the parent's RectTransform, or an empty one at the parent's origin.
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;
  // A screen point (pixels, bottom-left origin) in this rectangle's local space, through its
  // canvas; false when there is no canvas or the point cannot be projected.
  bool screenPointToLocal(Vec2 screen, Vec2& local);
  bool containsScreenPoint(Vec2 screen);

  static RectTransform* of(const GameObject& o);

  void visit(FieldVisitor& v) override;
  void awake() override;

 private:
  Vec2 anchorReference(Rect parent) const;
  // Re-reads the anchored position when someone moved or reparented the object.
  void sync();
  void apply();
  template <class F>
  void resize(F&& change);
  void syncDescendants();
  void applyDescendants();

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
  // NaN until authored or derived: a template may place the object by its "position" alone;
  // with neither, it is (0, 0).
  Vec2 anchoredPosition_{kUnset, kUnset};
  bool applied_ = false;
  Vec3 appliedLocal_;
  ObjectId appliedParent_ = 0;  // 0: a root
  static constexpr float kUnset = __builtin_nanf("");
};

}  // namespace engine
