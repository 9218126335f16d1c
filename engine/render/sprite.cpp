/*
 * Turns sprite JSON into checked Sprite values and those into draw commands. findSprite asks the
 * asset manager for a key, whose registered loader runs Sprite::fromData and, for an Svg, resolves
 * the picture's path. drawSprite then fits the result into a target rectangle, so the sprite's own
 * box serves there only as a source of proportions. Bad content throws while parsing, and
 * findSprite answers a failed load with null and one warning per key.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/color_text.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

Color colour(const DataNode& j) {
  if (j.isString()) {
    if (auto c = parseColorText(j.asString())) return *c;
    j.fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.shortText());
  }
  return j.asColor();
}

Vec2 vec2(const DataNode& j) {
  if (!j.isArray() || j.size() != 2) j.fail("expected [x, y], got " + j.shortText());
  return j.asVec2();
}

// Wraps the parsed sprite so the asset cache holds one object per file.
struct SpriteAsset {
  // findSprite hands out this pointer, so a caller's sprite stays alive even if the cached asset
  // goes away.
  std::shared_ptr<const Sprite> sprite;
};


}  // namespace

// White leaves the other colour unchanged; alpha multiplies too, so 0.5 with 0.5 gives 0.25.
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Sprite Sprite::fromData(const DataNode& given) {
  given.requireObject();
  DataNode doc = given.named(given.has("name") ? given["name"].asString() : std::string());
  doc.allowOnly({"comment", "name", "shape", "size", "pivot", "cornerRadius", "points", "color", "outline", "soft", "file"});
  Sprite s;
  s.name = doc.stringOr("name", "");
  s.shape = doc.require("shape").as<SpriteShape>();
  if (doc.has("soft")) {
    s.soft = doc["soft"].asFloat();
    if (s.soft < 0 || s.soft > 1) doc["soft"].fail("must be within 0..1");
  }
  if (s.shape == SpriteShape::Svg) {
    DataNode f = doc["file"];
    if (!f.isString() || f.asString().empty()) f.fail("an Svg sprite needs the picture's file, e.g. \"sprites/svg/coin.svg\"");
    s.svgFile = f.asString();
    // Any ".." in the text is refused, even inside a file name such as "a..b.svg".
    if (s.svgFile.find("..") != std::string::npos) f.fail("path leaves the asset folder");
  }
  if (doc.has("size")) s.size = vec2(doc["size"]);
  if (doc.has("pivot")) s.pivot = vec2(doc["pivot"]);
  if (doc.has("cornerRadius")) s.cornerRadius = doc["cornerRadius"].asFloat();
  if (doc.has("color")) s.color = colour(doc["color"]);
  if (doc.has("outline")) {
    DataNode o = doc["outline"];
    o.requireObject();
    o.allowOnly({"color", "width"});
    if (o.has("color")) s.outlineColor = colour(o["color"]);
    if (o.has("width")) s.outlineWidth = o["width"].asFloat();
  }
  if (s.shape == SpriteShape::Polygon) {
    DataNode points = doc["points"];
    if (!points.isArray() || points.size() < 3) points.fail("a polygon needs at least three points");
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const DataNode& pj : points.elements()) {
      Vec2 p = vec2(pj);
      s.points.push_back(p);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    // A polygon's box is its points' bounds; the pivot is where (0, 0) falls in it.
    if (!doc.has("size")) s.size = {x1 - x0, y1 - y0};
    // Points from x = -10 to 30 give width 40 and pivot 0.25, so localRect() starts at -10 again.
    // A zero extent would divide by zero, so the default pivot stays.
    if (!doc.has("pivot") && s.size.x > 0 && s.size.y > 0) s.pivot = {-x0 / s.size.x, -y0 / s.size.y};
  }
  if (s.size.x < 0 || s.size.y < 0) doc["size"].fail("must not be negative");
  if (s.cornerRadius < 0) doc["cornerRadius"].fail("must not be negative");
  if (s.outlineWidth < 0) doc["outline"]["width"].fail("must not be negative");
  return s;
}

void registerSpriteAssets(AssetManager& assets) {
  // The root is captured by value, so the loader keeps its own copy for later loads.
  assets.registerType<SpriteAsset>([root = assets.root()](const DataNode& doc) {
    Sprite s = Sprite::fromData(doc);
    if (s.shape == SpriteShape::Svg) {
      s.svgPath = root / s.svgFile;
      std::error_code ec;
      // Checked at load, so a missing picture fails here at its field and not at drawing time.
      if (!std::filesystem::is_regular_file(s.svgPath, ec)) doc["file"].fail("no picture at " + s.svgFile);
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
    // A key outside the catalogue is taken as a path: "ui/ok" loads sprites/ui/ok.json.
    a = assets.loadPath<SpriteAsset>("sprites/" + std::string(key) + ".json", &error);
  } else {
    error = "path leaves the asset folder";
  }
  if (a) return a->sprite;
  static std::set<std::string, std::less<>> reported;
  // The set only silences repeated warnings; a failing key is still looked up again on each call.
  // It lasts for the whole process.
  if (reported.insert(std::string(key)).second) log::warn("sprite \"{}\": {}", key, error);
  return nullptr;
}

void drawSprite(DrawList& list, const Affine2& t, const Sprite& s, Rect dest, Color tint, bool flipX, bool flipY) {
  Rect src = s.localRect();
  float sx = src.width > 0 ? dest.width / src.width : 1, sy = src.height > 0 ? dest.height / src.height : 1;
  // A 100x50 sprite drawn into 200x50 has stretches 2 and 1, so k is 1 and the corner radius keeps
  // its size.
  float k = std::min(std::fabs(sx), std::fabs(sy));
  if (s.shape == SpriteShape::Svg) {
    // An Svg leaves here, so its soft and outline values have no effect.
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
        // A point a quarter of the way across has u = 0.25; flipped it becomes 0.75, which lands
        // 60 units into a dest 80 wide. Only polygons need this, since the other shapes built in
        // this switch look the same mirrored.
        if (flipX) u = 1 - u;
        if (flipY) v = 1 - v;
        c.points.push_back({dest.x + u * dest.width, dest.y + v * dest.height});
      }
      break;
    }
  }
  list.shape(std::move(c));
}

}  // namespace engine
