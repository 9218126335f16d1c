/*
 * Gives each engine one AudioSystem, whose back-end comes from a process-wide factory, and serves
 * clips by name from a cache. The factory runs when an engine's audio is first asked for, so a
 * later choice does not affect that engine. A clip request tries the loaded clips, then the known
 * failures, and loads from disk last.
 */
#include "engine/audio/audio_system.h"

#include <cctype>
#include <mutex>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::mutex g_factoryLock;
AudioSystem::Factory g_factory;

// Clip names come from authored data: keep them inside assets/audio/.
bool safeClipName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.')) return false;
  // Checks each folder name by itself: "sfx/click" yields "sfx" and "click" and passes, while
  // "a/../b" fails at "..". Dots inside a name, as in "a.b", are allowed.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void AudioSystem::chooseBackend(Factory factory) {
  std::lock_guard lock(g_factoryLock);
  g_factory = std::move(factory);
}

void AudioSystem::chooseDevice() {
  chooseBackend([]() -> std::unique_ptr<AudioBackend> {
    if (auto device = SdlMixerBackend::open()) return device;
    return std::make_unique<RecordingAudioBackend>();
  });
}

// An empty factory makes of() fall through to the recording back-end.
void AudioSystem::chooseRecording() { chooseBackend(nullptr); }

AudioSystem& AudioSystem::of(Engine& engine) {
  if (auto* s = engine.system<AudioSystem>()) return *s;
  std::unique_ptr<AudioBackend> backend;
  {
    // The lock is held while the factory runs, so a factory must not call chooseBackend itself:
    // the mutex is not recursive.
    std::lock_guard lock(g_factoryLock);
    if (g_factory) backend = g_factory();
  }
  if (!backend) backend = std::make_unique<RecordingAudioBackend>();
  return engine.ensureSystem<AudioSystem>(engine, std::move(backend));
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  log::debug("audio: using the {} back-end", backend_->name());
}

// Clips go before the back-end that owns their samples.
AudioSystem::~AudioSystem() { clips_.clear(); }

void AudioSystem::onPhase(FramePhase phase, Engine& engine) {
  // Runs on unscaled time, so sounds still end on time when the game is slowed or paused.
  if (phase == FramePhase::EndOfFrame) backend_->update(engine.unscaledDeltaTime());
}

RecordingAudioBackend* AudioSystem::recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // A failed name is not tried again, so a file added later stays unheard for the life of this
  // system.
  if (missing_.contains(name)) return nullptr;
  std::string error;
  std::shared_ptr<AudioClip> loaded;
  if (!safeClipName(name)) {
    error = "not a clip name (letters, digits, '_', '-', '.' and '/' between folder names)";
  } else {
    auto file = engine_.assetRoot() / "audio" / (std::string(name) + ".wav");
    loaded = backend_->loadClip(std::string(name), file, &error);
  }
  if (!loaded) {
    log::warn("audio: clip \"{}\" is missing or unreadable: {}", name, error);
    // Refused names are remembered as well, which keeps the warning to one per name.
    missing_.emplace(name);
    return nullptr;
  }
  clips_.emplace(std::string(name), loaded);
  return loaded;
}

}  // namespace engine
