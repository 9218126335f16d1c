#pragma once
// Helpers of the animation tests: a recorder of an animation state's notifications, tagged with
// the frame they came in, and a capture of log lines.
#include <memory>
#include <string>
#include <vector>


#include "engine/core/data_reader.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"

namespace anim_test {

inline std::shared_ptr<engine::SkeletonData> dataFrom(const std::string& jsonText) {
  return engine::SkeletonData::parse(engine::DataNode::parse(jsonText, "inline.json"));
}

// Lines like "2:complete Loop" or "1:event Shot hit"; `frame` is set by the test before each step.
struct Recorder {
  std::vector<std::string> lines;
  int frame = 0;
  void attach(engine::AnimationState& s) {
    s.onStart.subscribe([this](const engine::TrackEntry& e) { add("start", e); });
    s.onComplete.subscribe([this](const engine::TrackEntry& e) { add("complete", e); });
    s.onEnd.subscribe([this](const engine::TrackEntry& e) { add("end", e); });
    s.onEvent.subscribe([this](const engine::TrackEntry& e, const engine::EventKey& k) {
      lines.push_back(std::to_string(frame) + ":event " + std::string(e.animationName()) + " " + k.name);
    });
  }
  void add(const char* what, const engine::TrackEntry& e) {
    lines.push_back(std::to_string(frame) + ":" + what + " " + std::string(e.animationName()));
  }
  int count(const std::string& suffix) const {
    int n = 0;
    for (auto& l : lines)
      if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) ++n;
    return n;
  }
};

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::log::setSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() { engine::log::setSink(nullptr); }
  bool contains(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace anim_test
