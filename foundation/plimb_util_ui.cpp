/*
 * Layout shorthands for UI rectangles, plus corner, sprite and button helpers. FullScreen and
 * Center are sequences of the single-property setters below, so a change to one of those reaches
 * both. Copy and the anchored position reset share one helper for the z part, and the four corner
 * readers index into the array from GetCorners.
 */
#include "foundation/plimb_util_ui.h"

#include "engine/core/transform.h"

namespace Plimb::Common::Util {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {
void setAnchoredPosition3D(RectTransform& t, Vec3 p) {
  t.setAnchoredPosition({p.x, p.y});
  // The anchored position has only x and y, so z goes through the local position. That is read
  // after the anchored position is set, so writing z puts back the x and y which that call left.
  Vec3 local = t.transform().localPosition();
  t.transform().setLocalPosition({local.x, local.y, p.z});
}
}  // namespace

void Copy(RectTransform& target, RectTransform& from) {
  target.transform().setLocalScale(from.transform().localScale());
  target.setAnchorMin(from.anchorMin());
  target.setAnchorMax(from.anchorMax());
  target.setPivot(from.pivot());
  target.setSizeDelta(from.sizeDelta());
  Vec2 a = from.anchoredPosition();
  // Written last, so none of the other setters can shift the copied position afterwards.
  setAnchoredPosition3D(target, {a.x, a.y, from.transform().localPosition().z});
}

void FullScreen(RectTransform& target, bool resetScaleToOne) {
  // Without the flag the existing local scale stays.
  if (resetScaleToOne) LocalScaleToOne(target);
  AnchorMinToZero(target);
  AnchorMaxToOne(target);
  CenterPivot(target);
  SizeDeltaToZero(target);
  AnchoredPosition3DToZero(target);
  // Comes last, so the local position ends at zero whatever the anchored position step left there.
  LocalPositionToZero(target);
}

// Unlike FullScreen this writes no position, so an element keeps the one it has until the caller
// sets it.
void Center(RectTransform& target, bool resetScaleToOne) {
  if (resetScaleToOne) LocalScaleToOne(target);
  AnchorMinToCenter(target);
  AnchorMaxToCenter(target);
  CenterPivot(target);
  SizeDeltaToZero(target);
}

void LocalScaleToOne(RectTransform& target) { target.transform().setLocalScale({1, 1, 1}); }
void AnchorMinToZero(RectTransform& target) { target.setAnchorMin({0, 0}); }
void AnchorMinToCenter(RectTransform& target) { target.setAnchorMin({0.5f, 0.5f}); }
void AnchorMaxToOne(RectTransform& target) { target.setAnchorMax({1, 1}); }
void AnchorMaxToCenter(RectTransform& target) { target.setAnchorMax({0.5f, 0.5f}); }
void CenterPivot(RectTransform& target) { target.setPivot({0.5f, 0.5f}); }
void SizeDeltaToZero(RectTransform& target) { target.setSizeDelta({0, 0}); }
void AnchoredPosition3DToZero(RectTransform& target) { setAnchoredPosition3D(target, {0, 0, 0}); }
void LocalPositionToZero(RectTransform& target) { target.transform().setLocalPosition({0, 0, 0}); }

void SetPivot(RectTransform* rectTransform, Vec2 pivot) {
  if (!rectTransform) return;
  // Size and old pivot must be read before setPivot, as the offset depends on the old state.
  Vec2 size = rectTransform->size();
  Vec2 old = rectTransform->pivot();
  // Going from pivot (0, 0) to (0.5, 0.5) at size (100, 40) gives (-50, -20); subtracting it moves
  // the local position by (50, 20), to where the new pivot lies in the element. Local scale and
  // rotation do not enter the calculation.
  Vec3 offset{(old.x - pivot.x) * size.x, (old.y - pivot.y) * size.y, 0};
  rectTransform->setPivot(pivot);
  engine::Transform& t = rectTransform->transform();
  t.setLocalPosition(t.localPosition() - offset);
}

std::array<Vec3, 4> GetCorners(RectTransform& rectTransform) { return rectTransform.worldCorners(); }
// Each of these four readers fetches all the corners again; a caller that needs several values can
// call GetCorners once. They pick fixed corners rather than comparing, so they give the true
// extremes only while the element is upright and not mirrored.
float MinCornerX(RectTransform& rectTransform) { return GetCorners(rectTransform)[0].x; }
float MinCornerY(RectTransform& rectTransform) { return GetCorners(rectTransform)[0].y; }
float MaxCornerX(RectTransform& rectTransform) { return GetCorners(rectTransform)[2].x; }
float MaxCornerY(RectTransform& rectTransform) { return GetCorners(rectTransform)[1].y; }

engine::Rect LocalTextureRect(const engine::Sprite&) { return {0, 0, 1, 1}; }
Vec2 ObjectSize(const engine::Sprite& sprite) { return sprite.size; }

// Does not look for a button already on the target. The returned reference lets the caller go on
// configuring the new one.
engine::Button& AddBlankButtonComponent(engine::GameObject& target) {
  auto& button = target.addComponent<engine::Button>();
  button.transition = engine::SelectableTransition::None;
  return button;
}

}  // namespace Plimb::Common::Util
