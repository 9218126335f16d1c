#include "engine/render/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/platform_event.h"
#include "engine/render/tessellator.h"
#include "engine/render/sdl/ttf_font.h"
#include "engine/render/svg/svg_raster.h"

namespace engine {
namespace {

constexpr std::uint64_t kGlyphCacheFrames = 120;  // drop text textures unused this long
constexpr int kMaxGlyphSize = 512;                 // bigger text is drawn stretched from this size
constexpr int kPictureStep = 8;                    // pictures are rasterised at sizes rounded up to this
constexpr int kMaxPictureSize = 1024;              // bigger pictures are drawn stretched from this size
constexpr std::uint64_t kBackdropFrames = 8;       // a moving backdrop is rendered again at most this often
constexpr int kMaxKeptShape = 256 * 256;           // pixels of area; larger shapes are always drawn as triangles
constexpr int kKeepAfterUses = 2;                  // a shape or tint is kept once drawn this often

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); }

Key mapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_SPACE: return Key::Space;
    default: return Key::Unknown;
  }
}

class SdlBackend final : public RenderBackend {
 public:
  explicit SdlBackend(const SdlBackendOptions& o) : opts_(o) {}

  bool open(std::string& error) {
    if (opts_.offscreen) {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_RGBA32);
      if (!surface_) return fail(error, "cannot make the off-screen surface");
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
      if (!renderer_) return fail(error, "cannot make the software renderer");
    } else {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error, "cannot start SDL video");
      videoStarted_ = true;
      // Without a display SDL falls back to a driver that shows nothing; a window nobody sees
      // is an error unless that driver was asked for (SDL_VIDEODRIVER).
      if (const char* driver = SDL_GetCurrentVideoDriver(); driver && invisibleDriver(driver) && !driverRequested(driver)) {
        error = std::string("no display to open the window on (SDL fell back to its \"") + driver + "\" video driver)";
        return false;
      }
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
      // Start at the content size, shrunk to fit the display when it is smaller.
      int w = opts_.width, h = opts_.height;
      SDL_Rect usable;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 60) {
        float k = float(usable.h - 60) / h;
        w = std::max(1, int(w * k));
        h = std::max(1, int(h * k));
      }
      window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!window_) return fail(error, "cannot open the window");
      Uint32 flags = SDL_RENDERER_ACCELERATED | (opts_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      renderer_ = SDL_CreateRenderer(window_, -1, flags);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) return fail(error, "cannot make a renderer");
      // Logical size: SDL scales and letterboxes the content and maps mouse positions back.
      SDL_RenderSetLogicalSize(renderer_, opts_.width, opts_.height);
      SDL_StopTextInput();
      PlatformEventHub::instance().setTextInputHandler([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    float sx = 1, sy = 1;
    if (window_) SDL_RenderGetScale(renderer_, &sx, &sy);
    blitSoft_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && sx == 1 && sy == 1;
    return true;
  }

  ~SdlBackend() override {
    releaseAll(glyphs_);
    releaseAll(pictures_);
    releaseAll(softSized_);
    releaseAll(softTinted_);
    releaseAll(shapes_);
    releaseAll(backdrops_);
    for (SDL_Texture* t : softTextures_)
      if (t) SDL_DestroyTexture(t);
    if (window_) PlatformEventHub::instance().setTextInputHandler(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void renderFrame(const DrawList& frame) override {
    ++frame_;
    height_ = frame.height();
    width_ = frame.width();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color c = frame.clearColor();
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderClear(renderer_);
    mesh_.clear();
    // Edges fade over one device pixel, whatever the window's scale.
    float feather = 1;
    if (window_) {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(renderer_, &sx, &sy);
      if (std::min(sx, sy) > 0) feather = std::clamp(1 / std::min(sx, sy), 0.25f, 2.f);
    }
    for (auto& cmd : frame.commands()) {
      switch (cmd.kind) {
        case DrawKind::Text:
          flush();
          drawText(cmd);
          break;
        case DrawKind::Bitmap:
          flush();
          drawPicture(cmd);
          break;
        case DrawKind::PushClip:
        case DrawKind::PopClip:
          flush();
          setClip(cmd.clip, frame);
          break;
        default:
          if (cmd.kind == DrawKind::Ellipse && cmd.soft > 0 && cmd.filled) {
            addSoftDisc(cmd);
          } else if (blitSoft_ && fillOpaqueBox(cmd)) {
          } else if (blitSoft_) {
            drawKeptShape(cmd, feather);
          } else {
            flushSoft();
            tessellate(cmd, mesh_, feather);
          }
          break;
      }
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (window_) SDL_RenderPresent(renderer_);
    evictGlyphs();
  }

  std::optional<Bitmap> capture() override {
    int w = 0, h = 0;
    if (surface_) {
      w = surface_->w;
      h = surface_->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
      return std::nullopt;
    }
    Bitmap img(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), w * 4) != 0) return std::nullopt;
    return img;
  }

  bool pumpEvents() override {
    bool open = true;
    SDL_Event e;
    auto& hub = PlatformEventHub::instance();
    while (SDL_PollEvent(&e)) {
      PlatformEvent pe;
      switch (e.type) {
        case SDL_QUIT:
          pe.type = PlatformEventType::Quit;
          open = false;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              pe.type = PlatformEventType::Resized;
              pe.windowWidth = e.window.data1;
              pe.windowHeight = e.window.data2;
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: pe.type = PlatformEventType::FocusGained; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: pe.type = PlatformEventType::FocusLost; break;
            case SDL_WINDOWEVENT_MINIMIZED:
              minimised_ = true;
              pe.type = PlatformEventType::Paused;
              break;
            case SDL_WINDOWEVENT_RESTORED:
              if (!minimised_) continue;
              minimised_ = false;
              pe.type = PlatformEventType::Resumed;
              break;
            default: continue;
          }
          break;
        case SDL_APP_WILLENTERBACKGROUND: pe.type = PlatformEventType::Paused; break;
        case SDL_APP_DIDENTERFOREGROUND: pe.type = PlatformEventType::Resumed; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // the finger events report touches
          pe.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
          pe.position = {float(e.button.x), float(height_ - e.button.y)};
          pe.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
          pe.type = PlatformEventType::PointerMove;
          pe.position = {float(e.motion.x), float(height_ - e.motion.y)};
          pe.delta = {float(e.motion.xrel), float(-e.motion.yrel)};
          break;
        case SDL_MOUSEWHEEL:
          pe.type = PlatformEventType::Wheel;
          pe.delta = {e.wheel.preciseX, e.wheel.preciseY};
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          pe.type = e.type == SDL_FINGERDOWN ? PlatformEventType::PointerDown
                    : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                             : PlatformEventType::PointerMove;
          pe.touch = true;
          pe.fingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          float lx = 0, ly = 0;
          SDL_RenderWindowToLogical(renderer_, int(e.tfinger.x * ww), int(e.tfinger.y * wh), &lx, &ly);
          pe.position = {lx, float(height_) - ly};
          float dx = 0, dy = 0;
          SDL_RenderWindowToLogical(renderer_, int(e.tfinger.dx * ww), int(e.tfinger.dy * wh), &dx, &dy);
          float ox = 0, oy = 0;
          SDL_RenderWindowToLogical(renderer_, 0, 0, &ox, &oy);
          pe.delta = {dx - ox, -(dy - oy)};
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          pe.type = e.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
          pe.key = mapKey(e.key.keysym.sym);
          break;
        case SDL_TEXTINPUT:
          pe.type = PlatformEventType::TextInput;
          pe.text = e.text.text;
          break;
        default: continue;
      }
      hub.dispatch(pe);
    }
    return open;
  }

 private:
  static bool invisibleDriver(std::string_view d) { return d == "offscreen" || d == "dummy"; }
  static bool driverRequested(std::string_view d) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && d == asked;
  }

  bool fail(std::string& error, const char* what) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
  }

  // Soft discs (liquid particles, puffs) are one textured quad each from a few falloff textures,
  // not a fan and a fringe of triangles: hundreds of them are drawn every frame.
  static constexpr int kSoftLevels = 8;
  static constexpr int kSoftTexture = 64;
  static constexpr int kMaxSoftBlit = 256;
  static constexpr float kMinFilledBox = 24;  // pixels; smaller boxes keep their feathered edges  // bigger discs are drawn stretched from kSoftTexture

  // The falloff of a soft disc of this level, drawn at w x h pixels.
  static Bitmap softFalloff(int level, int w, int h) {
    float soft = float(level + 1) / kSoftLevels;
    // The quad reaches half a fade past the disc; the core ends half a fade inside it.
    float core = (1 - soft / 2) / (1 + soft / 2);
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = r <= core ? 1.f : std::max(0.f, (1 - r) / (1 - core));
        img.at(x, y) = {255, 255, 255, channel(a)};
      }
    return img;
  }

  // White falloffs are tinted by colour modulation; a `tint` bakes the colour and alpha in instead.
  SDL_Texture* makeSoftTexture(int level, int w, int h, std::optional<SDL_Color> tint = std::nullopt) {
    Bitmap img = softFalloff(level, w, h);
    if (tint)
      for (Rgba8& p : img.pixels)
        p = {tint->r, tint->g, tint->b, static_cast<std::uint8_t>((p.a * tint->a + 127) / 255)};
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
      SDL_UpdateTexture(t, nullptr, img.pixels.data(), w * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
  }

  SDL_Texture* softTexture(int level) {
    if (!softTextures_[level]) softTextures_[level] = makeSoftTexture(level, kSoftTexture, kSoftTexture);
    return softTextures_[level];
  }

  // The same renderer fills a large opaque upright box (backgrounds, walls, floors) as triangles
  // blended pixel by pixel; a plain fill does it at memory speed. Its edges land on whole pixels:
  // the box is big enough that the half pixel the feather would fade reads the same.
  bool fillOpaqueBox(const DrawCommand& c) {
    if (c.kind != DrawKind::Rect || !c.filled || c.fill.a < 1 || c.soft > 0 || (c.outlineWidth > 0 && c.outline.a > 0))
      return false;
    Vec2 s[4] = {{c.rect.xMin(), c.rect.yMax()}, {c.rect.xMax(), c.rect.yMax()}, {c.rect.xMax(), c.rect.yMin()},
                 {c.rect.xMin(), c.rect.yMin()}};
    for (auto& p : s) p = c.transform.apply(Vec3(p)).xy();
    if (std::abs(s[1].y - s[0].y) > 0.01f || std::abs(s[3].x - s[0].x) > 0.01f) return false;
    const float x0 = std::min(s[0].x, s[1].x), x1 = std::max(s[0].x, s[1].x);
    const float y0 = std::min(s[0].y, s[3].y), y1 = std::max(s[0].y, s[3].y);
    if (x1 - x0 < kMinFilledBox || y1 - y0 < kMinFilledBox) return false;
    flush();
    SDL_Rect r{int(std::lround(x0)), int(std::lround(float(height_) - y1)), 0, 0};
    r.w = int(std::lround(x1)) - r.x;
    r.h = int(std::lround(float(height_) - y0)) - r.y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(c.fill.r), channel(c.fill.g), channel(c.fill.b), 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
  }

  // SDL's software renderer fills textured triangles pixel by pixel with interpolated colours,
  // which made the soft discs a third of a drawn frame. There an upright disc is a plain blended
  // blit of a falloff made at its own pixel size (kept per size, like text), tinted by the
  // texture's colour and alpha modulation.
  bool blitSoftDisc(int level, const Vec2 (&s)[4], SDL_Color col) {
    // s: top-left, top-right, bottom-right, bottom-left on the screen, y up.
    if (std::abs(s[1].y - s[0].y) > 0.01f || std::abs(s[3].x - s[0].x) > 0.01f) return false;
    const float x0 = std::min(s[0].x, s[1].x), x1 = std::max(s[0].x, s[1].x);
    const float y0 = std::min(s[0].y, s[3].y), y1 = std::max(s[0].y, s[3].y);
    SDL_Rect dst{int(std::lround(x0)), int(std::lround(float(height_) - y1)), 0, 0};
    dst.w = std::max(1, int(std::lround(x1)) - dst.x);
    dst.h = std::max(1, int(std::lround(float(height_) - y0)) - dst.y);
    if (dst.w > kMaxSoftBlit || dst.h > kMaxSoftBlit) return false;
    // A tint drawn again and again (a pool of water) gets a falloff of its own: a plain blended
    // copy takes SDL's fast path, a colour-modulated one a generic per-pixel loop.
    const std::uint32_t rgba = std::uint32_t(col.r) << 24 | std::uint32_t(col.g) << 16 | std::uint32_t(col.b) << 8 | col.a;
    Glyphs& tinted = softTinted_[std::make_tuple(level, dst.w, dst.h, rgba)];
    tinted.lastUsed = frame_;
    if (!tinted.texture && ++tinted.uses >= kKeepAfterUses) tinted.texture = makeSoftTexture(level, dst.w, dst.h, col);
    if (tinted.texture) {
      SDL_RenderCopy(renderer_, tinted.texture, nullptr, &dst);
      return true;
    }
    auto key = std::make_tuple(level, dst.w, dst.h);
    auto it = softSized_.find(key);
    if (it == softSized_.end()) it = softSized_.emplace(key, Glyphs{makeSoftTexture(level, dst.w, dst.h), dst.w, dst.h, 0}).first;
    it->second.lastUsed = frame_;
    SDL_Texture* t = it->second.texture;
    if (!t) return false;
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    return true;
  }

  void addSoftDisc(const DrawCommand& c) {
    if (c.fill.a <= 0) return;
    int level = std::clamp(int(std::lround(std::min(c.soft, 1.f) * kSoftLevels)) - 1, 0, kSoftLevels - 1);
    if (!mesh_.indices.empty()) flush();
    if (!softVerts_.empty() && level != softLevel_) flushSoft();
    softLevel_ = level;
    float soft = float(level + 1) / kSoftLevels;
    float grow = soft / 2 * std::min(c.rect.width, c.rect.height) / 2;
    Rect r{c.rect.x - grow, c.rect.y - grow, c.rect.width + 2 * grow, c.rect.height + 2 * grow};
    Vec2 corner[4] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color col{channel(c.fill.r), channel(c.fill.g), channel(c.fill.b), channel(c.fill.a)};
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = c.transform.apply(Vec3(corner[i])).xy();
    if (blitSoft_) {
      flushSoft();
      if (blitSoftDisc(level, screen, col)) return;
    }
    int base = int(softVerts_.size());
    for (int i = 0; i < 4; ++i) softVerts_.push_back({{screen[i].x, float(height_) - screen[i].y}, col, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) softIdx_.push_back(base + i);
  }

  void flushSoft() {
    if (softIdx_.empty()) return;
    if (SDL_Texture* t = softTexture(softLevel_))
      SDL_RenderGeometry(renderer_, t, softVerts_.data(), int(softVerts_.size()), softIdx_.data(), int(softIdx_.size()));
    softVerts_.clear();
    softIdx_.clear();
  }

  void flush() {
    flushSoft();
    if (mesh_.indices.empty()) {
      mesh_.clear();
      return;
    }
    verts_.resize(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
      const Vertex& v = mesh_.vertices[i];
      verts_[i].position = {v.position.x, float(height_) - v.position.y};
      verts_[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
      verts_[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), int(verts_.size()), mesh_.indices.data(),
                       int(mesh_.indices.size()));
    mesh_.clear();
  }

  void setClip(const Rect& clip, const DrawList& frame) {
    if (clip.x <= 0 && clip.y <= 0 && clip.xMax() >= frame.width() && clip.yMax() >= frame.height()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    SDL_Rect r{int(std::floor(clip.x)), int(std::floor(height_ - clip.yMax())), int(std::ceil(clip.width)),
               int(std::ceil(clip.height))};
    // SDL reads an empty rectangle as "no clip"; an empty clip becomes one pixel off the screen.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  void drawText(const DrawCommand& c) {
    float scale = lengthScale(c.transform);
    float px = c.textSize * scale;
    if (px < 1 || c.text.empty() || c.fill.a <= 0) return;
    // Rasterise at the window's pixel density so scaled-up windows get sharp glyphs.
    float density = 1;
    if (window_) {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(renderer_, &sx, &sy);
      density = std::max(1.f, std::min(sx, sy));
    }
    int size = std::clamp(int(std::lround(px * density)), 1, kMaxGlyphSize);
    auto key = std::make_tuple(c.text, size, c.bold);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
      Bitmap img = TtfFont::shared().rasterize(c.text, size, c.bold);
      Glyphs g;
      if (!img.empty()) {
        g.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (g.texture) {
          SDL_UpdateTexture(g.texture, nullptr, img.pixels.data(), img.width * 4);
          SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        }
        g.w = img.width;
        g.h = img.height;
      }
      it = glyphs_.emplace(key, g).first;
    }
    Glyphs& g = it->second;
    g.lastUsed = frame_;
    if (!g.texture) return;
    SDL_SetTextureColorMod(g.texture, channel(c.fill.r), channel(c.fill.g), channel(c.fill.b));
    SDL_SetTextureAlphaMod(g.texture, channel(c.fill.a));
    // The em size was rounded to whole pixels; stretch back so the run keeps its laid-out width.
    float k = px / (size / density);
    Vec3 p = c.transform.apply(Vec3(Vec2{c.rect.x, c.rect.y}));
    SDL_FRect dst{p.x, float(height_) - p.y, g.w / density * k, g.h / density * k};
    double angle = -std::atan2(c.transform.b, c.transform.a) * 180.0 / 3.14159265358979;
    SDL_FPoint pivot{0, 0};
    SDL_RenderCopyExF(renderer_, g.texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
  }

  float density() const {
    if (!window_) return 1;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return std::max(1.f, std::min(sx, sy));
  }

  // An SVG rasterised once per (rounded-up) pixel size and kept while it is drawn.
  void drawPicture(const DrawCommand& c) {
    if (c.fill.a <= 0 || c.image.empty()) return;
    const Affine2& t = c.transform;
    Vec2 corner[4] = {{c.rect.xMin(), c.rect.yMax()}, {c.rect.xMax(), c.rect.yMax()}, {c.rect.xMax(), c.rect.yMin()},
                      {c.rect.xMin(), c.rect.yMin()}};  // top-left, top-right, bottom-right, bottom-left
    Vec2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = t.apply(Vec3(corner[i])).xy();
    float d = density();
    auto pixels = [&](float len) {
      int n = int(std::ceil(len * d / kPictureStep)) * kPictureStep;
      return std::clamp(n, kPictureStep, kMaxPictureSize);
    };
    int w = pixels((s[1] - s[0]).length()), h = pixels((s[3] - s[0]).length());
    auto key = std::make_tuple(c.image, w, h);
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
      Glyphs g;
      std::string err;
      auto img = rasterizeSvg(c.image, w, h, &err);
      if (img) {
        g.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (g.texture) {
          SDL_UpdateTexture(g.texture, nullptr, img->pixels.data(), w * 4);
          SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(g.texture, SDL_ScaleModeLinear);
          g.opaque = true;
          for (const Rgba8& p : img->pixels) g.opaque = g.opaque && p.a == 255;
        }
      } else if (badPictures_.insert(c.image).second) {
        log::error("render: {}", err);
      }
      it = pictures_.emplace(key, g).first;
    }
    Glyphs& g = it->second;
    g.lastUsed = frame_;
    if (!g.texture) return;
    SDL_Color col{channel(c.fill.r), channel(c.fill.g), channel(c.fill.b), channel(c.fill.a)};
    // Backdrops and unturned pictures: a scaled copy, far cheaper in the software renderer than
    // two textured triangles, and without blending when nothing shows through.
    bool upright = std::fabs(s[0].y - s[1].y) < 0.01f && std::fabs(s[0].x - s[3].x) < 0.01f;
    if (upright && drawBackdrop(c, s)) return;
    if (upright) {
      bool mirrorX = (s[1].x < s[0].x) != c.flipX, mirrorY = (s[3].y > s[0].y) != c.flipY;
      SDL_FRect dst{std::min(s[0].x, s[1].x), float(height_) - std::max(s[0].y, s[3].y), std::fabs(s[1].x - s[0].x),
                    std::fabs(s[3].y - s[0].y)};
      SDL_SetTextureColorMod(g.texture, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(g.texture, col.a);
      SDL_SetTextureBlendMode(g.texture, g.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
      if (flip)
        SDL_RenderCopyExF(renderer_, g.texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      else
        SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
      return;
    }
    SDL_SetTextureColorMod(g.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(g.texture, 255);
    SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    float u0 = c.flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = c.flipY ? 1.f : 0.f, v1 = 1 - v0;
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{s[i].x, float(height_) - s[i].y}, col, uv[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, g.texture, v, 4, idx, 6);
  }

  // Backdrops more than half again the screen's area: stretching a capped raster over the whole
  // screen every frame costs the software renderer more than the rest of the frame, so the part on
  // screen is rendered pixel for pixel once and copied. While the view zooms or pans, a new part is
  // rendered at most every kBackdropFrames frames; in between the last one is stretched into place.
  bool drawBackdrop(const DrawCommand& c, const Vec2 (&s)[4]) {
    if (c.flipX || c.flipY || s[1].x < s[0].x || s[3].y > s[0].y || width_ <= 0 || height_ <= 0) return false;
    float x0 = s[0].x, top = float(height_) - s[0].y, w = s[1].x - s[0].x, h = s[0].y - s[3].y;
    if (w * h < 1.5f * float(width_) * float(height_)) return false;
    float d = density();
    float vx0 = std::max(0.f, x0), vy0 = std::max(0.f, top);
    float vx1 = std::min(float(width_), x0 + w), vy1 = std::min(float(height_), top + h);
    if (vx1 <= vx0 || vy1 <= vy0) return true;
    const int fullW = int(std::lround(w * d)), fullH = int(std::lround(h * d));
    PixelWindow want{int(std::floor((vx0 - x0) * d)), int(std::floor((vy0 - top) * d)), 0, 0};
    want.width = std::min(fullW - want.x, int(std::ceil((vx1 - x0) * d)) - want.x);
    want.height = std::min(fullH - want.y, int(std::ceil((vy1 - top) * d)) - want.y);
    if (want.width <= 0 || want.height <= 0) return true;
    Backdrop& b = backdrops_[c.image];
    bool same = b.texture && b.fullW == fullW && b.fullH == fullH && b.window.x == want.x && b.window.y == want.y &&
                b.window.width == want.width && b.window.height == want.height;
    if (!same && (!b.texture || frame_ - b.made >= kBackdropFrames)) {
      std::string err;
      auto img = rasterizeSvgWindow(c.image, fullW, fullH, want, &err);
      if (!img) {
        if (badPictures_.insert(c.image).second) log::error("render: {}", err);
        return true;
      }
      if (b.texture) SDL_DestroyTexture(b.texture);
      b.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, want.width, want.height);
      if (!b.texture) return true;
      SDL_UpdateTexture(b.texture, nullptr, img->pixels.data(), want.width * 4);
      SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
      b.opaque = true;
      for (const Rgba8& p : img->pixels) b.opaque = b.opaque && p.a == 255;
      b.fullW = fullW, b.fullH = fullH, b.window = want, b.made = frame_;
    }
    b.lastUsed = frame_;
    // Where the rendered part lies now, in logical pixels (the same place when nothing moved).
    float kx = w / float(b.fullW), ky = h / float(b.fullH);
    SDL_FRect dst{x0 + float(b.window.x) * kx, top + float(b.window.y) * ky, float(b.window.width) * kx,
                  float(b.window.height) * ky};
    SDL_SetTextureColorMod(b.texture, channel(c.fill.r), channel(c.fill.g), channel(c.fill.b));
    SDL_SetTextureAlphaMod(b.texture, channel(c.fill.a));
    SDL_SetTextureBlendMode(b.texture, b.opaque && c.fill.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, b.texture, nullptr, &dst);
    return true;
  }

  void evictGlyphs() {
    evictUnused(glyphs_);
    evictUnused(softSized_);
    evictUnused(softTinted_);
    evictUnused(shapes_);
    evictUnused(pictures_);
    evictUnused(backdrops_);
  }

  template <class Map>
  static void releaseAll(Map& map) {
    for (auto& [k, v] : map)
      if (v.texture) SDL_DestroyTexture(v.texture);
    map.clear();
  }

  template <class Map>
  void evictUnused(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (frame_ - it->second.lastUsed > kGlyphCacheFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Small shapes that stay put (stones, pins, buttons) are drawn from a texture of their pixels:
  // SDL's software renderer fills each blended triangle through a temporary surface of the
  // triangle's bounding box, so the feathered fringe of a 22-pixel stone costs far more than a copy
  // of it. That renderer cuts vertex positions to whole pixels (SW_QueueGeometry), so the key is
  // the triangles in whole pixels relative to their corner: equal shapes anywhere share a texture,
  // a shape resting with sub-pixel jitter keeps its own, and a copy lands on exactly the pixels the
  // triangles would. A shape is kept once drawn twice; a moving or turning one stays triangles.
  void drawKeptShape(const DrawCommand& c, float feather) {
    shapeMesh_.clear();
    tessellate(c, shapeMesh_, feather);
    if (shapeMesh_.indices.empty()) return;
    shapePixels_.clear();
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Vertex& v : shapeMesh_.vertices) {
      // Truncated, as SDL does; far-off points are held where the cast stays defined.
      const int x = int(std::clamp(v.position.x, -1e6f, 1e6f));
      const int y = int(std::clamp(float(height_) - v.position.y, -1e6f, 1e6f));
      shapePixels_.push_back({x, y});
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return;  // off the screen
    if (std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxKeptShape) {
      flushSoft();
      appendMesh(shapeMesh_);
      return;
    }
    const int ox = x0, oy = y0, w = x1 - x0 + 1, h = y1 - y0 + 1;
    shapeKey_.assign({w, h});
    for (std::size_t i = 0; i < shapeMesh_.vertices.size(); ++i) {
      const Vertex& v = shapeMesh_.vertices[i];
      shapeKey_.push_back(shapePixels_[i].x - ox);
      shapeKey_.push_back(shapePixels_[i].y - oy);
      shapeKey_.push_back(int(std::uint32_t(channel(v.color.r)) << 24 | std::uint32_t(channel(v.color.g)) << 16 |
                              std::uint32_t(channel(v.color.b)) << 8 | channel(v.color.a)));
    }
    shapeKey_.insert(shapeKey_.end(), shapeMesh_.indices.begin(), shapeMesh_.indices.end());
    const std::uint64_t hash = hashOf(shapeKey_);
    KeptShape& kept = shapes_[hash];
    kept.lastUsed = frame_;
    if (!kept.texture && ++kept.uses >= kKeepAfterUses) {
      kept.key = shapeKey_;
      kept.texture = renderShape(shapeMesh_, shapePixels_, ox, oy, w, h);
    }
    if (kept.texture && kept.key == shapeKey_) {
      flush();
      SDL_Rect dst{ox, oy, w, h};
      SDL_RenderCopy(renderer_, kept.texture, nullptr, &dst);
      return;
    }
    flushSoft();
    appendMesh(shapeMesh_);
  }

  static std::uint64_t hashOf(const std::vector<int>& words) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over 32-bit words
    for (int k : words) hash = (hash ^ std::uint32_t(k)) * 1099511628211ull;
    return hash;
  }

  void appendMesh(const Mesh& m) {
    const int base = int(mesh_.vertices.size());
    mesh_.vertices.insert(mesh_.vertices.end(), m.vertices.begin(), m.vertices.end());
    for (int i : m.indices) mesh_.indices.push_back(base + i);
  }

  // The triangles drawn over transparent pixels of a target texture: blending there leaves the
  // colours multiplied by their coverage, so they are divided back out to give a texture that
  // blends onto the screen as the triangles themselves would.
  SDL_Texture* renderShape(const Mesh& m, const std::vector<SDL_Point>& pixels, int ox, int oy, int w, int h) {
    flush();
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    Bitmap img(w, h);
    bool drawn = SDL_SetRenderTarget(renderer_, target) == 0;
    if (drawn) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      verts_.resize(m.vertices.size());
      for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vertex& v = m.vertices[i];
        verts_[i].position = {float(pixels[i].x - ox), float(pixels[i].y - oy)};
        verts_[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        verts_[i].tex_coord = {0, 0};
      }
      drawn = SDL_RenderGeometry(renderer_, nullptr, verts_.data(), int(verts_.size()), m.indices.data(),
                                 int(m.indices.size())) == 0 &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (!drawn) return nullptr;
    for (Rgba8& p : img.pixels) {
      if (p.a == 0) continue;
      auto un = [a = p.a](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a)); };
      p = {un(p.r), un(p.g), un(p.b), p.a};
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  struct KeptShape {
    SDL_Texture* texture = nullptr;
    std::vector<int> key;  // set when the texture is made; a hash collision draws triangles
    std::uint64_t lastUsed = 0;
    int uses = 0;
  };
  std::map<std::uint64_t, KeptShape> shapes_;
  Mesh shapeMesh_;
  std::vector<SDL_Point> shapePixels_;  // shapeMesh_'s vertices in whole pixels, y down
  std::vector<int> shapeKey_;

  // A picture much larger than the screen (a level backdrop), rendered for its part on the screen.
  struct Backdrop {
    SDL_Texture* texture = nullptr;
    int fullW = 0, fullH = 0;  // the whole picture's size in device pixels
    PixelWindow window;        // the rendered part, in those pixels
    std::uint64_t made = 0, lastUsed = 0;
    bool opaque = false;
  };
  std::map<std::string, Backdrop> backdrops_;

  struct Glyphs {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
    bool opaque = false;  // every pixel fully covered: drawn without blending when untinted by alpha
    int uses = 0;         // draws before the texture was made (tinted falloffs)
  };

  SdlBackendOptions opts_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool minimised_ = false;
  int height_ = 0;
  int width_ = 0;
  std::uint64_t frame_ = 0;
  Mesh mesh_;
  std::vector<SDL_Vertex> verts_;
  std::map<std::tuple<std::string, int, bool>, Glyphs> glyphs_;
  std::map<std::tuple<std::string, int, int>, Glyphs> pictures_;
  std::set<std::string> badPictures_;
  SDL_Texture* softTextures_[kSoftLevels] = {};
  std::map<std::tuple<int, int, int>, Glyphs> softSized_;  // (level, width, height) -> falloff
  std::map<std::tuple<int, int, int, std::uint32_t>, Glyphs> softTinted_;  // ... and RGBA -> tinted falloff
  bool blitSoft_ = false;  // a software renderer drawing 1:1
  std::vector<SDL_Vertex> softVerts_;
  std::vector<int> softIdx_;
  int softLevel_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> createSdlBackend(const SdlBackendOptions& options, std::string* error) {
  auto b = std::make_unique<SdlBackend>(options);
  std::string err;
  if (!b->open(err)) {
    log::error("render: {}", err);
    if (error) *error = err;
    return nullptr;
  }
  return b;
}

}  // namespace engine
