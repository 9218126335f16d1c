/*
 * Runs one skeleton for a component: it holds the authored settings as fields and, once data is
 * present, a Skeleton and an AnimationState made from that data. The data arrives through
 * wakePlayer, which loads it by key, or through setSkeletonData; both end in build(), which makes
 * the pair together. From then on stepPlayer advances the state and applies it to the skeleton,
 * and pose() copies the result into a snapshot for drawing. Until data arrives, skeleton(),
 * state(), reinitialize() and applyNow() throw, while stepping does nothing and pose() returns a
 * pose that is not valid.
 */
#include "engine/anim/skeleton_player.h"

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::visitPlayer(FieldVisitor& v) {
  // The live values sit in the skeleton and the state, so the fields are refreshed before they are
  // read; otherwise a copy would get the values from before any change made directly on those
  // objects.
  if (v.reading() && skeleton_) {
    // A copy of a live skeleton carries its present look.
    scaleX_ = skeleton_->scaleX();
    scaleY_ = skeleton_->scaleY();
    color_ = skeleton_->color();
    timeScale_ = state_->timeScale();
  }
  field(v, "skeletonData", dataKey_);
  field(v, "initialSkin", initialSkin_);
  field(v, "startingAnimation", startingAnimation_);
  field(v, "startingLoop", startingLoop_);
  field(v, "timeScale", timeScale_);
  field(v, "scaleX", scaleX_);
  field(v, "scaleY", scaleY_);
  field(v, "color", color_);
  field(v, "unscaledTime", unscaledTime_);
}

void SkeletonPlayer::wakePlayer(const Component& owner) {
  owner_ = engine::format("{} on \"{}\"", owner.typeName(), owner.gameObject().name());
  // Data set by code before waking wins over the key. A failed load is only logged and leaves the
  // player without a skeleton.
  if (skeleton_ || dataKey_.empty()) return;
  std::string error;
  auto data = Engine::current().assets().loadKeyNow<SkeletonData>(dataKey_.key, &error);
  if (!data) {
    log::error("{}: skeleton data \"{}\" not loaded: {}", owner_, dataKey_.key, error);
    return;
  }
  build(std::move(data));
}

void SkeletonPlayer::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  if (!data) throw ArgumentNullError("Value cannot be null.", "data");
  build(std::move(data));
}

// Replaces the skeleton and state as a pair, so references obtained earlier from skeleton() or
// state() must not be kept across this call. Scale, colour and time scale come from the fields,
// not from the skeleton being replaced.
void SkeletonPlayer::build(std::shared_ptr<const SkeletonData> data) {
  auto skeleton = std::make_unique<Skeleton>(data);
  if (!initialSkin_.empty()) {
    // An unknown skin or starting animation gives a warning instead of an error, and the skeleton
    // is still built.
    if (data->findSkin(initialSkin_))
      skeleton->setSkin(initialSkin_);
    else
      log::warn("{}: skeleton \"{}\" has no skin \"{}\"; keeping its default skin", owner_, data->name(), initialSkin_);
  }
  skeleton->setScaleX(scaleX_);
  skeleton->setScaleY(scaleY_);
  skeleton->setColor(color_);
  auto state = std::make_unique<AnimationState>(data);
  state->setTimeScale(timeScale_);
  // Listeners move to the new state before the starting animation is set, so subscribers need not
  // register again after a data change.
  if (state_) {
    state->onStart = std::move(state_->onStart);
    state->onComplete = std::move(state_->onComplete);
    state->onEnd = std::move(state_->onEnd);
    state->onEvent = std::move(state_->onEvent);
  }
  if (!startingAnimation_.empty()) {
    if (data->findAnimation(startingAnimation_))
      state->setAnimation(0, startingAnimation_, startingLoop_);
    else
      log::warn("{}: skeleton \"{}\" has no animation \"{}\" to start with", owner_, data->name(), startingAnimation_);
  }
  skeleton_ = std::move(skeleton);
  state_ = std::move(state);
  // Applied at once, so the skeleton shows the starting animation before the first step.
  state_->apply(*skeleton_);
}

void SkeletonPlayer::requireValid() const {
  // Checking skeleton_ is enough, because build() sets both pointers together.
  if (!skeleton_) throw InvalidOperationError("The skeleton component has no skeleton data.");
}

