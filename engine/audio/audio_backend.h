#pragma once
// What the audio sources need of a sound back-end. One back-end serves an engine for its whole
// life; it is chosen once at start-up (AudioSystem::chooseBackend): the SDL_mixer device for the
// game, the recording back-end for tests and headless runs.
//
// The back-end thinks in sources, as the scene does: each source has its own sound (play, from
// the start, optionally looping), any number of overlapping one-shots, a volume and a mute flag
// that apply to both, and is closed when its component goes away.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

using AudioSourceId = std::uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Null, with *error naming the file and the reason, when the file cannot be read.
  virtual std::shared_ptr<AudioClip> loadClip(const std::string& clipName, const std::filesystem::path& file,
                                              std::string* error) = 0;

  // `label` names the source in logs and recordings (its object's name).
  virtual AudioSourceId openSource(std::string_view label) = 0;
  // Stops everything the source plays and forgets it; unknown ids are ignored.
  virtual void closeSource(AudioSourceId id) = 0;

  // The source's own sound from its start; replaces what the source played before (not its one-shots).
  virtual void play(AudioSourceId id, const AudioClip& clip, bool loop) = 0;
  // A sound laid over whatever the source already plays, at volume × volumeScale.
  virtual void playOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale) = 0;
  // Stops the source's own sound and its one-shots.
  virtual void stop(AudioSourceId id) = 0;
  virtual void setVolume(AudioSourceId id, float volume) = 0;
  // A muted source keeps playing silently (its sounds go on and end on time).
  virtual void setMute(AudioSourceId id, bool mute) = 0;
  // Whether the source's own sound (not a one-shot) is still playing.
  virtual bool isPlaying(AudioSourceId id) const = 0;

  // Once per frame with the unscaled frame time: sound runs on real time, not game time.
  virtual void update(float unscaledDt) = 0;
};

}  // namespace engine
