/*
 * Plays the sounds of all sources on one shared pool of mixer channels. open() starts SDL's audio
 * subsystem and then the device, and the destructor undoes both in reverse. Impl::start() gets a
 * channel from the mixer and stamps it with a fresh serial, which the source keeps in a Voice.
 * Later volume, mute and stop calls pass through live(), so they touch a channel only while it
 * still plays that sound. update() has to run regularly, since it is what drops finished one-shots
 * from sources that are never stopped.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;  // overlapping sounds; more than the game ever layers at once

// A channel plays the sound whose serial it holds; a finished channel is handed out again by the
// mixer, so a serial mismatch means the sound it belonged to is over.
struct Voice {
  // -1 means no channel, as after a failed start; live() tests for it before indexing
  // channelSerial.
  int channel = -1;
  std::uint64_t serial = 0;
  float scale = 1;
};

}  // namespace

struct SdlMixerBackend::Impl {
  struct Source {
    std::string label;
    float volume = 1;
    bool mute = false;
    Voice own;
    std::vector<Voice> oneShots;
  };
  std::map<AudioSourceId, Source> sources;
  AudioSourceId nextSource = 1;
  // Serial of the latest sound started on each channel, indexed by channel number. An entry stays
  // after its sound ends, which is why live() also asks Mix_Playing.
  std::vector<std::uint64_t> channelSerial = std::vector<std::uint64_t>(kChannels, 0);
  std::uint64_t nextSerial = 1;
  std::vector<Mix_Chunk*> chunks;
  int frequency = 0, channels = 0;
  Uint16 format = 0;

  Source* find(AudioSourceId id) {
    auto it = sources.find(id);
    return it == sources.end() ? nullptr : &it->second;
  }
  // If a sound got channel 3 with serial 7 and the channel was later given to serial 9, the old
  // voice fails the comparison although channel 3 is busy.
  bool live(const Voice& v) const {
    return v.channel >= 0 && channelSerial[v.channel] == v.serial && Mix_Playing(v.channel) != 0;
  }
  // Mute only forces the gain to 0 and leaves s.volume alone, so unmuting brings the old level
  // back. The product is clamped, not its factors: volume 0.5 with scale 0.5 gives 0.25, which is
  // 32 of the mixer's 128 steps.
  void applyVolume(const Source& s, const Voice& v) {
    if (!live(v)) return;
    float g = s.mute ? 0.f : std::clamp(s.volume * v.scale, 0.f, 1.f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
  }
  Voice start(Source& s, const AudioClip& clip, int loops, float scale) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.samples.get());
    if (!chunk) return {};
    // Channel -1 lets the mixer choose a free one. loops counts the repeats after the first pass:
    // 0 plays once, -1 repeats without end.
    int ch = Mix_PlayChannel(-1, chunk, loops);
    if (ch < 0 || ch >= kChannels) {
      log::debug("audio: no free channel for \"{}\" on {} ({})", clip.name, s.label, Mix_GetError());
      return {};
    }
    Voice v{ch, nextSerial++, scale};
    // The serial must be stored before applyVolume, which skips voices that are not live. The
    // volume has to be set for each new sound because a channel keeps the level of its previous
    // one.
    channelSerial[ch] = v.serial;
    applyVolume(s, v);
    return v;
  }
  void halt(const Voice& v) {
    if (live(v)) Mix_HaltChannel(v.channel);
  }
};

std::unique_ptr<AudioBackend> SdlMixerBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("audio: SDL audio could not start ({}); sound is off", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log::warn("audio: the audio device could not be opened ({}); sound is off", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Matches the mixer's channel count to the size of channelSerial.
  Mix_AllocateChannels(kChannels);
  auto impl = std::make_unique<Impl>();
  // The device's actual format is read back because loadClip computes clip lengths from it.
  Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
  log::info("audio: {} Hz, {} channels on driver {}", impl->frequency, impl->channels,
            SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return std::unique_ptr<AudioBackend>(new SdlMixerBackend(std::move(impl)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Playback stops before the chunks are freed, so no channel is still reading them. Clips may
  // outlive the backend, but their samples must not be used after this.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : impl_->chunks) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlMixerBackend::loadClip(const std::string& clipName, const std::filesystem::path& file,
                                                     std::string* error) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    if (error) *error = file.string() + ": " + Mix_GetError();
    return nullptr;
  }
  impl_->chunks.push_back(chunk);
  auto clip = std::make_shared<AudioClip>();
  clip->name = clipName;
  clip->sampleRate = impl_->frequency;
  clip->channels = impl_->channels;
  // Mix_LoadWAV converts to the device format, so that format sets the frame size, not the file's.
  // For 16-bit stereo at 44100 Hz a frame is 4 bytes, and 176400 bytes last 1 second.
  int bytesPerFrame = impl_->channels * (SDL_AUDIO_BITSIZE(impl_->format) / 8);
  if (bytesPerFrame > 0 && impl_->frequency > 0)
    clip->length = static_cast<float>(chunk->alen) / bytesPerFrame / impl_->frequency;
  // The chunk belongs to the backend (freed when the device closes); the clip only points at it.
  clip->samples = std::shared_ptr<void>(chunk, [](void*) {});
  return clip;
}

AudioSourceId SdlMixerBackend::openSource(std::string_view label) {
  AudioSourceId id = impl_->nextSource++;
  impl_->sources[id].label = std::string(label);
  return id;
}

void SdlMixerBackend::closeSource(AudioSourceId id) {
  stop(id);
  impl_->sources.erase(id);
}

// Replaces the source's own sound and leaves its one-shots running. The old sound is halted first,
// so a failed start leaves the source silent apart from those.
void SdlMixerBackend::play(AudioSourceId id, const AudioClip& clip, bool loop) {
  auto* s = impl_->find(id);
  if (!s) return;
  impl_->halt(s->own);
  s->own = impl_->start(*s, clip, loop ? -1 : 0, 1.f);
}

void SdlMixerBackend::playOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale) {
  auto* s = impl_->find(id);
  if (!s) return;
  Voice v = impl_->start(*s, clip, 0, volumeScale);
  if (v.channel >= 0) s->oneShots.push_back(v);
}

void SdlMixerBackend::stop(AudioSourceId id) {
  auto* s = impl_->find(id);
  if (!s) return;
  impl_->halt(s->own);
  s->own = {};
  for (auto& v : s->oneShots) impl_->halt(v);
  s->oneShots.clear();
}

void SdlMixerBackend::setVolume(AudioSourceId id, float volume) {
  auto* s = impl_->find(id);
  if (!s) return;
  s->volume = volume;
  impl_->applyVolume(*s, s->own);
  for (auto& v : s->oneShots) impl_->applyVolume(*s, v);
}

void SdlMixerBackend::setMute(AudioSourceId id, bool mute) {
  auto* s = impl_->find(id);
  if (!s) return;
  s->mute = mute;
  impl_->applyVolume(*s, s->own);
  for (auto& v : s->oneShots) impl_->applyVolume(*s, v);
}

// Only the source's own sound counts; one-shots do not make it playing.
bool SdlMixerBackend::isPlaying(AudioSourceId id) const {
  auto it = impl_->sources.find(id);
  return it != impl_->sources.end() && impl_->live(it->second.own);
}

void SdlMixerBackend::update(float) {
  for (auto& [id, s] : impl_->sources)
    std::erase_if(s.oneShots, [&](const Voice& v) { return !impl_->live(v); });
}

}  // namespace engine
