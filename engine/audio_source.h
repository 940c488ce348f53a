// A component that plays clips through one player of the engine's audio device.
#pragma once

#include <memory>
#include <optional>

#include "engine/audio_clip.h"
#include "engine/audio_device.h"
#include "engine/component.h"

namespace torva {

class AudioSource : public Component {
 public:
  const std::optional<AudioClip>& clip() const;
  void SetClip(std::optional<AudioClip> clip);
  float volume() const;
  void SetVolume(float volume);
  bool mute() const;
  void SetMute(bool mute);
  bool loop() const;
  void SetLoop(bool loop);
  void Play();
  void PlayOneShot(const AudioClip& clip, float volume = 1);
  void Stop();
  bool is_playing() const;

 protected:
  void OnDisable() override;

 private:
  AudioPlayer& Player() const;
  mutable std::unique_ptr<AudioPlayer> player_;
};

}  // namespace torva
