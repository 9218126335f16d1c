/*
 * Pure interfaces that let code drive a pressable control without knowing its concrete class.
 * IUniDynamic gives the press settings and state, while IAffect gives the scaled element and its
 * resting scale; they share no base, so going from one to the other on the same control takes a
 * dynamic_cast. A getter and its setter share one name and differ by parameter.
 */
#pragma once
// What the press-motion controls expose: their motion settings (IUniDynamic; IButton and IToggle
// are its button and toggle forms), the element they animate (IAffect, IToggleAffect for the
// toggle's on/off layout and scales) and the label of the label-carrying forms (IUniTMP).
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "ui/e_ui_motion_type.h"
#include "ui/i_motion.h"

namespace Forgeline::UniUI {

class IUniDynamic {
 public:
  virtual ~IUniDynamic() = default;
  virtual EPivot Pivot() const = 0;
  virtual bool IsMotion() const = 0;
  virtual void IsMotion(bool on) = 0;
  virtual bool AllowMotionDisable() const = 0;
  virtual bool IsRelease() const = 0;
  virtual bool IsPrevent() const = 0;
  virtual EUIMotionType MotionType() const = 0;
  virtual EUIMotionType MotionTypeDisable() const = 0;
  // The pointer is borrowed: UniTap hands out one that its press state goes on owning, so callers
  // must not delete it.
  virtual IMotion* Motion() const = 0;
  virtual IMotion* MotionDisable() const = 0;
};

// Adds no members; it only makes buttons a type distinct from toggles.
class IButton : public IUniDynamic {};

class IAffect {
 public:
  virtual ~IAffect() = default;
  virtual engine::Vec3 DefaultScale() const = 0;
  virtual void DefaultScale(engine::Vec3 scale) = 0;
  // In UniTap this decides what AffectObject() returns: true gives the target graphic's rect,
  // false that of the separately assigned image.
  virtual bool IsAffectToSelf() const = 0;
  // Null when there is nothing to animate.
  virtual engine::RectTransform* AffectObject() const = 0;
};

class IToggle : public IUniDynamic {
 public:
  virtual bool IsSwitchSprite() const = 0;
  virtual const std::vector<engine::Ref<engine::RectTransform>>& ActiveObjects() const = 0;
  // UniTap's setter replaces the list without switching any object; the next Refresh applies it.
  virtual void ActiveObjects(std::vector<engine::Ref<engine::RectTransform>> objects) = 0;
  virtual const std::vector<engine::Ref<engine::RectTransform>>& DeactiveObjects() const = 0;
  virtual void DeactiveObjects(std::vector<engine::Ref<engine::RectTransform>> objects) = 0;
  virtual const engine::AssetKey& ActiveSprite() const = 0;
  virtual void ActiveSprite(engine::AssetKey sprite) = 0;
  virtual const engine::AssetKey& DeactiveSprite() const = 0;
  virtual void DeactiveSprite(engine::AssetKey sprite) = 0;
  // UniTap returns null here when the graphic is unset or is not an Image.
  virtual engine::Image* TargetGraphicImage() const = 0;
  virtual engine::Image* GraphicImage() const = 0;
};

class IToggleAffect : public IAffect {
 public:
  virtual bool IsExpan() const = 0;
  virtual engine::LayoutElement* LayoutElement() const = 0;
  virtual engine::Vec2 ValueExpand() const = 0;
  virtual engine::Vec2 ValueFlexible() const = 0;
  virtual engine::Vec3 SelectedScale() const = 0;
  virtual engine::Vec3 UnSelectedScale() const = 0;
};

class IUniTMP {
 public:
  virtual ~IUniTMP() = default;
  virtual engine::Label* Text() const = 0;
};

}  // namespace Forgeline::UniUI
