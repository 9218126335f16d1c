#pragma once
// A push button: clicks (a press released over it, see pointer_dispatcher.h) raise onClick while
// the button is active and interactable. onPointerClick is virtual, and so are the press,
// release and exit handlers it inherits, for buttons that add a press motion.
#include "engine/core/registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  VG_COMPONENT(Button)
 public:
  UiEvent<> onClick;

  void onPointerClick(const PointerEvent& e) override;
  // Raises onClick as a click would (nothing when inactive or not interactable).
  void click();

  void visit(FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;
};

}  // namespace engine
