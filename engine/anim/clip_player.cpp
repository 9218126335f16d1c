/*
 * Moves a play head along one clip at a time and calls the operations of the events it passes.
 * Clips are put in order once, before the first play; each update then computes the new head
 * position and hands the stretch from old to new to the timeline walk. Operations run in the
 * middle of that walk and may change the player, so the walk works on values taken beforehand and
 * asks after each call whether it may go on.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>

#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/operations.h"

namespace engine {

VG_REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::visit(FieldVisitor& v) {
  field(v, "clips", clips_);
  field(v, "defaultClip", defaultClip_);
  field(v, "playOnEnable", playOnEnable_);
  field(v, "speed", speed_);
  field(v, "unscaledTime", unscaledTime_);
}

void ClipPlayer::awake() { prepare(); }

void ClipPlayer::prepare() {
  // Runs once per player, from awake or from a play that comes earlier; eventTimes_ then has one
  // entry for each clip, at the same index.
  if (prepared_) return;
  prepared_ = true;
  eventTimes_.clear();
  for (auto& clip : clips_) {
    // Written as a negated comparison so that a NaN duration is caught along with the negative
    // ones.
    if (!(clip.duration >= 0)) {
      log::warn("ClipPlayer on \"{}\": clip \"{}\" has a negative duration; using 0", gameObject().name(), clip.name);
      clip.duration = 0;
    }
    for (auto& e : clip.events) {
      float t = std::clamp(e.time, 0.f, clip.duration);
      if (t != e.time)
        log::warn("ClipPlayer on \"{}\": clip \"{}\": event \"{}\" at {} s lies outside the clip; moved to {} s",
                  gameObject().name(), clip.name, e.operation, e.time, t);
      e.time = t;
    }
    // Sorting follows the clamping, since a moved time can change the order; stability keeps
    // events of equal time as authored.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::vector<float> times;
    for (auto& e : clip.events) times.push_back(e.time);
    eventTimes_.push_back(std::move(times));
  }
}

void ClipPlayer::onEnable() {
  if (!playOnEnable_ || clips_.empty()) return;
  if (!defaultClip_.empty() && !findClip(defaultClip_)) {
    log::warn("ClipPlayer on \"{}\": no clip \"{}\" to play", gameObject().name(), defaultClip_);
    return;
  }
  play();
}

void ClipPlayer::onDisable() { stop(); }

const AnimationClip* ClipPlayer::findClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

void ClipPlayer::play(std::string_view name) {
  const AnimationClip* clip = findClip(name);
  if (!clip) throw ArgumentError("Clip not found: \"" + std::string(name) + "\".", "name");
  prepare();
  current_ = clip;
  // The position in clips_ is also the index of the clip's times in eventTimes_.
  currentIndex_ = static_cast<std::size_t>(clip - clips_.data());
  time_ = 0;
  advanced_ = false;
  playing_ = true;
  ++plays_;
}

void ClipPlayer::play() {
  if (clips_.empty()) return;
  play(defaultClip_.empty() ? std::string_view(clips_.front().name) : std::string_view(defaultClip_));
}

void ClipPlayer::update() {
  if (!playing_ || !current_) return;
  double d = static_cast<double>(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
  // A frozen frame leaves before advanced_ changes, so the first step that really moves is still
  // the one passed on as first.
  if (d <= 0) return;
  const AnimationClip& clip = *current_;
  // Clip, index and play number are taken before the walk, because an operation may start another
  // clip and overwrite the members.
  std::size_t index = currentIndex_;
  double from = time_, to = time_ + d;
  bool first = !advanced_;
  advanced_ = true;
  // A looping head keeps growing instead of wrapping: with a duration of 2, a step of 0.3 from 1.9
  // gives 2.2, while a clip that does not loop stops at 2.
  time_ = clip.loop ? to : std::min(to, static_cast<double>(clip.duration));
  std::uint64_t play = plays_;
  GameObject& owner = gameObject();
  // The walk goes on only while this very play is still running on a live, switched-on player.
  auto same = [&] { return alive() && playing_ && plays_ == play && isActiveAndEnabled(); };
  crossTimeline(
      from, to, clip.duration, clip.loop, first, eventTimes_[index],
      [&](std::size_t i) {
        const std::string& op = clip.events[i].operation;
        // The set is touched only when nothing answered, and the insertion succeeds once per clip
        // and event, which limits the warning to one.
        if (sendOperation(owner, op) == 0 && reportedMissing_.insert({index, i}).second)
          log::warn("ClipPlayer on \"{}\": clip \"{}\" at {} s: no component answers \"{}\"", owner.name(), clip.name,
                    clip.events[i].time, op);
        return same();
      },
      [&] {
        // Clearing the flag first makes same() false, so the walk of a finished clip ends here.
        if (!clip.loop) playing_ = false;
        return same();
      });
}

}  // namespace engine
