#pragma once
// The drawing back-end behind the render system, chosen once at start-up: the SDL window, the
// SDL off-screen surface (screenshots), or the recording back-end (tests). Without a back-end
// the render system still runs every frame's logic (visibility, trails, particles) but draws
// nothing.
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/bitmap.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws one frame and shows it.
  virtual void renderFrame(const DrawList& frame) = 0;
  // The pixels of the last frame, when the back-end has any.
  virtual std::optional<Bitmap> capture() { return std::nullopt; }
  // Reads pending window events into the platform hub; false when the window was closed.
  virtual bool pumpEvents() { return true; }
};

}  // namespace engine
