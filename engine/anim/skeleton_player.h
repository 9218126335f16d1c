#pragma once
// The core shared by the scene skeleton (SceneSkeleton, a renderer) and the UI skeleton
// (UiSkeleton, a canvas graphic): skeleton data loaded by catalogue key, one skeleton instance and
// its animation state, advanced in the component's update. It is a second base of those
// components, so code that dresses or plays either kind takes a SkeletonPlayer&.
//
// Frame: in update() the state advances by the frame's time (scaled, or unscaled when asked) times
// the time scale, delivers its notifications (see animation_state.h for their order) and poses
// the skeleton. pose() poses again before it answers, so a drawer sees every change made before
// it draws.
//
// Authored fields: "skeletonData" (catalogue key), "initialSkin" (else the data's "default"),
// "startingAnimation" and "startingLoop" (played on track 0 when it wakes and at reinitialize),
// "timeScale" (1), "scaleX" / "scaleY" (1; x is the facing), "color" (white; its alpha fades the
// figure), "unscaledTime" (false). Bad authored values are logged and fall back; a component
// whose data does not load is not valid and draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_pose.h"
#include "engine/core/fields.h"

namespace engine {

class Component;

class SkeletonPlayer {
 public:
  virtual ~SkeletonPlayer();

  // True once skeleton data is loaded.
  bool valid() const { return skeleton_ != nullptr; }
  const AssetKey& skeletonDataKey() const { return dataKey_; }
  // Null when not valid.
  const SkeletonData* data() const { return skeleton_ ? &skeleton_->data() : nullptr; }
  // Replaces the data (a skeleton made at run time): new skeleton and state from the authored
  // settings; listeners of the old state are kept.
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);

  // Both throw InvalidOperationError "The skeleton component has no skeleton data." when not valid.
  Skeleton& skeleton();
  const Skeleton& skeleton() const;
  AnimationState& state();

  const std::string& startingAnimation() const { return startingAnimation_; }
  void setStartingAnimation(std::string name) { startingAnimation_ = std::move(name); }
  bool startingLoop() const { return startingLoop_; }
  void setStartingLoop(bool loop) { startingLoop_ = loop; }
  // Restarts the starting animation from its first frame: every track ends, the slots return to
  // the setup pose and the starting animation plays on track 0; the skin, scale, colour, time scale
  // and listeners stay. Throws ArgumentError for a starting animation the data lacks.
  void reinitialize();

  // The animation playing on a track; empty when none.
  std::string_view animationName(int track = 0) const;
  float timeScale() const;
  void setTimeScale(float s);
  bool unscaledTime() const { return unscaledTime_; }
  void setUnscaledTime(bool on) { unscaledTime_ = on; }

  // Poses the skeleton from the state now (after a skin change or a new animation, so the new
  // look shows in this frame).
  void applyNow();
  // The pose hint for drawing, current as of this call.
  const SkeletonPose& pose();

 protected:
  // Called by the owning component from its own callbacks.
  void visitPlayer(FieldVisitor& v);
  void wakePlayer(const Component& owner);  // awake: loads the data by key
  void stepPlayer();                        // update
  void sleepPlayer();                       // onDestroy
  // Lets the scene and UI kinds add what their drawer needs.
  virtual void describe(SkeletonPose& pose) const = 0;

 private:
  void build(std::shared_ptr<const SkeletonData> data);
  void requireValid() const;

  std::string owner_;  // "<type> on \"<object>\"", for messages

  AssetKey dataKey_;
  std::string initialSkin_;
  std::string startingAnimation_;
  bool startingLoop_ = false;
  float timeScale_ = 1;
  float scaleX_ = 1, scaleY_ = 1;
  Color color_;
  bool unscaledTime_ = false;

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  SkeletonPose pose_;
};

}  // namespace engine
