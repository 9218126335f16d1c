#pragma once
// Plimb.Common.Util, UI elements and sprites: layout setters, world corners of a layout rectangle,
// sprite extents and blank buttons.
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace Plimb::Common::Util {

// Local scale, anchor minimum, anchor maximum, pivot, size delta and anchored position (with the
// local z), in that order.
void Copy(engine::RectTransform& target, engine::RectTransform& from);
// Stretches over the parent: anchors (0, 0) to (1, 1), pivot centred, no size delta, at the origin.
void FullScreen(engine::RectTransform& target, bool resetScaleToOne);
// Anchors and pivot centred, no size delta.
void Center(engine::RectTransform& target, bool resetScaleToOne);
void LocalScaleToOne(engine::RectTransform& target);
void AnchorMinToZero(engine::RectTransform& target);
void AnchorMinToCenter(engine::RectTransform& target);
void AnchorMaxToOne(engine::RectTransform& target);
void AnchorMaxToCenter(engine::RectTransform& target);
void CenterPivot(engine::RectTransform& target);
void SizeDeltaToZero(engine::RectTransform& target);
void AnchoredPosition3DToZero(engine::RectTransform& target);
void LocalPositionToZero(engine::RectTransform& target);
// Moves the pivot without moving the element (for one without rotation or scale); nothing for null.
void SetPivot(engine::RectTransform* rectTransform, engine::Vec2 pivot);

// Bottom-left, top-left, top-right, bottom-right, in world space; read anew on every call.
std::array<engine::Vec3, 4> GetCorners(engine::RectTransform& rectTransform);
float MinCornerX(engine::RectTransform& rectTransform);  // bottom-left x
float MinCornerY(engine::RectTransform& rectTransform);  // bottom-left y
float MaxCornerX(engine::RectTransform& rectTransform);  // top-right x
float MaxCornerY(engine::RectTransform& rectTransform);  // top-left y

// Sprites here are drawn shapes that fill their own image: the rectangle in texture coordinates
// is the whole image, and the size in world units is the authored size.
engine::Rect LocalTextureRect(const engine::Sprite& sprite);
engine::Vec2 ObjectSize(const engine::Sprite& sprite);

// A button without a visual transition.
engine::Button& AddBlankButtonComponent(engine::GameObject& target);

}  // namespace Plimb::Common::Util
