#pragma once
// The back-end of tests and headless runs: plays nothing, records every call with the source's
// label and the clip's name, and keeps each sound "playing" for its clip's length, counted on the
// unscaled frame times it is given, so playing flags behave as on a device.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioEvent {
  enum class Kind { Play, OneShot, Stop, Mute, Unmute, Volume };
  Kind kind;
  std::string source;  // the source's label
  std::string clip;    // Play, OneShot; for Stop the clip of the source's own sound, if any
  float volume = 1;    // Volume: the new volume; OneShot: the scale
  bool loop = false;   // Play
  bool operator==(const AudioEvent&) const = default;
};

// "play music_menu on Music loop", "oneshot click on Effects", "stop on Music", "mute Effects",
// "unmute Effects", "volume Music 0.5": one line per event, for readable test tables.
std::string describe(const AudioEvent& e);

class RecordingAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "recording"; }
  std::shared_ptr<AudioClip> loadClip(const std::string& clipName, const std::filesystem::path& file,
                                      std::string* error) override;
  AudioSourceId openSource(std::string_view label) override;
  void closeSource(AudioSourceId id) override;
  void play(AudioSourceId id, const AudioClip& clip, bool loop) override;
  void playOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale) override;
  void stop(AudioSourceId id) override;
  void setVolume(AudioSourceId id, float volume) override;
  void setMute(AudioSourceId id, bool mute) override;
  bool isPlaying(AudioSourceId id) const override;
  void update(float unscaledDt) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  std::vector<std::string> lines() const;
  void clear() { events_.clear(); }
  // One-shots still sounding on the first open source with that label.
  int oneShotsPlaying(std::string_view label) const;
  std::size_t openSources() const { return sources_.size(); }

 private:
  struct Sound {
    std::string clip;
    float length = 0, elapsed = 0;
    bool loop = false;
  };
  struct Source {
    std::string label;
    float volume = 1;
    bool mute = false;
    bool playing = false;
    Sound own;
    std::vector<Sound> oneShots;
  };
  Source* find(AudioSourceId id);
  const Source* find(AudioSourceId id) const;

  std::map<AudioSourceId, Source> sources_;
  AudioSourceId next_ = 1;
  std::vector<AudioEvent> events_;
};

}  // namespace engine
