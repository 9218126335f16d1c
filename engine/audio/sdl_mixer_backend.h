#pragma once
// The sound device through SDL2_mixer: every source's own sound and one-shots go to mixer
// channels; no SDL type leaves this file's .cpp. With SDL_AUDIODRIVER=dummy it runs without a
// sound card (headless CI), mixing into nothing.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
 public:
  // Null, with a warning logged, when the audio device cannot be opened.
  static std::unique_ptr<AudioBackend> open();
  ~SdlMixerBackend() override;

  std::string_view name() const override { return "sdl_mixer"; }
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

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
