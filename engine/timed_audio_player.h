// What every sounding audio player keeps besides its sound: clip, volume, mute, loop, and the
// time it has played, so "is playing" ends with the clip whether or not a speaker hears it.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio_device.h"

namespace torva {

struct PlayerClock {
  std::optional<AudioClip> clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playing = false;
  double played = 0;  // seconds since Play

  float Gain() const { return mute ? 0.0f : volume; }
};

// The clocks of one device's players, run on together once a frame.
class PlayerClocks {
 public:
  std::shared_ptr<PlayerClock> Add();
  // Each playing clip's time runs on; one that does not loop ends at its length (a clip of
  // unknown length plays until it is stopped).
  void Advance(double seconds);

 private:
  std::vector<std::weak_ptr<PlayerClock>> clocks_;
};

// A player whose settings and time live in its clock; the backend makes the sound.
class TimedAudioPlayer : public AudioPlayer {
 public:
  // The clock comes from the device's PlayerClocks::Add, which runs it on.
  explicit TimedAudioPlayer(std::shared_ptr<PlayerClock> clock) : clock_(std::move(clock)) {}

  void SetClip(std::optional<AudioClip> clip) final { clock_->clip = std::move(clip); }
  const std::optional<AudioClip>& clip() const final { return clock_->clip; }
  void SetVolume(float volume) final;  // clamped to 0..1
  float volume() const final { return clock_->volume; }
  void SetMute(bool mute) final;
  bool mute() const final { return clock_->mute; }
  void SetLoop(bool loop) final { clock_->loop = loop; }
  bool loop() const final { return clock_->loop; }

 protected:
  PlayerClock& clock() { return *clock_; }
  const PlayerClock& clock() const { return *clock_; }
  // Starts the clock from the clip's beginning: false (and not playing) without a clip.
  bool StartClock();
  // After volume or mute changed, so a sounding clip follows.
  virtual void GainChanged() {}

 private:
  std::shared_ptr<PlayerClock> clock_;
};

}  // namespace torva
