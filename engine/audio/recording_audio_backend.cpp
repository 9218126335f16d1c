/*
 * Plays nothing, but keeps a log of the calls made on its sources and simulates how long each
 * sound would last. Calls look the source up by id, change its state and append an event under its
 * label; update() then ages the sounds so that isPlaying() and oneShotsPlaying() answer as time
 * passes. Clips carry the length read from the WAV file, which is what that ageing relies on.
 * Calls with an unknown id change nothing and leave no event.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/audio/wav_file.h"
#include "engine/core/strings.h"

namespace engine {

std::string describe(const AudioEvent& e) {
  switch (e.kind) {
    case AudioEvent::Kind::Play:
      return format("play {} on {}{}", e.clip, e.source, e.loop ? " loop" : "");
    case AudioEvent::Kind::OneShot:
      // The scale is written only when it differs from 1, so a plain one-shot reads "oneshot click
      // on Button" and a half-volume one ends in " x0.5".
      return e.volume == 1.f ? format("oneshot {} on {}", e.clip, e.source)
                             : format("oneshot {} on {} x{}", e.clip, e.source, e.volume);
    case AudioEvent::Kind::Stop:
      return format("stop on {}", e.source);
    case AudioEvent::Kind::Mute:
      return "mute " + e.source;
    case AudioEvent::Kind::Unmute:
      return "unmute " + e.source;
    case AudioEvent::Kind::Volume:
      return format("volume {} {}", e.source, e.volume);
  }
  return {};
}

std::shared_ptr<AudioClip> RecordingAudioBackend::loadClip(const std::string& clipName,
                                                           const std::filesystem::path& file, std::string* error) {
  auto info = readWavInfo(file, error);
  if (!info) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = clipName;
  clip->length = info->seconds();
  clip->sampleRate = info->sampleRate;
  clip->channels = info->channels;
  // The samples pointer stays empty, as nothing here reads sound data.
  return clip;
}

AudioSourceId RecordingAudioBackend::openSource(std::string_view label) {
  AudioSourceId id = next_++;
  sources_[id].label = std::string(label);
  return id;
}

void RecordingAudioBackend::closeSource(AudioSourceId id) { sources_.erase(id); }

RecordingAudioBackend::Source* RecordingAudioBackend::find(AudioSourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}
const RecordingAudioBackend::Source* RecordingAudioBackend::find(AudioSourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

void RecordingAudioBackend::play(AudioSourceId id, const AudioClip& clip, bool loop) {
  Source* s = find(id);
  if (!s) return;
  // Replaces the source's own sound and restarts its clock at 0; running one-shots are left alone.
  s->own = {clip.name, clip.length, 0, loop};
  s->playing = true;
  events_.push_back({AudioEvent::Kind::Play, s->label, clip.name, s->volume, loop});
}

void RecordingAudioBackend::playOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale) {
  Source* s = find(id);
  if (!s) return;
  s->oneShots.push_back({clip.name, clip.length, 0, false});
  // For a one-shot the event's volume is the scale passed in, not the source's volume as in the
  // other events.
  events_.push_back({AudioEvent::Kind::OneShot, s->label, clip.name, volumeScale, false});
}

void RecordingAudioBackend::stop(AudioSourceId id) {
  Source* s = find(id);
  if (!s) return;
  // Logged before the state is cleared, so the event can still name the clip being cut off; the
  // name is empty when the source's own sound was not playing.
  events_.push_back({AudioEvent::Kind::Stop, s->label, s->playing ? s->own.clip : std::string(), s->volume, false});
  s->playing = false;
  s->oneShots.clear();
}

void RecordingAudioBackend::setVolume(AudioSourceId id, float volume) {
  Source* s = find(id);
  if (!s) return;
  s->volume = volume;
  events_.push_back({AudioEvent::Kind::Volume, s->label, {}, volume, false});
}

void RecordingAudioBackend::setMute(AudioSourceId id, bool mute) {
  Source* s = find(id);
  if (!s) return;
  s->mute = mute;
  // Logged even when the flag does not change, so repeated mutes show up as repeated events.
  events_.push_back({mute ? AudioEvent::Kind::Mute : AudioEvent::Kind::Unmute, s->label, {}, s->volume, false});
}

bool RecordingAudioBackend::isPlaying(AudioSourceId id) const {
  const Source* s = find(id);
  return s && s->playing;
}

int RecordingAudioBackend::oneShotsPlaying(std::string_view label) const {
  for (auto& [id, s] : sources_)
    if (s.label == label) return static_cast<int>(s.oneShots.size());
  return 0;
}

void RecordingAudioBackend::update(float unscaledDt) {
  for (auto& [id, s] : sources_) {
    // A looping sound is never aged, so it counts as playing until stop() or another play(). A
    // one-shot clip of 0.5 seconds with steps of 0.2 ends on the third update, at 0.6.
    if (s.playing && !s.own.loop) {
      s.own.elapsed += unscaledDt;
      if (s.own.elapsed >= s.own.length) s.playing = false;
    }
    for (auto& o : s.oneShots) o.elapsed += unscaledDt;
    // One-shots are aged first and then dropped, so a zero-length one is gone after the next
    // update.
    std::erase_if(s.oneShots, [](const Sound& o) { return o.elapsed >= o.length; });
  }
}

std::vector<std::string> RecordingAudioBackend::lines() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (auto& e : events_) out.push_back(describe(e));
  return out;
}

}  // namespace engine
