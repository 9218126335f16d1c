#pragma once
// ColorUtils: named colours, hue / saturation / value reads and shifts, rich-text colour tags.
#include <string>

#include "engine/core/math.h"

class ColorUtils {
 public:
  enum class HSVValueType : int { Hue = 0, Saturation = 1, Value = 2 };

  static inline const engine::Color pink = engine::Color::from8(255, 105, 180);
  static inline const engine::Color orange = engine::Color::from8(255, 162, 0);
  static inline const engine::Color gold = engine::Color::from8(255, 208, 180);
  static inline const engine::Color lightGreen = engine::Color::from8(11, 255, 111);
  static inline const engine::Color lightBlue = engine::Color::from8(127, 232, 255);
  static inline const engine::Color niceBlue = engine::Color::from8(51, 153, 255);

  // Each non-zero delta is added and the result wrapped into [0, 1) (1.0 becomes 0.0); a
  // component with a zero delta keeps its value. Alpha is kept.
  static engine::Color ShiftHSV(engine::Color c, float dh, float ds, float dv);
  // 0 for any other type.
  static float GetHSVValue(engine::Color c, HSVValueType type);
  static engine::Vec3 GetHSVVector(engine::Color c);
  // Opaque.
  static engine::Color FromHSVVector(engine::Vec3 v);
  // "#RRGGBBAA", upper case.
  static std::string RichTextTag(engine::Color c);
};
