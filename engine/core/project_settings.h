#pragma once
// Project-wide settings from assets/project.json: tags, the 32 named layers with their collision
// matrix, sorting layers, gravity, the fixed step and the physics scale.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ProjectSettings {
  std::vector<std::string> tags{"Untagged"};
  std::array<std::string, 32> layers{"Default"};
  // collides[a] bit b: layers a and b collide. Symmetric. Default: everything collides.
  std::array<std::uint32_t, 32> collides;
  std::vector<std::string> sortingLayers{"Default"};
  Vec2 gravity{0, -9.81f};
  float fixedStep = 0.02f;
  // Box2D metres per engine unit: the physics back-end scales the world by this, unseen by the
  // game, so that Box2D's fixed tolerances suit the game's small bodies.
  float physicsScale = 1;
  std::vector<std::string> scenes;  // scene names, file assets/scenes/<name>.json

  ProjectSettings() { collides.fill(0xFFFFFFFFu); }
  // -1 when unknown.
  int layerIndex(std::string_view name) const;
  int sortingLayerIndex(std::string_view name) const;
  bool layersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((collides[a] >> b) & 1u);
  }
  void setLayersCollide(int a, int b, bool on);

  // Throws DataError naming the file and position on malformed content.
  static ProjectSettings load(const std::filesystem::path& file);
};

}  // namespace engine
