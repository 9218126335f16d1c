#include "foundation/color_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/plimb_util_numbers.h"

namespace {

using engine::Color;
using engine::Vec3;

// Hexcone model (A. R. Smith, "Color Gamut Transform Pairs", SIGGRAPH 1978), all in [0, 1].
Vec3 rgbToHsv(Color c) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float v = mx, d = mx - mn;
  if (mx <= 0) return {0, 0, 0};
  float s = d / mx;
  if (d == 0) return {0, s, v};
  float h;
  if (c.b > c.g && c.b > c.r)
    h = 4 + (c.r - c.g) / d;
  else if (c.g > c.r)
    h = 2 + (c.b - c.r) / d;
  else
    h = (c.g - c.b) / d;
  h /= 6;
  if (h < 0) h += 1;
  return {h, s, v};
}

Color hsvToRgb(Vec3 hsv, float alpha) {
  float h = hsv.x, s = hsv.y, v = hsv.z;
  if (s == 0) return {v, v, v, alpha};
  if (v == 0) return {0, 0, 0, alpha};
  float h6 = h * 6;
  float sector = std::floor(h6);
  float f = h6 - sector;
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (static_cast<int>(sector)) {
    case 0:
    case 6: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};  // 5 and -1
  }
}

// Closed form of "add 1 while negative, then the remainder modulo 1". Adding whole numbers to a
// negative float below 2^24 in magnitude is exact until it reaches [-1, 0), so one exact addition
// and one rounded +1 give the loop's result; larger magnitudes (where the loop never ended) wrap
// to 0.
float wrap01(float x) {
  if (x < 0) {
    float whole = std::ceil(-x) - 1;
    x = (x + whole) + 1.f;
  }
  return std::fmod(x, 1.f);
}

}  // namespace

Color ColorUtils::ShiftHSV(Color c, float dh, float ds, float dv) {
  Vec3 hsv = rgbToHsv(c);
  if (dh != 0) hsv.x = wrap01(hsv.x + dh);
  if (ds != 0) hsv.y = wrap01(hsv.y + ds);
  if (dv != 0) hsv.z = wrap01(hsv.z + dv);
  return hsvToRgb(hsv, c.a);
}

float ColorUtils::GetHSVValue(Color c, HSVValueType type) {
  Vec3 hsv = rgbToHsv(c);
  switch (type) {
    case HSVValueType::Hue: return hsv.x;
    case HSVValueType::Saturation: return hsv.y;
    case HSVValueType::Value: return hsv.z;
  }
  return 0;
}

Vec3 ColorUtils::GetHSVVector(Color c) { return rgbToHsv(c); }

Color ColorUtils::FromHSVVector(Vec3 v) { return hsvToRgb(v, 1); }

std::string ColorUtils::RichTextTag(Color c) {
  auto byte = [](float f) { return foundation::roundToInt(engine::clamp01(f) * 255.f); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}
