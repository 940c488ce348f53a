// Players that keep their state and report their actions to the device's record.
#include "engine/headless/recording_audio_device.h"

#include <algorithm>

namespace torva {

struct PlayerState {
  int number = 0;
  std::optional<AudioClip> clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playing = false;
  double played = 0;  // seconds since Play
  bool alive = true;
};

struct RecordingAudioDevice::State {
  std::vector<Event> events;
  std::vector<std::shared_ptr<PlayerState>> players;
};

namespace {

class RecordingPlayer : public AudioPlayer {
 public:
  RecordingPlayer(std::shared_ptr<RecordingAudioDevice::State> device,
                  std::shared_ptr<PlayerState> state)
      : device_(std::move(device)), state_(std::move(state)) {}
  ~RecordingPlayer() override {
    state_->playing = false;
    state_->alive = false;
  }

  void SetClip(std::optional<AudioClip> clip) override { state_->clip = std::move(clip); }
  const std::optional<AudioClip>& clip() const override { return state_->clip; }
  void SetVolume(float volume) override { state_->volume = std::clamp(volume, 0.0f, 1.0f); }
  float volume() const override { return state_->volume; }
  void SetMute(bool mute) override { state_->mute = mute; }
  bool mute() const override { return state_->mute; }
  void SetLoop(bool loop) override { state_->loop = loop; }
  bool loop() const override { return state_->loop; }
  void Play() override {
    Record(RecordingAudioDevice::Event::Kind::Play, state_->clip ? state_->clip->name : "",
           state_->volume);
    state_->playing = state_->clip.has_value();
    state_->played = 0;
  }
  void PlayOneShot(const AudioClip& clip, float volume) override {
    Record(RecordingAudioDevice::Event::Kind::PlayOneShot, clip.name,
           std::clamp(volume, 0.0f, 1.0f));
  }
  void Stop() override {
    if (state_->playing)
      Record(RecordingAudioDevice::Event::Kind::Stop, state_->clip ? state_->clip->name : "",
             state_->volume);
    state_->playing = false;
  }
  bool IsPlaying() const override { return state_->playing; }

 private:
  void Record(RecordingAudioDevice::Event::Kind kind, std::string clip, float volume) {
    device_->events.push_back(
        {kind, state_->number, std::move(clip), volume, state_->mute, state_->loop});
  }
  std::shared_ptr<RecordingAudioDevice::State> device_;
  std::shared_ptr<PlayerState> state_;
};

}  // namespace

RecordingAudioDevice::RecordingAudioDevice() : state_(std::make_shared<State>()) {}
RecordingAudioDevice::~RecordingAudioDevice() = default;

std::unique_ptr<AudioPlayer> RecordingAudioDevice::CreatePlayer() {
  auto player = std::make_shared<PlayerState>();
  player->number = static_cast<int>(state_->players.size()) + 1;
  state_->players.push_back(player);
  return std::make_unique<RecordingPlayer>(state_, std::move(player));
}

void RecordingAudioDevice::Advance(float seconds) {
  for (auto& p : state_->players) {
    if (!p->playing || !p->clip) continue;
    p->played += seconds;
    // A clip of unknown length plays until it is stopped.
    const float length = p->clip->length_seconds;
    if (!p->loop && length > 0 && p->played >= length) p->playing = false;
  }
}

const std::vector<RecordingAudioDevice::Event>& RecordingAudioDevice::events() const {
  return state_->events;
}

std::vector<std::string> RecordingAudioDevice::AudibleClips() const {
  std::vector<std::string> out;
  for (const auto& p : state_->players)
    if (p->alive && p->playing && !p->mute && p->volume > 0 && p->clip)
      out.push_back(p->clip->name);
  return out;
}

int RecordingAudioDevice::player_count() const {
  return static_cast<int>(state_->players.size());
}

void RecordingAudioDevice::ClearEvents() {
  state_->events.clear();
}

}  // namespace torva
