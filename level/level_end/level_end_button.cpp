/*
 * Turns a button click into a level controller call: Press looks up the authored operation name on
 * the current controller and does nothing when there is no controller.
 */
#include "level/level_end/level_end_button.h"

#include "engine/core/log.h"
#include "engine/core/operations.h"
#include "level/controller/game_manager.h"

VG_REGISTER_COMPONENT(LevelEndButton);

void LevelEndButton::visit(engine::FieldVisitor& v) {
  engine::field(v, "operation", operation);
  engine::field(v, "placementKey", placementKey);
}

void LevelEndButton::Press() {
  auto* gm = GameManager::instance.get();
  if (!gm) return;
  // Matched here because the skip needs its placement key, which the dispatcher's name-only call
  // can't carry.
  if (operation == "OnSkipByVideo")
    gm->OnSkipByVideo(placementKey);
  else if (!gm->InvokeLevelEndOperation(operation))
    engine::log::warn("\"{}\": the level controller has no operation \"{}\"", gameObject().name(), operation);
}

bool LevelEndButton::invokeOperation(std::string_view name) {
  static const engine::OperationTable<LevelEndButton> ops{{"Press", &LevelEndButton::Press}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}
