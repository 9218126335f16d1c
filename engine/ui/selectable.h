#pragma once
// Base of the interactive widgets: an interactable flag (and-ed with the canvas groups above),
// a target graphic tinted by state (normal, highlighted, pressed, selected, disabled), and the
// pointer bookkeeping the state comes from. The pointer handlers are virtual so that a widget
// built on one (a button with a press motion) can run its own handling around the base's.
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::from8(245, 245, 245);
  Color pressedColor = Color::from8(200, 200, 200);
  Color selectedColor = Color::from8(245, 245, 245);
  Color disabledColor = Color::from8(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // unscaled seconds
  void visit(FieldVisitor& v);
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
  VG_COMPONENT(Selectable)
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable here and allowed by every canvas group above.
  bool isInteractable() const;
  SelectionState currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return selected_; }
  // Selects this widget (focus), deselecting the previous one.
  void select();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onSelect() override;
  void onDeselect() override;

  void visit(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 protected:
  // Applies the state's tint to the target graphic (instantly when `instant`).
  void applyState(bool instant);

 private:
  bool interactable_ = true;
  bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownValid_ = false;
};

}  // namespace engine

VG_ENUM_NAMES(engine::SelectableTransition, {"None", 0}, {"ColorTint", 1});
