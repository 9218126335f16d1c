#pragma once
// The press motion a button or toggle plays; stored as its number (2, 3, 5, 7 and 8 are unused).
#include "engine/core/fields.h"

namespace Forgeline::UniUI {

enum class EUIMotionType : int {
  Immediate = 0,
  NormalEase = 1,
  NormalCurve = 4,
  UniformEase = 6,
  UniformCurve = 9,
  LateEase = 10,
  LateCurve = 11,
};

// Stored and exposed by the controls; nothing acts on it.
enum class EPivot : int {
  UpperLeft = 1,
  UpperCenter = 2,
  UpperRight = 3,
  MiddleLeft = 4,
  MiddleCenter = 5,
  MiddleRight = 6,
  LowerLeft = 7,
  LowerCenter = 8,
  LowerRight = 9,
};

}  // namespace Forgeline::UniUI

VG_ENUM_NAMES(Forgeline::UniUI::EUIMotionType, {"Immediate", 0}, {"NormalEase", 1}, {"NormalCurve", 4},
              {"UniformEase", 6}, {"UniformCurve", 9}, {"LateEase", 10}, {"LateCurve", 11});
VG_ENUM_NAMES(Forgeline::UniUI::EPivot, {"UpperLeft", 1}, {"UpperCenter", 2}, {"UpperRight", 3}, {"MiddleLeft", 4},
              {"MiddleCenter", 5}, {"MiddleRight", 6}, {"LowerLeft", 7}, {"LowerCenter", 8}, {"LowerRight", 9});
