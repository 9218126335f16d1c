#pragma once
// Plays the animation clips of a scene or UI object. Each clip event calls its operation on the
// object's components by name (engine::sendOperation), at the update in which the play head
// reaches the event's time; keys at the same time fire in authored order, and the timing rule
// (loops, keys at 0 and at the end) is the one of engine/anim/timeline.h.
//
// Switching the object on starts the default clip from 0 (unless "playOnEnable" is false);
// switching it off stops it. An operation that stops, replays, disables or destroys the player
// ends the events of that update. A clip that does not loop stops at its end.
//
// Authored fields: "clips" (list of {name, duration, loop, events: [{time, operation}]}),
// "defaultClip" (else the first clip), "playOnEnable" (true), "speed" (1), "unscaledTime" (false).
// An event time outside its clip is clamped, an operation no component answers is logged once.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class ClipPlayer : public Component {
  VG_COMPONENT(ClipPlayer)
 public:
  void visit(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  const std::vector<AnimationClip>& clips() const { return clips_; }
  // Null when missing.
  const AnimationClip* findClip(std::string_view name) const;
  // Plays a clip from its start; throws ArgumentError "Clip not found: \"<name>\"." when missing.
  void play(std::string_view name);
  // Plays the default clip; nothing when there are no clips.
  void play();
  void stop() { playing_ = false; }

  bool playing() const { return playing_; }
  // Empty before the first play.
  std::string_view currentClip() const { return current_ ? std::string_view(current_->name) : std::string_view(); }
  float time() const { return static_cast<float>(time_); }
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }

 private:
  void prepare();

  std::vector<AnimationClip> clips_;
  std::string defaultClip_;
  bool playOnEnable_ = true;
  float speed_ = 1;
  bool unscaledTime_ = false;

  bool prepared_ = false;
  std::vector<std::vector<float>> eventTimes_;  // per clip, in the (sorted) event order
  const AnimationClip* current_ = nullptr;
  std::size_t currentIndex_ = 0;
  double time_ = 0;
  bool playing_ = false;
  bool advanced_ = false;
  std::uint64_t plays_ = 0;  // bumped by every play, so a walk notices a replay
  std::set<std::pair<std::size_t, std::size_t>> reportedMissing_;
};

}  // namespace engine
