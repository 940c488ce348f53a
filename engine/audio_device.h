// The audio service: players that each play one clip with volume, mute and looping.
#pragma once

#include <memory>
#include <optional>

#include "engine/audio_clip.h"

namespace torva {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void SetClip(std::optional<AudioClip> clip) = 0;
  virtual const std::optional<AudioClip>& clip() const = 0;
  virtual void SetVolume(float volume) = 0;  // clamped to 0..1
  virtual float volume() const = 0;
  virtual void SetMute(bool mute) = 0;
  virtual bool mute() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool loop() const = 0;
  // Starts the clip from its beginning; without a clip nothing plays.
  virtual void Play() = 0;
  // Plays a clip once at a volume, beside whatever the player plays already.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The player stops when it is destroyed.
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  // Called once per frame with the real time that passed, so players can finish their clips.
  virtual void Advance(float seconds) = 0;
};

}  // namespace torva
