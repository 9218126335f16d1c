/*
 * Registers ChildUnit, the link WaterCollison follows from a trigger to its particle.
 */
#include "level/liquids/child_unit.h"

VG_REGISTER_COMPONENT(ChildUnit);
