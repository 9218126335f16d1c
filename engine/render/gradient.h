#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, blended linearly between keys or held
// (fixed) until the next key. Lines and trails colour their length with it.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

enum class GradientMode { Blend, Fixed };

struct GradientColorKey {
  Color color = Color::white();  // alpha ignored
  float time = 0;
  void visit(FieldVisitor& v) {
    field(v, "color", color);
    field(v, "time", time);
  }
  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  void visit(FieldVisitor& v) {
    field(v, "alpha", alpha);
    field(v, "time", time);
  }
  bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
 public:
  GradientMode mode = GradientMode::Blend;
  // Kept sorted by time by setKeys; authored lists are sorted on first evaluation.
  std::vector<GradientColorKey> colorKeys{{Color::white(), 0}, {Color::white(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

  Gradient() = default;
  // A two-key gradient from `start` to `end` (colour and alpha).
  static Gradient between(Color start, Color end);
  void setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color evaluate(float t) const;
  bool operator==(const Gradient&) const = default;

  void visit(FieldVisitor& v);
};

}  // namespace engine

VG_ENUM_NAMES(engine::GradientMode, {"Blend", 0}, {"Fixed", 1});
