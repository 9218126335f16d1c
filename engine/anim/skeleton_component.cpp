/*
 * Owns a skeleton and the animation state that poses it, and builds both together from authored
 * fields and loaded data. Each update advances the state first and applies it to the skeleton
 * after, so changes made by listeners show in the same frame. Until data arrives the fields hold
 * the settings; the skeleton and state accessors throw, while update does nothing. A snapshot for
 * drawing is gathered on request from both objects.
 */
#include "engine/anim/skeleton_component.h"

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void SkeletonComponent::visit(FieldVisitor& v) {
  // Testing skeleton_ is enough to use state_ as well, since build sets the two together.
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

void SkeletonComponent::awake() {
  // Data given through setSkeletonData before awake is kept, and a component without a key simply
  // stays without a skeleton.
  if (skeleton_ || dataKey_.empty()) return;
  std::string error;
  auto data = Engine::current().assets().loadKeyNow<SkeletonData>(dataKey_.key, &error);
  if (!data) {
    log::error("{} on \"{}\": skeleton data \"{}\" not loaded: {}", typeName(), gameObject().name(), dataKey_.key, error);
    return;
  }
  build(std::move(data));
}

void SkeletonComponent::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  if (!data) throw ArgumentNullError("Value cannot be null.", "data");
  build(std::move(data));
}

void SkeletonComponent::build(std::shared_ptr<const SkeletonData> data) {
  // Both objects are made in locals and stored only at the end, so an exception on the way leaves
  // the present skeleton and state in place.
  auto skeleton = std::make_unique<Skeleton>(data);
  if (!initialSkin_.empty()) {
    // Looked up first because setSkin throws on an unknown name, and a wrong authored skin should
    // only cost a warning.
    if (data->findSkin(initialSkin_))
      skeleton->setSkin(initialSkin_);
    else
      log::warn("{} on \"{}\": skeleton \"{}\" has no skin \"{}\"; keeping its default skin", typeName(),
                gameObject().name(), data->name(), initialSkin_);
  }
  skeleton->setScaleX(scaleX_);
  skeleton->setScaleY(scaleY_);
  skeleton->setColor(color_);
  auto state = std::make_unique<AnimationState>(data);
  state->setTimeScale(timeScale_);
  if (state_) {
    // Listeners belong to the state object, so they are moved across; subscriptions survive a
    // change of skeleton data.
    state->onStart = std::move(state_->onStart);
    state->onComplete = std::move(state_->onComplete);
    state->onEnd = std::move(state_->onEnd);
    state->onEvent = std::move(state_->onEvent);
  }
  if (!startingAnimation_.empty()) {
    if (data->findAnimation(startingAnimation_))
      state->setAnimation(0, startingAnimation_, startingLoop_);
    else
      log::warn("{} on \"{}\": skeleton \"{}\" has no animation \"{}\" to start with", typeName(), gameObject().name(),
                data->name(), startingAnimation_);
  }
  skeleton_ = std::move(skeleton);
  state_ = std::move(state);
  // Poses the skeleton at once, so the starting animation's first look does not wait for an
  // update.
  state_->apply(*skeleton_);
}

void SkeletonComponent::requireValid() const {
  if (!skeleton_) throw InvalidOperationError("The skeleton component has no skeleton data.");
}

Skeleton& SkeletonComponent::skeleton() {
  requireValid();
  return *skeleton_;
}

AnimationState& SkeletonComponent::state() {
  requireValid();
  return *state_;
}

void SkeletonComponent::reinitialize() {
  requireValid();
  state_->clearTracks();
  // Needed because applying an animation sets only the slots it keys; slots changed by the cleared
  // tracks would otherwise keep that look. Skin, scale and colour are left alone.
  skeleton_->setSlotsToSetupPose();
  if (!startingAnimation_.empty()) state_->setAnimation(0, startingAnimation_, startingLoop_);
  state_->apply(*skeleton_);
}

std::string_view SkeletonComponent::animationName(int track) const {
  const TrackEntry* e = state_ ? state_->current(track) : nullptr;
  return e ? e->animationName() : std::string_view();
}

// The state's value wins once it exists, as callers can change it directly through state().
float SkeletonComponent::timeScale() const { return state_ ? state_->timeScale() : timeScale_; }

void SkeletonComponent::setTimeScale(float s) {
  // Stored in the field as well, so a value set before the data arrives, or before a rebuild,
  // reaches the next state.
  timeScale_ = s < 0 ? 0 : s;
  if (state_) state_->setTimeScale(timeScale_);
}

void SkeletonComponent::update() {
  if (!state_) return;
  state_->update(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
  state_->apply(*skeleton_);
}

void SkeletonComponent::onDestroy() {
  // A listener that destroyed this object stops the rest of the frame's notifications.
  if (state_) state_->dropNotifications();
}

void SkeletonComponent::applyNow() {
  requireValid();
  state_->apply(*skeleton_);
}

const SkeletonPose& SkeletonComponent::pose() {
  // Starts from a blank pose so tracks and slots of the previous call do not pile up. The returned
  // reference is to this one member, which the next call overwrites.
  pose_ = SkeletonPose{};
  if (skeleton_) {
    // Applied again here so that animation changes made since the last update are already in the
    // snapshot.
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
    for (int i = 0; i < state_->trackCount(); ++i) {
      const TrackEntry* e = state_->current(i);
      // An empty track is skipped but the others keep their index, so the position in pose_.tracks
      // can differ from the track number.
      if (!e) continue;
      SkeletonPose::Track t{i, std::string(e->animationName()), e->normalizedTime(), e->loop(), {}, 0};
      if (const TrackEntry* from = state_->mixingFrom(i)) {
        t.mixingFrom = std::string(from->animationName());
        // The two weights add up to 1: at a mix progress of 0.25 the outgoing animation still
        // counts for 0.75.
        t.mixingFromWeight = 1 - e->mixProgress();
      }
      pose_.tracks.push_back(std::move(t));
    }
    // Carries the attachment after the skin lookup, not the name the slot asks for.
    for (const Slot& s : skeleton_->slots()) pose_.slots.push_back({s.data->name, skeleton_->attachmentOf(s), s.color});
  }
  // Runs without a skeleton too, letting the derived class fill in where and how it is shown.
  describe(pose_);
  return pose_;
}

}  // namespace engine
