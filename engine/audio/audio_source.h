#pragma once
// A scene object's sound: its own clip (played from the start, optionally looping, one at a time)
// and one-shots laid over it, with a volume and a mute flag for both. A muted source keeps
// playing silently, as a mixer channel with its fader down would.
//
//   {"type": "AudioSource", "clip": "music_menu", "loop": true, "volume": 0.8, "playOnAwake": false}
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class AudioSource : public Component {
  VG_COMPONENT(AudioSource)
 public:
  void visit(FieldVisitor& v) override;

  const std::string& clip() const { return clip_; }
  // Takes effect at the next play(); what plays goes on.
  void setClip(std::string name) { clip_ = std::move(name); }
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1
  bool mute() const { return mute_; }
  void setMute(bool m);
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }  // takes effect at the next play()

  // Starts the clip from its beginning (a missing clip warns and plays nothing).
  void play();
  // Plays a clip once over whatever plays, at volume × volumeScale.
  void playOneShot(std::string_view clipName, float volumeScale = 1);
  void stop();
  // Whether the source's own clip is playing (one-shots do not count).
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioSourceId ensureSource();
  // The clip to play, or null (warned) when there is none to play.
  std::shared_ptr<const AudioClip> playable(std::string_view clipName) const;

  std::string clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  AudioSourceId source_ = 0;
};

}  // namespace engine
