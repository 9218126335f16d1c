#pragma once
// Keeps the last frame's draw list (and counts frames) so tests can look at what was drawn
// without pixels.
#include "engine/render/render_backend.h"

namespace engine {

class RecordingBackend : public RenderBackend {
 public:
  void renderFrame(const DrawList& frame) override;
  const DrawList& lastFrame() const { return last_; }
  int frameCount() const { return frames_; }
  // Text runs of the last frame in drawing order (handy for checking labels).
  std::vector<std::string> texts() const;

 private:
  DrawList last_;
  int frames_ = 0;
};

}  // namespace engine
