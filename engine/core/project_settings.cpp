#include "engine/core/project_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/errors.h"

namespace engine {

int ProjectSettings::layerIndex(std::string_view name) const {
  for (int i = 0; i < 32; ++i)
    if (!layers[i].empty() && layers[i] == name) return i;
  return -1;
}

int ProjectSettings::sortingLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

void ProjectSettings::setLayersCollide(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (on) {
    collides[a] |= 1u << b;
    collides[b] |= 1u << a;
  } else {
    collides[a] &= ~(1u << b);
    collides[b] &= ~(1u << a);
  }
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& file) {
  auto doc = readJsonFile(file, "project.json");
  ProjectSettings s;
  auto fail = [](const std::string& what) { throw DataError("project.json: " + what); };
  try {
    if (doc.contains("tags")) s.tags = doc["tags"].get<std::vector<std::string>>();
    if (doc.contains("layers")) {
      auto& l = doc["layers"];
      if (!l.is_object()) fail("\"layers\" must map numbers to names");
      s.layers.fill("");
      for (auto& [k, v] : l.items()) {
        int i = std::stoi(k);
        if (i < 0 || i > 31) fail("layer " + k + " is outside 0..31");
        s.layers[i] = v.get<std::string>();
      }
    }
    if (doc.contains("sortingLayers")) s.sortingLayers = doc["sortingLayers"].get<std::vector<std::string>>();
    if (doc.contains("gravity")) {
      auto g = doc["gravity"];
      s.gravity = {g.at(0).get<float>(), g.at(1).get<float>()};
    }
    if (doc.contains("fixedStep")) s.fixedStep = doc["fixedStep"].get<float>();
    if (s.fixedStep <= 0) fail("\"fixedStep\" must be positive");
    if (doc.contains("scenes")) s.scenes = doc["scenes"].get<std::vector<std::string>>();
    // "ignore": pairs of layer names that do not collide; everything else does.
    if (doc.contains("ignore")) {
      for (auto& pair : doc["ignore"]) {
        auto a = s.layerIndex(pair.at(0).get<std::string>()), b = s.layerIndex(pair.at(1).get<std::string>());
        if (a < 0 || b < 0) fail("\"ignore\" names an unknown layer: " + pair.dump());
        s.setLayersCollide(a, b, false);
      }
    }
  } catch (const nlohmann::json::exception& e) {
    fail(e.what());
  } catch (const std::invalid_argument&) {
    fail("layer numbers must be integers");
  }
  return s;
}

}  // namespace engine
