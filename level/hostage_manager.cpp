/*
 * Registers the hostage component, whose awake publishes it as `instance`.
 */
#include "level/hostage_manager.h"

VG_REGISTER_COMPONENT(HostageManager);
