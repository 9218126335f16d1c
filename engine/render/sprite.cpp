#include "engine/render/sprite.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/color_text.h"
#include "engine/render/render_system.h"

namespace engine::render {
namespace {

using nlohmann::json;

[[noreturn]] void bad(const std::string& file, const std::string& field, const std::string& what) {
  throw DataError(file + ": \"" + field + "\": " + what);
}

float number(const json& j, const std::string& file, const std::string& field) {
  if (!j.is_number()) bad(file, field, "expected a number");
  return j.get<float>();
}

Vec2 vec2(const json& j, const std::string& file, const std::string& field) {
  if (!j.is_array() || j.size() != 2) bad(file, field, "expected [x, y]");
  return {number(j[0], file, field), number(j[1], file, field)};
}

Color colour(const json& j, const std::string& file, const std::string& field) {
  if (j.is_string()) {
    if (auto c = parseColorText(j.get<std::string>())) return *c;
    bad(file, field, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4))
    return {number(j[0], file, field), number(j[1], file, field), number(j[2], file, field),
            j.size() == 4 ? number(j[3], file, field) : 1.f};
  bad(file, field, "expected a colour");
}

// Wraps the parsed sprite so the asset cache holds one object per file.
struct SpriteAsset {
  std::shared_ptr<const Sprite> sprite;
};

// The fields of pictures and soft shapes: "file" (an Svg sprite's picture) and "soft".
void readArtFields(const json& doc, const std::string& file, Sprite& s) {
  if (doc.contains("soft")) {
    s.soft = number(doc["soft"], file, "soft");
    if (s.soft < 0 || s.soft > 1) bad(file, "soft", "must be within 0..1");
  }
  if (s.shape != SpriteShape::Svg) return;
  if (!doc.contains("file") || !doc["file"].is_string() || doc["file"].get<std::string>().empty())
    bad(file, "file", "an Svg sprite needs the picture's file, e.g. \"sprites/svg/coin.svg\"");
  s.svgFile = doc["file"].get<std::string>();
  if (s.svgFile.find("..") != std::string::npos) bad(file, "file", "path leaves the asset folder");
}

}  // namespace

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Sprite Sprite::fromJson(const json& doc, const std::string& file) {
  if (!doc.is_object()) throw DataError(file + ": a sprite is a JSON object");
  static const std::set<std::string> known = {"comment", "name", "shape", "size", "pivot", "cornerRadius",
                                              "points", "color", "outline", "soft", "file"};
  for (auto& [k, v] : doc.items())
    if (!known.count(k)) log::warn("{}: unknown sprite field \"{}\"", file, k);
  Sprite s;
  s.name = doc.value("name", std::string());
  if (!doc.contains("shape") || !doc["shape"].is_string()) bad(file, "shape", "expected a shape name");
  std::string shape = doc["shape"].get<std::string>();
  bool found = false;
  for (auto& e : EnumNames<SpriteShape>::entries())
    if (e.name == shape) {
      s.shape = static_cast<SpriteShape>(e.value);
      found = true;
    }
  if (!found)
    bad(file, "shape", "unknown shape \"" + shape + "\" (Rectangle, RoundedRectangle, Circle, Capsule, Polygon, Svg)");
  readArtFields(doc, file, s);
  if (doc.contains("size")) s.size = vec2(doc["size"], file, "size");
  if (doc.contains("pivot")) s.pivot = vec2(doc["pivot"], file, "pivot");
  if (doc.contains("cornerRadius")) s.cornerRadius = number(doc["cornerRadius"], file, "cornerRadius");
  if (doc.contains("color")) s.color = colour(doc["color"], file, "color");
  if (doc.contains("outline")) {
    const json& o = doc["outline"];
    if (!o.is_object()) bad(file, "outline", "expected {\"color\": ..., \"width\": ...}");
    if (o.contains("color")) s.outlineColor = colour(o["color"], file, "outline.color");
    if (o.contains("width")) s.outlineWidth = number(o["width"], file, "outline.width");
  }
  if (s.shape == SpriteShape::Polygon) {
    if (!doc.contains("points") || !doc["points"].is_array() || doc["points"].size() < 3)
      bad(file, "points", "a polygon needs at least three points");
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < doc["points"].size(); ++i) {
      Vec2 p = vec2(doc["points"][i], file, "points[" + std::to_string(i) + "]");
      s.points.push_back(p);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    // A polygon's box is its points' bounds; the pivot is where (0, 0) falls in it.
    if (!doc.contains("size")) s.size = {x1 - x0, y1 - y0};
    if (!doc.contains("pivot") && s.size.x > 0 && s.size.y > 0) s.pivot = {-x0 / s.size.x, -y0 / s.size.y};
  }
  if (s.size.x < 0 || s.size.y < 0) bad(file, "size", "must not be negative");
  if (s.cornerRadius < 0) bad(file, "cornerRadius", "must not be negative");
  if (s.outlineWidth < 0) bad(file, "outline.width", "must not be negative");
  return s;
}

void registerSpriteAssets(AssetManager& assets) {
  assets.registerType<SpriteAsset>([root = assets.root()](const json& doc, const std::string& file) {
    Sprite s = Sprite::fromJson(doc, file);
    if (s.shape == SpriteShape::Svg) {
      s.svgPath = root / s.svgFile;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(s.svgPath, ec))
        throw DataError(file + ": file: no picture at " + s.svgFile);
    }
    return std::make_shared<SpriteAsset>(SpriteAsset{std::make_shared<const Sprite>(std::move(s))});
  });
}

