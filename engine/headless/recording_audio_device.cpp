// Players that keep their state and report their actions to the device's record.
#include "engine/headless/recording_audio_device.h"

#include <algorithm>

#include "engine/timed_audio_player.h"

namespace torva {

// Shared by the device and its players through shared_ptr, so a player that outlives the device
// can still record its actions.
struct RecordingAudioDevice::State {
  std::vector<Event> events;
  PlayerClocks clocks;
  // Every player made, in creation order; a destroyed one has let go of its clock.
  std::vector<std::weak_ptr<const PlayerClock>> players;
};

namespace {

class RecordingPlayer : public TimedAudioPlayer {
 public:
  RecordingPlayer(std::shared_ptr<RecordingAudioDevice::State> device, int number,
                  std::shared_ptr<PlayerClock> clock)
      : TimedAudioPlayer(std::move(clock)), device_(std::move(device)), number_(number) {}

  void Play() override {
    // Recorded even when no clip is set; the event then carries an empty name.
    Record(RecordingAudioDevice::Event::Kind::Play, ClipName(), clock().volume);
    StartClock();
  }
  // Leaves the clock alone, so a one-shot changes neither IsPlaying nor AudibleClips. The recorded
  // volume is the argument held to 0 to 1, so 1.5 becomes 1, while mute and loop come from the
  // player's clock.
  void PlayOneShot(const AudioClip& clip, float volume) override {
    Record(RecordingAudioDevice::Event::Kind::PlayOneShot, clip.name,
           std::clamp(volume, 0.0f, 1.0f));
  }
  void Stop() override {
    // Stopping a player that is not playing leaves no event, so a second Stop in a row adds
    // nothing.
    if (clock().playing)
      Record(RecordingAudioDevice::Event::Kind::Stop, ClipName(), clock().volume);
    clock().playing = false;
  }
  bool IsPlaying() const override { return clock().playing; }

 private:
  std::string ClipName() const { return clock().clip ? clock().clip->name : ""; }
  void Record(RecordingAudioDevice::Event::Kind kind, std::string clip, float volume) {
    device_->events.push_back({kind, number_, std::move(clip), volume, clock().mute, clock().loop});
  }
  std::shared_ptr<RecordingAudioDevice::State> device_;
  int number_;
};

}  // namespace

RecordingAudioDevice::RecordingAudioDevice() : state_(std::make_shared<State>()) {}
RecordingAudioDevice::~RecordingAudioDevice() = default;

std::unique_ptr<AudioPlayer> RecordingAudioDevice::CreatePlayer() {
  std::shared_ptr<PlayerClock> clock = state_->clocks.Add();
  state_->players.push_back(clock);
  // The size after the push is the number, so the first player is 1. Entries are not removed when
  // a player goes, which keeps numbers from being used twice.
  return std::make_unique<RecordingPlayer>(state_, static_cast<int>(state_->players.size()),
                                           std::move(clock));
}

void RecordingAudioDevice::Advance(float seconds) {
  state_->clocks.Advance(seconds);
}

const std::vector<RecordingAudioDevice::Event>& RecordingAudioDevice::events() const {
  return state_->events;
}

std::vector<std::string> RecordingAudioDevice::AudibleClips() const {
  std::vector<std::string> out;
  // An expired entry locks to null and is skipped. Holding the locked pointer keeps the clock
  // alive while it is read.
  for (const std::weak_ptr<const PlayerClock>& weak : state_->players)
    if (const std::shared_ptr<const PlayerClock> p = weak.lock();
        p && p->playing && !p->mute && p->volume > 0 && p->clip)
      out.push_back(p->clip->name);
  return out;
}

int RecordingAudioDevice::player_count() const {
  // Counts every player ever created, including those since destroyed.
  return static_cast<int>(state_->players.size());
}

void RecordingAudioDevice::ClearEvents() {
  // Players and their numbering stay, so later events still carry the same player numbers.
  state_->events.clear();
}

}  // namespace torva
