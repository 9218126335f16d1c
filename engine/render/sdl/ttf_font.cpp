/*
 * Opens the first usable font file from a search list and serves text metrics and glyph bitmaps
 * from it through SDL_ttf. The constructor opens that file at a fixed metric size; later requests
 * go through face(), which reopens it at other sizes or in bold and caches the results. Measuring
 * scales from the metric size, while rasterising uses a face of the requested pixel size. Without
 * a usable file, metrics come from the fixed fallback and bitmaps are empty.
 */
#include "engine/render/sdl/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/data_reader.h"

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Metrics are taken at this size and scaled, so layout does not depend on which sizes were drawn.
constexpr int kMetricSize = 64;
constexpr std::size_t kMaxFaces = 24;

std::filesystem::path defaultAssetRoot() {
  if (auto* e = Engine::currentOrNull()) return e->assetRoot();
  return Engine::defaultAssetRoot();
}

}  // namespace

std::vector<std::filesystem::path> TtfFont::candidates(const std::filesystem::path& assetRoot) {
  std::vector<std::filesystem::path> out;
  if (const char* env = std::getenv("VELGARD_FONT"); env && *env) out.emplace_back(env);
  auto config = assetRoot / "fonts" / "fonts.json";
  if (std::filesystem::exists(config)) {
    try {
      auto doc = DataNode::readFile(config, "fonts/fonts.json");
      doc.requireObject();
      doc.allowOnly({"files"});
      for (const DataNode& f : doc.require("files").requireArray().elements()) {
        std::filesystem::path p = f.asString();
        out.push_back(p.is_relative() ? assetRoot / "fonts" / p : p);
      }
    } catch (const std::exception& e) {
      log::warn("{}", e.what());
    }
  }
  out.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return out;
}

TtfFont& TtfFont::shared() {
  static TtfFont font(candidates(defaultAssetRoot()));
  return font;
}

TtfFont::TtfFont(std::vector<std::filesystem::path> cands) {
  // SDL_ttf counts its initialisations, so every font object starts and ends its own.
  if (TTF_Init() != 0) {
    log::error("text: SDL_ttf cannot start: {}", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  for (auto& c : cands) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(c, ec)) continue;
    TTF_Font* f = TTF_OpenFontIndex(c.string().c_str(), kMetricSize, faceIndex_);
    if (!f) {
      log::warn("text: cannot open font {}: {}", c.string(), TTF_GetError());
      continue;
    }
    // Set only once the metric face is open, so available() also means that faces_ holds that
    // face.
    file_ = c;
    faces_[{kMetricSize, false}] = f;
    log::debug("text: font {}", c.string());
    return;
  }
  log::warn("text: no font file found; text is laid out but not drawn");
}

TtfFont::~TtfFont() {
  // Faces must be closed before TTF_Quit, which may shut down the library they belong to.
  for (auto& [k, f] : faces_) TTF_CloseFont(static_cast<TTF_Font*>(f));
  faces_.clear();
  if (ttfStarted_) TTF_Quit();
}

// The cache owns the returned face, and a later call may close it to make room, so use the pointer
// at once and don't store it.
void* TtfFont::face(int pixelSize, bool bold) {
  if (!available()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  // With 24 faces held, a new size closes 23 and leaves the metric face plus the new one.
  if (faces_.size() >= kMaxFaces) {
    // Keep the metric face; the others are reopened on demand.
    for (auto it = faces_.begin(); it != faces_.end();) {
      if (it->first == std::make_pair(kMetricSize, false)) {
        ++it;
      } else {
        TTF_CloseFont(static_cast<TTF_Font*>(it->second));
        it = faces_.erase(it);
      }
    }
  }
  TTF_Font* f = TTF_OpenFontIndex(file_.string().c_str(), pixelSize, faceIndex_);
  if (!f) return nullptr;
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  faces_[key] = f;
  return f;
}

float TtfFont::measure(std::string_view utf8, float size, bool bold) {
  auto* f = static_cast<TTF_Font*>(face(kMetricSize, bold));
  if (!f) return fallback_.measure(utf8, size, bold);
  if (utf8.empty()) return 0;
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return fallback_.measure(utf8, size, bold);
  // A run 128 pixels wide at size 64 measures 128 * 16 / 64 = 32 at size 16.
  return w * size / kMetricSize;
}

float TtfFont::lineHeight(float size) {
  auto* f = static_cast<TTF_Font*>(face(kMetricSize, false));
  return f ? TTF_FontLineSkip(f) * size / kMetricSize : fallback_.lineHeight(size);
}

float TtfFont::ascent(float size) {
  auto* f = static_cast<TTF_Font*>(face(kMetricSize, false));
  return f ? TTF_FontAscent(f) * size / kMetricSize : fallback_.ascent(size);
}

Bitmap TtfFont::rasterize(std::string_view utf8, int pixelSize, bool bold) {
  auto* f = static_cast<TTF_Font*>(face(pixelSize, bold));
  if (!f || utf8.empty()) return {};
  std::string s(utf8);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surf);
  if (!rgba) return {};
  Bitmap img(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // ABGR8888 puts alpha in the fourth byte of a pixel on little-endian machines, hence x * 4 +
    // 3. Rows are stepped by pitch because a surface may pad them.
    auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) img.pixels[y * rgba->w + x] = {255, 255, 255, row[x * 4 + 3]};
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

}  // namespace engine
