// The web game's sound: Web Audio players, which start on the player's first touch or key.
#pragma once

#include <memory>

#include "engine/audio_device.h"

namespace torva {

// Each player keeps its own time as well, so "is playing" answers alike before sound may start
// and after, as the desktop's silent device does.
class WebAudioDevice : public AudioDevice {
 public:
  WebAudioDevice();
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void Advance(float seconds) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace torva
