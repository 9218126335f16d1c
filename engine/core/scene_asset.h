#pragma once
// A scene's description: its root objects as templates, built from assets/scenes/<name>.json.
#include <memory>
#include <vector>

#include "engine/core/template.h"

namespace engine {

struct SceneAsset {
  std::string name;
  std::vector<std::unique_ptr<Template>> roots;
};

}  // namespace engine
