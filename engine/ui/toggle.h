#pragma once
// An on/off switch: a click flips it; `graphic` (the check mark) is shown while on.
#include "engine/core/registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
  VG_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void onPointerClick(const PointerEvent& e) override;

  void visit(FieldVisitor& v) override;
  void onEnable() override;
  bool invokeOperation(std::string_view name) override;

 private:
  void showState();
  void flip() { setIsOn(!isOn_); }
  bool isOn_ = true;
};

}  // namespace engine
