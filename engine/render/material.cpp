/*
 * Looks up named float and colour properties in two kinds of container: a material scans plain
 * lists from the front, while a property block searches sorted maps. Setting an existing name on a
 * material overwrites its entry and a new name is appended, so the setters add no duplicates.
 * Neither class consults the other, so combining a block's override with a material's value is up
 * to the caller.
 */
#include "engine/render/material.h"

namespace engine {

void Material::setFloat(std::string_view property, float value) {
  for (auto& f : floats_)
    if (f.name == property) {
      f.value = value;
      return;
    }
  floats_.push_back({std::string(property), value});
}

float Material::getFloat(std::string_view property, float fallback) const {
  for (auto& f : floats_)
    if (f.name == property) return f.value;
  return fallback;
}

bool Material::hasFloat(std::string_view property) const {
  for (auto& f : floats_)
    if (f.name == property) return true;
  return false;
}

void Material::setColor(std::string_view property, Color value) {
  for (auto& c : colors_)
    if (c.name == property) {
      c.value = value;
      return;
    }
  colors_.push_back({std::string(property), value});
}

Color Material::getColor(std::string_view property, Color fallback) const {
  for (auto& c : colors_)
    if (c.name == property) return c.value;
  return fallback;
}

void Material::visit(FieldVisitor& v) {
  field(v, "name", name);
  field(v, "color", color);
  field(v, "floats", floats_);
  field(v, "colors", colors_);
}

float MaterialPropertyBlock::getFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

// An empty result tells the caller that nothing is overridden, which getFloat cannot show when the
// stored value equals the fallback.
std::optional<float> MaterialPropertyBlock::findFloat(std::string_view property) const {
  auto it = floats_.find(property);
  if (it == floats_.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> MaterialPropertyBlock::findColor(std::string_view property) const {
  auto it = colors_.find(property);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