std::shared_ptr<const Sprite> findSprite(std::string_view key) {
  if (key.empty()) return nullptr;
  Engine& engine = Engine::current();
  RenderSystem::of(engine);  // registers the sprite loader
  auto& assets = engine.assets();
  std::string error;
  std::shared_ptr<SpriteAsset> a;
  if (assets.hasKey(key)) {
    a = assets.loadKeyNow<SpriteAsset>(key, &error);
  } else if (key.find("..") == std::string_view::npos) {
    a = assets.loadPath<SpriteAsset>("sprites/" + std::string(key) + ".json", &error);
  } else {
    error = "path leaves the asset folder";
  }
  if (a) return a->sprite;
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(key)).second) log::warn("sprite \"{}\": {}", key, error);
  return nullptr;
}

void drawSprite(DrawList& list, const Affine2& t, const Sprite& s, Rect dest, Color tint, bool flipX, bool flipY) {
  Rect src = s.localRect();
  float sx = src.width > 0 ? dest.width / src.width : 1, sy = src.height > 0 ? dest.height / src.height : 1;
  float k = std::min(std::fabs(sx), std::fabs(sy));
  if (s.shape == SpriteShape::Svg) {
    list.image(t, dest, s.svgPath.string(), multiply(s.color, tint), flipX, flipY);
    return;
  }
  DrawCommand c;
  c.transform = t;
  c.rect = dest;
  c.soft = s.soft;
  c.fill = multiply(s.color, tint);
  c.outlineWidth = s.outlineWidth * k;
  c.outline = multiply(s.outlineColor, tint);
  switch (s.shape) {
    case SpriteShape::Rectangle: c.kind = DrawKind::Rect; break;
    case SpriteShape::RoundedRectangle:
      c.kind = DrawKind::RoundedRect;
      c.radius = s.cornerRadius * k;
      break;
    case SpriteShape::Circle: c.kind = DrawKind::Ellipse; break;
    case SpriteShape::Capsule: c.kind = DrawKind::Capsule; break;
    case SpriteShape::Svg: break;  // drawn above
    case SpriteShape::Polygon: {
      c.kind = DrawKind::Polygon;
      for (Vec2 p : s.points) {
        // From the sprite's box into dest, mirrored about dest's centre when flipped.
        float u = src.width > 0 ? (p.x - src.x) / src.width : 0.5f, v = src.height > 0 ? (p.y - src.y) / src.height : 0.5f;
        if (flipX) u = 1 - u;
        if (flipY) v = 1 - v;
        c.points.push_back({dest.x + u * dest.width, dest.y + v * dest.height});
      }
      break;
    }
  }
  list.shape(std::move(c));
}

}  // namespace engine::render
