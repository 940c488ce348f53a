// The desktop game's sound: SDL2_mixer channels, or silence that still keeps time without a device.
#pragma once

#include <memory>

#include "engine/audio_device.h"
#include "engine/log.h"

namespace torva {

class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the mixer on SDL's audio; when there is no audio device the game runs silently and
  // the log gets one line saying so. The log must outlive the device.
  explicit SdlAudioDevice(Log& log);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void Advance(float seconds) override;

  // Whether sound reaches a device, or the players only keep time.
  bool audible() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace torva
