// Players on the page's Web Audio graph, one gain node each; clip files from the packed data.
#include "platform/web/web_audio_device.h"

#include <algorithm>
#include <vector>

#include "engine/timed_audio_player.h"
#include "platform/web/page_calls.h"

namespace torva {

struct WebAudioDevice::State {
  PlayerClocks clocks;
  std::vector<int> players;  // the ids of the players alive, so the device can stop them all
  int next_player = 1;
  bool open = true;  // false once the device is gone: players sound no more
};

namespace {

class WebAudioPlayer : public TimedAudioPlayer {
 public:
  explicit WebAudioPlayer(std::shared_ptr<WebAudioDevice::State> device)
      : TimedAudioPlayer(device->clocks.Add()),
        device_(std::move(device)),
        id_(device_->next_player++) {
    device_->players.push_back(id_);
  }
  ~WebAudioPlayer() override {
    Stop();
    std::erase(device_->players, id_);
  }

  void Play() override {
    Stop();
    if (!StartClock() || !device_->open) return;
    torva_web_audio_play(id_, clock().clip->file.c_str(), clock().Gain(), clock().loop ? 1 : 0);
    sounding_ = true;
  }

  void PlayOneShot(const AudioClip& clip, float volume) override {
    if (!device_->open || clock().mute) return;
    torva_web_audio_one_shot(clip.file.c_str(), clock().volume * std::clamp(volume, 0.0f, 1.0f));
  }

  void Stop() override {
    // Also after a clip ran out: the page lets go of the player's nodes.
    if (sounding_ && device_->open) torva_web_audio_stop(id_);
    sounding_ = false;
    clock().playing = false;
  }

  bool IsPlaying() const override { return clock().playing; }

 private:
  void GainChanged() override {
    if (sounding_ && device_->open) torva_web_audio_volume(id_, clock().Gain());
  }

  std::shared_ptr<WebAudioDevice::State> device_;
  int id_;
  bool sounding_ = false;  // the page holds nodes for this player
};

}  // namespace

WebAudioDevice::WebAudioDevice() : state_(std::make_shared<State>()) {}

WebAudioDevice::~WebAudioDevice() {
  for (const int player : state_->players) torva_web_audio_stop(player);
  state_->open = false;
}

std::unique_ptr<AudioPlayer> WebAudioDevice::CreatePlayer() {
  return std::make_unique<WebAudioPlayer>(state_);
}

void WebAudioDevice::Advance(float seconds) {
  state_->clocks.Advance(seconds);
}

}  // namespace torva
