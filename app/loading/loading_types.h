#pragma once
// How the loading screen's bar moves and how a finished load hands over.
#include "engine/core/fields.h"

namespace Forgeline::Loading {

enum class ELoadingType : int {
  Async = 0,  // the bar follows the engine's load progress
  Fake = 1,   // the bar follows a simulated progress
};

enum class ECompleteType : int {
  Instant = 0,  // switch as soon as the load is finished
  AnyKey = 1,   // show a prompt and switch on a tap
};

}  // namespace Forgeline::Loading

VG_ENUM_NAMES(Forgeline::Loading::ELoadingType, {"Async", 0}, {"Fake", 1});
VG_ENUM_NAMES(Forgeline::Loading::ECompleteType, {"Instant", 0}, {"AnyKey", 1});
