// Players on the page's Web Audio graph, one gain node each; clip files from the packed data.
#include "platform/web/web_audio_device.h"

#include <algorithm>
#include <vector>

#include "platform/web/page_calls.h"

namespace torva {

struct WebAudioDevice::State {
  struct Timing {
    int id;
    bool* playing;
    double* played;
    const std::optional<AudioClip>* clip;
    const bool* loop;
  };
  std::vector<Timing> timings;
  int next_player = 1;
  bool open = true;  // false once the device is gone: players sound no more
};

namespace {

class WebAudioPlayer : public AudioPlayer {
 public:
  explicit WebAudioPlayer(std::shared_ptr<WebAudioDevice::State> device)
      : device_(std::move(device)), id_(device_->next_player++) {
    device_->timings.push_back({id_, &playing_, &played_, &clip_, &loop_});
  }
  ~WebAudioPlayer() override {
    Stop();
    std::erase_if(device_->timings, [this](const auto& t) { return t.id == id_; });
  }

  void SetClip(std::optional<AudioClip> clip) override { clip_ = std::move(clip); }
  const std::optional<AudioClip>& clip() const override { return clip_; }
  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
  }
  float volume() const override { return volume_; }
  void SetMute(bool mute) override {
    mute_ = mute;
    ApplyVolume();
  }
  bool mute() const override { return mute_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }

  void Play() override {
    Stop();
    if (!clip_) return;
    playing_ = true;
    played_ = 0;
    if (!device_->open) return;
    torva_web_audio_play(id_, clip_->file.c_str(), Gain(), loop_ ? 1 : 0);
    sounding_ = true;
  }

  void PlayOneShot(const AudioClip& clip, float volume) override {
    if (!device_->open || mute_) return;
    torva_web_audio_one_shot(clip.file.c_str(), volume_ * std::clamp(volume, 0.0f, 1.0f));
  }

  void Stop() override {
    // Also after a clip ran out: the page lets go of the player's nodes.
    if (sounding_ && device_->open) torva_web_audio_stop(id_);
    sounding_ = false;
    playing_ = false;
  }

  bool IsPlaying() const override { return playing_; }

 private:
  float Gain() const { return mute_ ? 0 : volume_; }
  void ApplyVolume() {
    if (sounding_ && device_->open) torva_web_audio_volume(id_, Gain());
  }

  std::shared_ptr<WebAudioDevice::State> device_;
  int id_;
  std::optional<AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playing_ = false;
  bool sounding_ = false;  // the page holds nodes for this player
  double played_ = 0;
};

}  // namespace

WebAudioDevice::WebAudioDevice() : state_(std::make_shared<State>()) {}

WebAudioDevice::~WebAudioDevice() {
  for (const State::Timing& t : state_->timings) torva_web_audio_stop(t.id);
  state_->open = false;
}

std::unique_ptr<AudioPlayer> WebAudioDevice::CreatePlayer() {
  return std::make_unique<WebAudioPlayer>(state_);
}

void WebAudioDevice::Advance(float seconds) {
  for (const State::Timing& t : state_->timings) {
    if (!*t.playing || !*t.clip) continue;
    *t.played += seconds;
    // A clip of unknown length plays until it is stopped.
    const float length = (*t.clip)->length_seconds;
    if (!*t.loop && length > 0 && *t.played >= length) *t.playing = false;
  }
}

}  // namespace torva
