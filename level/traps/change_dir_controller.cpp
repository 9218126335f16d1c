/*
 * Registers the marker component, which adds no behaviour of its own.
 */
#include "level/traps/change_dir_controller.h"

VG_REGISTER_COMPONENT(ChangeDirController);
