#pragma once
// Why a character died; picks its death animation and whether a skull shows.
#include "engine/core/fields.h"

enum class EDieReason : int { Normal = 0, Fire = 1, Despair = 2, Ice = 3 };
VG_ENUM_NAMES(EDieReason, {"Normal", 0}, {"Fire", 1}, {"Despair", 2}, {"Ice", 3});
