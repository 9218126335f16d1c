#pragma once
// The data asset naming the level-root template (resource "PrefabResources"):
//   {"root": "LevelRoot"}
#include <memory>
#include <string>
#include <string_view>

#include "app/profile/resource_asset.h"
#include "engine/core/fields.h"

namespace engine {
class Template;
}

class PrefabResources {
 public:
  static constexpr std::string_view kResource = "PrefabResources";

  // Catalogue key of the LevelRoot template.
  engine::AssetKey root;

  static const PrefabResources& Instance() { return ResourceAsset<PrefabResources>::Get(); }
  // The root template through the running engine's assets; null (logged) when it cannot be had.
  std::shared_ptr<engine::Template> RootTemplate() const;

  static std::shared_ptr<PrefabResources> FromData(const engine::DataNode& doc);
  static std::shared_ptr<PrefabResources> Fallback();
};
