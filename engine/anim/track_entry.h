#pragma once
// One animation played on one track of an animation state: set, queued or the empty animation
// that fades a track out. Entries are owned by the state; a reference stays valid while the entry
// is on its track (current, mixing out or queued) and during the notifications about it.
#include <string_view>

#include "engine/anim/skeleton_data.h"

namespace engine {

class TrackEntry {
 public:
  int trackIndex() const { return track_; }
  // Null for the empty animation.
  const AnimationData* animation() const { return animation_; }
  bool isEmpty() const { return animation_ == nullptr; }
  // Empty for the empty animation.
  std::string_view animationName() const;
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }

  // The animation's length; for the empty animation its mix time.
  float duration() const;
  // Seconds since the entry started playing.
  float trackTime() const { return static_cast<float>(trackTime_); }
  // Where in the animation it is: wrapped for a loop, held at the end once a one-shot is done.
  float animationTime() const;
  // animationTime / duration (0 for a zero-length animation).
  float normalizedTime() const;
  // Ends of a pass so far: 0 or 1 for a one-shot, one per loop for a looping entry.
  int completions() const { return completions_; }
  // Seconds over which the entry before it fades out when this one takes the track.
  float mixDuration() const { return mixDuration_; }
  // How far that fade has come, 0..1 (1 when nothing mixes out).
  float mixProgress() const;
  // For a queued entry: seconds after the end of the entry before it (its first pass).
  float delay() const { return delay_; }

 private:
  friend class AnimationState;
  int track_ = 0;
  const AnimationData* animation_ = nullptr;
  bool loop_ = false;
  double trackTime_ = 0;
  double mixTime_ = 0;
  float mixDuration_ = 0;
  float delay_ = 0;
  int completions_ = 0;
  bool advanced_ = false;  // the first advance counts keys at time 0
};

}  // namespace engine