Skeleton& SkeletonPlayer::skeleton() {
  requireValid();
  return *skeleton_;
}

const Skeleton& SkeletonPlayer::skeleton() const {
  requireValid();
  return *skeleton_;
}

AnimationState& SkeletonPlayer::state() {
  requireValid();
  return *state_;
}

void SkeletonPlayer::reinitialize() {
  requireValid();
  // The tracks are cleared before the slots are reset and the starting animation is set again, so
  // nothing of the old playback is applied over the setup pose. Unlike build(), this keeps the
  // same skeleton and state objects.
  state_->clearTracks();
  skeleton_->setSlotsToSetupPose();
  if (!startingAnimation_.empty()) state_->setAnimation(0, startingAnimation_, startingLoop_);
  state_->apply(*skeleton_);
}

std::string_view SkeletonPlayer::animationName(int track) const {
  const TrackEntry* e = state_ ? state_->current(track) : nullptr;
  return e ? e->animationName() : std::string_view();
}

float SkeletonPlayer::timeScale() const { return state_ ? state_->timeScale() : timeScale_; }

void SkeletonPlayer::setTimeScale(float s) {
  // Negative values become 0, which freezes playback instead of reversing it. The field is stored
  // even without a state, and build() picks it up later.
  timeScale_ = s < 0 ? 0 : s;
  if (state_) state_->setTimeScale(timeScale_);
}

void SkeletonPlayer::stepPlayer() {
  if (!state_) return;
  // Time advances before the state is applied, so the skeleton shows this frame's time, not the
  // previous one's.
  state_->update(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
  state_->apply(*skeleton_);
}

void SkeletonPlayer::sleepPlayer() {
  // A listener that destroyed this object stops the rest of the frame's notifications.
  if (state_) state_->dropNotifications();
}

void SkeletonPlayer::applyNow() {
  requireValid();
  // Shows changes made to the state without advancing time.
  state_->apply(*skeleton_);
}

const SkeletonPose& SkeletonPlayer::pose() {
  // The same member is refilled on each call, so the returned reference shows the newest pose;
  // copy it to keep an older one.
  pose_ = SkeletonPose{};
  if (skeleton_) {
    // Applied again here so that changes made since the last step are included.
    state_->apply(*skeleton_);
    const SkeletonData& data = skeleton_->data();
    pose_.valid = true;
    pose_.skeleton = data.name();
    if (const Skin* skin = skeleton_->skin()) {
      pose_.skin = skin->name();
      pose_.skinColor = skin->color();
    }
    pose_.color = skeleton_->color();
    pose_.scaleX = skeleton_->scaleX();
    pose_.scaleY = skeleton_->scaleY();
    pose_.size = data.size();
    pose_.figure = data.figure();
    pose_.pictured = data.hasParts();
    for (int i = 0; i < state_->trackCount(); ++i) {
      const TrackEntry* e = state_->current(i);
      // Empty tracks are skipped, so a position in pose_.tracks is not a track number: with tracks
      // 0 and 2 playing, the second entry holds number 2.
      if (!e) continue;
      SkeletonPose::Track t{i, std::string(e->animationName()), e->normalizedTime(), e->loop(), {}, 0,
                            e->animation() ? e->animation()->swing : 1};
      if (const TrackEntry* from = state_->mixingFrom(i)) {
        t.mixingFrom = std::string(from->animationName());
        // The outgoing animation has the rest of the weight: at a mix progress of 0.25 it still
        // counts 0.75.
        t.mixingFromWeight = 1 - e->mixProgress();
      }
      pose_.tracks.push_back(std::move(t));
    }
    for (const Slot& s : skeleton_->slots()) {
      std::string attachment = skeleton_->attachmentOf(s);
      const SkeletonPart* part = attachment.empty() ? nullptr : data.findPart(attachment);
      // The part is looked up before the attachment name is moved away. It points into the
      // skeleton data and is null for a hidden slot or an attachment without a picture, which
      // skeletonPictures skips.
      pose_.slots.push_back({s.data->name, std::move(attachment), s.color, part});
    }
  }
  // Runs last, on the filled pose, and also when there is no skeleton.
  describe(pose_);
  return pose_;
}

}  // namespace engine
