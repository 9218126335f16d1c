#pragma once
// Materials: a colour that tints what a renderer draws and named float and colour properties
// for whatever reads them (a rope's "_RopeLength"). A property block overrides properties for
// one renderer without touching the material it shares.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  std::string name;
  Color color = Color::white();

  void setFloat(std::string_view property, float value);
  // `fallback` when the material does not have the property.
  float getFloat(std::string_view property, float fallback = 0) const;
  bool hasFloat(std::string_view property) const;
  void setColor(std::string_view property, Color value);
  Color getColor(std::string_view property, Color fallback = Color::white()) const;

  // Authored as {"name": "Rope", "color": "#FFFFFF", "floats": [{"name": "_RopeLength", "value": 1}]}.
  void visit(FieldVisitor& v);

 private:
  struct FloatProperty {
    std::string name;
    float value = 0;
    void visit(FieldVisitor& v) {
      field(v, "name", name);
      field(v, "value", value);
    }
  };
  struct ColorProperty {
    std::string name;
    Color value;
    void visit(FieldVisitor& v) {
      field(v, "name", name);
      field(v, "value", value);
    }
  };
  std::vector<FloatProperty> floats_;
  std::vector<ColorProperty> colors_;
};

class MaterialPropertyBlock {
 public:
  void setFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  float getFloat(std::string_view property, float fallback = 0) const;
  std::optional<float> findFloat(std::string_view property) const;
  void setColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
  std::optional<Color> findColor(std::string_view property) const;
  bool empty() const { return floats_.empty() && colors_.empty(); }
  void clear() {
    floats_.clear();
    colors_.clear();
  }
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
