#pragma once
// Sprites are assets: a procedural shape (rectangle, rounded rectangle, circle — an ellipse when
// its size is not square —, capsule or polygon, with a fill colour and an optional outline) or an
// SVG picture (shape "Svg", tinted by its colour), sized in world units around a pivot. One JSON file per sprite
// under assets/sprites/ (docs/rendering.md), found by catalogue key, else as
// sprites/<key>.json.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_reader.h"

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {
class AssetManager;
}

namespace engine {

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Capsule, Polygon, Svg };

struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rectangle;
  Vec2 size{1, 1};               // world units (a UI image stretches it to its rect)
  Vec2 pivot{0.5f, 0.5f};        // 0..1 across the size
  float cornerRadius = 0;        // RoundedRectangle
  std::vector<Vec2> points;      // Polygon corners, relative to the pivot
  Color color = Color::white();
  Color outlineColor = Color::black();
  float outlineWidth = 0;        // 0: no outline
  float soft = 0;                // edges fade over this fraction of the smaller half-size (soft particles)
  std::string svgFile;           // Svg: the picture, a path under the asset folder
  std::filesystem::path svgPath; // Svg: that file resolved (set by the asset loader)

  // The sprite's box relative to its pivot.
  Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

  // Throws DataError naming the file, the place and the field on bad content.
  static Sprite fromData(const DataNode& doc);
};

// Registers the sprite loader with an asset manager (the render system does this).
void registerSpriteAssets(AssetManager& assets);
// The sprite of a key from the current engine's assets; null (reported once per key) when it
// is missing or malformed.
std::shared_ptr<const Sprite> findSprite(std::string_view key);

// Adds a sprite's shape drawn into `dest` (local units), tinted (colour multiplied) and mirrored
// inside `dest`. Corner radii and outline widths scale with the smaller of the two stretches, so
// a rounded button keeps round corners at any size.
void drawSprite(DrawList& list, const Affine2& transform, const Sprite& sprite, Rect dest, Color tint = Color::white(),
                bool flipX = false, bool flipY = false);

Color multiply(Color a, Color b);

}  // namespace engine

VG_ENUM_NAMES(engine::SpriteShape, {"Rectangle", 0}, {"RoundedRectangle", 1}, {"Circle", 2}, {"Capsule", 3},
              {"Polygon", 4}, {"Svg", 5});
