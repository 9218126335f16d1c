/*
 * Copies each frame's draw list over the previous one, so text queries see only the latest frame.
 */
#include "engine/render/recording_backend.h"

namespace engine {

void RecordingBackend::renderFrame(const DrawList& frame) {
  last_ = frame;
  ++frames_;
}

std::vector<std::string> RecordingBackend::texts() const {
  std::vector<std::string> out;
  for (auto& c : last_.commands())
    if (c.kind == DrawKind::Text) out.push_back(c.text);
  return out;
}

}  // namespace engine
