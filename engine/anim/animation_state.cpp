/*
 * Plays animations on numbered tracks and writes the result into a skeleton's slots. A track has a
 * current entry, at most one entry fading out beneath it, and a queue of entries to follow.
 * Setting, clearing and advancing tracks only collect notices; update moves all tracks first and
 * then calls the listeners, so no listener runs while a track is half advanced. apply is separate
 * and changes no track: call it after update to show the new times.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>

#include "engine/anim/timeline.h"
#include "engine/core/errors.h"
#include "engine/core/strings.h"

namespace engine {
namespace {
// Track indexes run from 0 to 63.
constexpr int kMaxTracks = 64;
constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

Color blend(Color a, Color b, float w) {
  return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w, a.a + (b.a - a.a) * w};
}

// Needs at least one key, in ascending time. Before the first and after the last key the end
// colour holds. Between keys at 1 and 3, t = 1.5 gives a weight of 0.25. The divisor cannot be
// zero, because t is at or past the earlier key and before the later one.
Color sample(const std::vector<ColorKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].time)
      return blend(keys[i - 1].color, keys[i].color, (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time));
  return keys.back().color;
}

// `weight` < 1 for an entry fading out: its colours fade toward the setup colours, and its
// attachments hold only for the first half of the fade.
void applyEntry(Skeleton& skeleton, const TrackEntry& e, float weight) {
  float t = e.animationTime();
  for (const SlotTimeline& timeline : e.animation()->slots) {
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(timeline.slot)];
    if (!timeline.attachments.empty() && weight >= 0.5f) {
      const AttachmentKey* key = nullptr;
      // Keeps the last key not later than t, which relies on ascending times. Before the first key
      // the slot's attachment stays as it was.
      for (auto& k : timeline.attachments)
        if (k.time <= t) key = &k;
      if (key) slot.attachment = key->name;
    }
    if (!timeline.colors.empty()) {
      Color c = sample(timeline.colors, t);
      // The blend starts from the setup colour, not from what a lower track has just written to
      // the slot.
      slot.color = weight >= 1 ? c : blend(slot.data->color, c, weight);
    }
  }
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw ArgumentNullError("Value cannot be null.", "data");
}

AnimationState::~AnimationState() = default;

AnimationState::Track& AnimationState::track(int index) {
  if (index < 0 || index >= kMaxTracks) throw ArgumentOutOfRangeError(kOutOfRange, "trackIndex", std::to_string(index));
  // Tracks are made on demand: asking for index 3 on an empty list creates four, the first three
  // idle.
  if (static_cast<std::size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(index) + 1);
  return tracks_[static_cast<std::size_t>(index)];
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const AnimationData* animation, bool loop,
                                                      float mix) const {
  auto e = std::make_shared<TrackEntry>();
  e->track_ = track;
  e->animation_ = animation;
  e->loop_ = loop;
  e->mixDuration_ = mix;
  return e;
}

// The empty animation is a means of fading out, so it gives no End notice, just as take gives it
// no Start.
void AnimationState::end(const std::shared_ptr<TrackEntry>& entry) {
  if (entry && !entry->isEmpty()) notices_.push_back({Notice::Kind::End, entry});
}

// Makes `entry` current and decides what fades beneath it. If A fades under B and C arrives with a
// mix time, A ends and B starts to fade; if B is the empty animation, A goes on fading under C.
// End notices are queued before the newcomer's Start.
void AnimationState::take(Track& t, std::shared_ptr<TrackEntry> entry) {
  // One fade per track: what already faded under the current entry ends, unless the current one
  // is the empty animation, whose fading entry keeps fading under the newcomer.
  std::shared_ptr<TrackEntry> fading = (t.current && !t.current->isEmpty()) ? t.current : t.from;
  if (t.from && t.from != fading) end(t.from);
  t.from.reset();
  if (fading) {
    if (entry->mixDuration_ > 0)
      t.from = fading;
    else
      end(fading);
  }
  t.current = std::move(entry);
  if (!t.current->isEmpty()) notices_.push_back({Notice::Kind::Start, t.current});
}

TrackEntry& AnimationState::setAnimation(int index, std::string_view name, bool loop, float mix) {
  const AnimationData& anim = data_->requireAnimation(name);
  Track& t = track(index);
  // Queued entries vanish without a notice, since they never started.
  t.queue.clear();
  t.idle = 0;
  // A negative mix asks for the data's own mix time for this pair of names; an idle track counts
  // as an empty name.
  if (mix < 0) mix = data_->mixDuration(t.current ? t.current->animationName() : std::string_view(), name);
  auto e = makeEntry(index, &anim, loop, mix);
  take(t, e);
  return *e;
}

TrackEntry& AnimationState::queueAnimation(int index, std::string_view name, bool loop, float delay, float mix) {
  const AnimationData& anim = data_->requireAnimation(name);
  if (delay < 0) throw ArgumentOutOfRangeError(kOutOfRange, "delay", engine::format("{}", delay));
  Track& t = track(index);
  // The new entry will follow the last one queued, or the current one if the queue is empty, so
  // the mix time is looked up for that pair.
  const TrackEntry* before = t.queue.empty() ? t.current.get() : t.queue.back().get();
  if (mix < 0) mix = data_->mixDuration(before ? before->animationName() : std::string_view(), name);
  auto e = makeEntry(index, &anim, loop, mix);
  e->delay_ = delay;
  // With nothing to follow, a delay counts from now through t.idle, and a zero delay starts the
  // entry at once.
  if (!t.current && t.queue.empty()) {
    t.idle = 0;
    if (delay == 0) {
      take(t, e);
      return *e;
    }
  }
  t.queue.push_back(e);
  return *e;
}

void AnimationState::setEmptyAnimation(int index, float mix) {
  if (mix < 0) throw ArgumentOutOfRangeError(kOutOfRange, "mixDuration", engine::format("{}", mix));
  Track& t = track(index);
  t.queue.clear();
  t.idle = 0;
  if (!t.current || t.current->isEmpty()) return;
  // Without a mix time there is nothing to fade, so the track is emptied right away.
  if (mix == 0) {
    clearTrack(index);
    return;
  }
  // A null animation marks the empty entry; the old current entry fades out beneath it.
  take(t, makeEntry(index, nullptr, false, mix));
}

void AnimationState::clearTrack(int index) {
  Track& t = track(index);
  end(t.from);
  end(t.current);
  t = Track{};
}

void AnimationState::clearTracks() {
  for (int i = 0; i < trackCount(); ++i) clearTrack(i);
}

TrackEntry* AnimationState::current(int index) {
  if (index < 0 || index >= trackCount()) return nullptr;
  return tracks_[static_cast<std::size_t>(index)].current.get();
}

const TrackEntry* AnimationState::current(int index) const { return const_cast<AnimationState*>(this)->current(index); }

const TrackEntry* AnimationState::mixingFrom(int index) const {
  if (index < 0 || index >= trackCount()) return nullptr;
  return tracks_[static_cast<std::size_t>(index)].from.get();
}

std::size_t AnimationState::queuedCount(int index) const {
  if (index < 0 || index >= trackCount()) return 0;
  return tracks_[static_cast<std::size_t>(index)].queue.size();
}

void AnimationState::update(float delta) {
  // A listener may still set, queue or clear animations; the notices this adds are delivered by
  // the loop already running.
  if (delivering_) throw InvalidOperationError("An animation state cannot be updated from one of its own notifications.");
  double d = static_cast<double>(delta) * timeScale_;
  // A zero or negative step moves nothing, but waiting notices are still delivered below.
  if (d > 0)
    for (auto& t : tracks_) advanceTrack(t, d);
  deliver();
}

void AnimationState::advanceTrack(Track& t, double d) {
  advanceFade(t, d);
  if (t.current) {
    advanceCurrent(t, d);
    return;
  }
  if (t.queue.empty()) return;
  // Only an idle track with a queue gets here. With a delay of 0.5, an idle time of 0.4 and a step
  // of 0.2, the entry starts and is advanced by the remaining 0.1.
  t.idle += d;
  double delay = t.queue.front()->delay_;
  if (t.idle < delay) return;
  double left = t.idle - delay;
  t.idle = 0;
  auto next = t.queue.front();
  t.queue.pop_front();
  take(t, next);
  advanceCurrent(t, left);
}

void AnimationState::advanceFade(Track& t, double d) {
  if (!t.from) return;
  // The fading entry's clock runs on so that its pose keeps moving, but its events and completions
  // are no longer reported. A fading entry implies a current one, so t.current is set here.
  t.from->trackTime_ += d;
  t.current->mixTime_ += d;
  if (t.current->mixTime_ < t.current->mixDuration_) return;
  end(t.from);
  t.from.reset();
  // A track fading to empty is empty once the fade is over, unless something waits in its queue.
  if (t.current->isEmpty() && t.queue.empty()) t.current.reset();
}

void AnimationState::advanceCurrent(Track& t, double d) {
  while (t.current) {
    std::shared_ptr<TrackEntry> e = t.current;
    double from = e->trackTime_, to = from + d, stop = to;
    bool handOver = false;
    if (!t.queue.empty()) {
      // The queued entry starts its delay after the current one's duration, or at once if that
      // moment has passed. With a duration of 1, a delay of 0.2, a track time of 1.1 and a step of
      // 0.3, the change falls at 1.2 and 0.2 is left for the next entry.
      double at = std::max(from, static_cast<double>(e->duration()) + t.queue.front()->delay_);
      if (at <= to) {
        stop = at;
        handOver = true;
      }
    }
    if (const AnimationData* a = e->animation_) {
      crossTimeline(
          from, stop, a->duration, e->loop_, !e->advanced_, a->eventTimes,
          [&](std::size_t i) {
            // The pointer leads into the animation data, which data_ keeps alive until the notice
            // is delivered.
            notices_.push_back({Notice::Kind::Event, e, &a->events[i]});
            return true;
          },
          [&] {
            ++e->completions_;
            notices_.push_back({Notice::Kind::Complete, e});
            return true;
          });
    }
    e->trackTime_ = stop;
    e->advanced_ = true;
    if (!handOver) return;
    double left = to - stop;
    auto next = t.queue.front();
    t.queue.pop_front();
    take(t, next);
    // The new fade gets the rest of the step too, so it keeps pace with the entry that caused it.
    // The loop then advances that entry, which may itself hand over within the same step.
    advanceFade(t, left);
    d = left;
  }
}

void AnimationState::deliver() {
  if (delivering_) return;
  delivering_ = true;
  // Clears the flag even when a listener throws; otherwise each later update would be refused.
  // Notices not yet delivered stay for the next one.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};
  while (!notices_.empty()) {
    // Taken out before the call, because a listener can add notices. The copy also keeps the entry
    // alive if its track drops it.
    Notice n = std::move(notices_.front());
    notices_.pop_front();
    switch (n.kind) {
      case Notice::Kind::Start: onStart.invoke(*n.entry); break;
      case Notice::Kind::Event: onEvent.invoke(*n.entry, *n.key); break;
      case Notice::Kind::Complete: onComplete.invoke(*n.entry); break;
      case Notice::Kind::End: onEnd.invoke(*n.entry); break;
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) const {
  // Timelines address slots by index, so the skeleton must be built on the very same data object.
  if (&skeleton.data() != data_.get())
    throw ArgumentError("The skeleton does not use this animation state's data.", "skeleton");
  for (const Track& t : tracks_) {
    // Tracks are applied in index order, so a higher one overrides a lower one on a slot both
    // write. Within a track the fading entry goes first and the current one over it at full
    // weight, so the fade shows on slots the current entry leaves alone.
    if (t.from && t.from->animation_) applyEntry(skeleton, *t.from, 1 - t.current->mixProgress());
    if (t.current && t.current->animation_) applyEntry(skeleton, *t.current, 1);
  }
}

}  // namespace engine
