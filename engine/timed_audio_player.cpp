// Player clocks: settings kept in one place, time run on by the device once a frame.
#include "engine/timed_audio_player.h"

#include <algorithm>

namespace torva {

// Hands out playback clocks and runs them on by elapsed time, so a player's state does not depend
// on its sound. The list holds weak references: a clock lives only while someone else keeps it,
// and expired entries are dropped at the next Add.
std::shared_ptr<PlayerClock> PlayerClocks::Add() {
  std::erase_if(clocks_, [](const std::weak_ptr<PlayerClock>& c) { return c.expired(); });
  auto clock = std::make_shared<PlayerClock>();
  clocks_.push_back(clock);
  return clock;
}

void PlayerClocks::Advance(double seconds) {
  for (const std::weak_ptr<PlayerClock>& weak : clocks_) {
    const std::shared_ptr<PlayerClock> c = weak.lock();
    if (!c || !c->playing || !c->clip) continue;
    c->played += seconds;
    const float length = c->clip->length_seconds;
    // A looping clip keeps counting past its length, so played can exceed it.
    if (!c->loop && length > 0 && c->played >= length) c->playing = false;
  }
}

void TimedAudioPlayer::SetVolume(float volume) {
  clock_->volume = std::clamp(volume, 0.0f, 1.0f);
  GainChanged();
}

void TimedAudioPlayer::SetMute(bool mute) {
  clock_->mute = mute;
  GainChanged();
}

bool TimedAudioPlayer::StartClock() {
  clock_->played = 0;
  clock_->playing = clock_->clip.has_value();
  return clock_->playing;
}

}  // namespace torva
