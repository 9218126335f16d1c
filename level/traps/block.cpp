/*
 * Maps the operation name "Hide" to deactivating the object and answers false to other names.
 */
#include "level/traps/block.h"

#include "engine/core/game_object.h"

VG_REGISTER_COMPONENT(Block);

void Block::Hide() { gameObject().setActive(false); }

bool Block::invokeOperation(std::string_view name) {
  if (name != "Hide") return false;
  Hide();
  return true;
}
