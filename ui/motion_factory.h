#pragma once
// The press-motion classes by EUIMotionType and by their stored class names.
#include <string_view>

#include "engine/core/fields.h"
#include "ui/e_ui_motion_type.h"
#include "ui/i_motion.h"

namespace Forgeline::UniUI {

// Null for a value outside the table.
MotionPtr MakeMotion(EUIMotionType type);
MotionPtr MakeMotionByClass(std::string_view className);
// Keeps a motion of exactly the class `type` names; otherwise (or when empty) puts a new one with
// its defaults. A type outside the table leaves the slot as it is.
void SettleMotion(MotionPtr& slot, EUIMotionType type);
// Authored as {"class": "MotionEase", "durationDown": 0.2, ...}; an unknown class is reported and
// leaves the slot empty (the control then settles it by its type).
void VisitMotion(engine::FieldVisitor& v, std::string_view name, MotionPtr& slot);

}  // namespace Forgeline::UniUI
