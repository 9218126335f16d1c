#pragma once
// The engine's sound: one back-end (chosen once at start-up for every engine the process makes)
// and the clips by name from assets/audio/. A clip name is the file's path below assets/audio/
// without ".wav" ("click", "music_menu"). A missing or unreadable clip is a warning, logged once
// per name, and plays nothing.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class RecordingAudioBackend;

class AudioSystem final : public FrameSystem {
 public:
  using Factory = std::function<std::unique_ptr<AudioBackend>()>;

  // Call once at start-up, before the first sound. Without a choice, engines record (silently).
  static void chooseBackend(Factory factory);
  // The sound device (SDL_mixer); an engine whose device cannot be opened records instead.
  static void chooseDevice();
  static void chooseRecording();

  // The audio of an engine, made on first use with the chosen back-end.
  static AudioSystem& of(Engine& engine);
  static AudioSystem& current() { return of(Engine::current()); }

  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  void onPhase(FramePhase phase, Engine& engine) override;

  AudioBackend& backend() { return *backend_; }
  // The recording back-end when that is the one in use, else null.
  RecordingAudioBackend* recording();

  // The clip of that name, loaded on first use and kept; null (warned once) when missing.
  std::shared_ptr<const AudioClip> clip(std::string_view name);
  // Names warned about as missing or unreadable (tests).
  const std::set<std::string, std::less<>>& missingClips() const { return missing_; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
