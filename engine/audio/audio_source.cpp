/*
 * Connects a scene object to one back-end source, which is opened lazily by the first sound or
 * mute call and closed when the component is destroyed. Until then volume and flags live in the
 * fields alone, and ensureSource hands them over on opening. A source id of 0 means none is open.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

VG_REGISTER_COMPONENT(AudioSource);

void AudioSource::visit(FieldVisitor& v) {
  field(v, "clip", clip_);
  field(v, "volume", volume_);
  field(v, "mute", mute_);
  field(v, "loop", loop_);
  field(v, "playOnAwake", playOnAwake_);
}

AudioSourceId AudioSource::ensureSource() {
  if (source_ == 0) {
    auto& backend = AudioSystem::current().backend();
    source_ = backend.openSource(gameObject().name());
    // Authored volume comes straight from the fields without passing setVolume, so it is clamped
    // here before the back-end sees it.
    volume_ = std::clamp(volume_, 0.f, 1.f);
    if (volume_ != 1.f) backend.setVolume(source_, volume_);
    if (mute_) backend.setMute(source_, true);
  }
  return source_;
}

void AudioSource::setVolume(float v) {
  v = std::clamp(v, 0.f, 1.f);
  if (v == volume_) return;
  volume_ = v;
  // Without a source the value just waits in the field for ensureSource.
  if (source_) AudioSystem::current().backend().setVolume(source_, v);
}

void AudioSource::setMute(bool m) {
  mute_ = m;
  // Every call reaches the back-end, so a recording shows each mute the game asked for.
  if (!gameObject().live()) return;
  AudioSystem::current().backend().setMute(ensureSource(), m);
}

std::shared_ptr<const AudioClip> AudioSource::playable(std::string_view clipName) const {
  if (!gameObject().live()) return nullptr;  // template objects stay silent
  if (clipName.empty()) {
    log::warn("audio: {} has no clip to play", gameObject().name());
    return nullptr;
  }
  return AudioSystem::current().clip(clipName);
}

void AudioSource::play() {
  if (auto c = playable(clip_)) AudioSystem::current().backend().play(ensureSource(), *c, loop_);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
  // A negative scale becomes 0; one above 1 is passed on unchanged.
  if (auto c = playable(clipName))
    AudioSystem::current().backend().playOneShot(ensureSource(), *c, std::max(volumeScale, 0.f));
}

void AudioSource::stop() {
  // Stopping never opens a source, so disabling an object that made no sound leaves the back-end
  // untouched.
  if (source_) AudioSystem::current().backend().stop(source_);
}

bool AudioSource::isPlaying() const { return source_ && AudioSystem::current().backend().isPlaying(source_); }

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

// A switched-off source falls silent, one-shots included.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (!source_) return;
  // Looks the audio system up without creating it, since AudioSystem::current() would build a new
  // one just to close a source.
  if (auto* e = Engine::currentOrNull())
    if (auto* audio = e->system<AudioSystem>()) audio->backend().closeSource(source_);
  source_ = 0;
}

}  // namespace engine
