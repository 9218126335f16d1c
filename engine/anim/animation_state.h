#pragma once
// Animation state: tracks of animations over one skeleton data. Each track plays one entry at a
// time, with a queue of entries that follow it; a higher track is applied over a lower one.
//
// Notifications (start, event, complete, end) are collected while the state changes and are all
// delivered from `update`, after every track has advanced, in the order they happened:
//   - a change made between updates (set, queue, empty, clear) comes first, in call order:
//     the end of what it replaced, then the start of the new entry;
//   - then track by track, lowest index first, in time order within the track; at one instant:
//     the events at that time, the complete of the pass that ends there, the end of the entry
//     that leaves the track, the start of the one that takes it, its events at time 0;
//   - a change made by a listener is delivered in the same update, after what is already waiting.
// The empty animation has no notifications of its own. Listeners may set, queue and clear
// animations and (un)subscribe, but not update the state they listen to.
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/core/event.h"

namespace engine {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Multiplies every update's time; 0 freezes the state (nothing advances, nothing fires).
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  // Plays `name` on `track` from its start, at once, dropping the track's queue. What played
  // before fades out over `mix` seconds (a negative mix takes the data's mix time for the pair)
  // and ends when the fade is over; without a fade it ends at once.
  // Throws ArgumentError "Animation not found: ..." for a name the data lacks.
  TrackEntry& setAnimation(int track, std::string_view name, bool loop, float mix = -1);
  // Plays `name` `delay` seconds after the end of the first pass of the last entry on the track
  // (after `delay` seconds when the track is empty). Throws as setAnimation; a negative delay is
  // an ArgumentOutOfRangeError.
  TrackEntry& queueAnimation(int track, std::string_view name, bool loop, float delay = 0, float mix = -1);
  // Fades the track's animation out over `mix` seconds, after which the track is empty; the queue
  // is dropped. A mix of 0 empties the track at once. Nothing happens on an empty track.
  void setEmptyAnimation(int track, float mix);
  // Ends what the track plays and drops its queue.
  void clearTrack(int track);
  void clearTracks();

  // Null when the track plays nothing. While a track fades out, its current entry is the empty one.
  TrackEntry* current(int track);
  const TrackEntry* current(int track) const;
  // The entry fading out under the current one; null when none.
  const TrackEntry* mixingFrom(int track) const;
  std::size_t queuedCount(int track) const;
  // One past the highest track ever used.
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Advances every track by delta * timeScale seconds, then delivers the notifications.
  void update(float delta);
  // Poses the skeleton: each track's entry (and the one fading out under it) sets the slots it
  // keys, lower tracks first. Slots no animation keys keep what they have.
  void apply(Skeleton& skeleton) const;

  Event<const TrackEntry&> onStart;
  Event<const TrackEntry&> onComplete;
  Event<const TrackEntry&> onEnd;
  Event<const TrackEntry&, const EventKey&> onEvent;

  // Forgets notifications not yet delivered (the owner is going away).
  void dropNotifications() { notices_.clear(); }

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current, from;
    std::deque<std::shared_ptr<TrackEntry>> queue;
    double idle = 0;  // time an empty track has waited for its first queued entry
  };
  struct Notice {
    enum class Kind { Start, Event, Complete, End } kind;
    std::shared_ptr<TrackEntry> entry;
    const EventKey* key = nullptr;
  };

  Track& track(int index);
  std::shared_ptr<TrackEntry> makeEntry(int track, const AnimationData* animation, bool loop, float mix) const;
  void take(Track& t, std::shared_ptr<TrackEntry> entry);
  void end(const std::shared_ptr<TrackEntry>& entry);
  void advanceTrack(Track& t, double d);
  void advanceFade(Track& t, double d);
  void advanceCurrent(Track& t, double d);
  void deliver();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::deque<Notice> notices_;
  float timeScale_ = 1;
  bool delivering_ = false;
};

}  // namespace engine
