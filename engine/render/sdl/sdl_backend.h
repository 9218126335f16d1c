#pragma once
// The SDL2 back-end: a resizable window whose renderer scales the logical content to the window
// and letterboxes it, or an off-screen surface drawn by SDL's software renderer (screenshots; no
// display or video driver needed). Shapes become triangles (SDL_RenderGeometry), text runs
// glyph textures from the shared TtfFont. The window's events go to PlatformEventHub.
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

struct SdlBackendOptions {
  std::string title = "Velgard";
  int width = 720;         // logical content size
  int height = 1280;
  bool offscreen = false;  // true: draw into a surface of the content size, no window
  bool vsync = true;
};

// Null with the reason in `error` when SDL cannot make the window or renderer.
std::unique_ptr<RenderBackend> createSdlBackend(const SdlBackendOptions& options, std::string* error = nullptr);

}  // namespace engine
