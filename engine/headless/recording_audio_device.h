// An audio device that plays nothing and records what it was asked to play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio_device.h"

namespace torva {

class RecordingAudioDevice : public AudioDevice {
 public:
  struct Event {
    enum class Kind { Play, PlayOneShot, Stop };
    Kind kind;
    int player;        // players are numbered from 1 in creation order
    std::string clip;  // clip name, empty without a clip
    float volume;
    bool mute;
    bool loop;
    bool operator==(const Event&) const = default;
  };

  RecordingAudioDevice();
  ~RecordingAudioDevice() override;

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void Advance(float seconds) override;

  const std::vector<Event>& events() const;
  // Names of the clips playing now and audible (not muted, volume above 0), by player number.
  std::vector<std::string> AudibleClips() const;
  int player_count() const;
  void ClearEvents();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace torva
