#pragma once
// The kinds of short haptic pulse a phone offers: three notification feedbacks, a selection tick
// and five impacts of different weight and hardness.
#include <string_view>

#include "engine/core/fields.h"

namespace engine {

enum class HapticPulse { Selection, Success, Warning, Failure, Light, Medium, Heavy, Rigid, Soft };

}  // namespace engine

VG_ENUM_NAMES(engine::HapticPulse, {"Selection", 0}, {"Success", 1}, {"Warning", 2}, {"Failure", 3}, {"Light", 4},
              {"Medium", 5}, {"Heavy", 6}, {"Rigid", 7}, {"Soft", 8});
