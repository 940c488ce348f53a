// An audio source: one player of the engine's device, created when first used.
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace torva {

// Forwards playback and settings to one device player that this component owns. Player() creates
// it on first need, even from a const getter, which is why the field is mutable. is_playing and
// OnDisable look at the field directly, so neither creates a player.
AudioPlayer& AudioSource::Player() const {
  if (!player_) player_ = engine().audio().CreatePlayer();
  return *player_;
}

const std::optional<AudioClip>& AudioSource::clip() const {
  return Player().clip();
}
void AudioSource::SetClip(std::optional<AudioClip> clip) {
  Player().SetClip(std::move(clip));
}
float AudioSource::volume() const {
  return Player().volume();
}
void AudioSource::SetVolume(float volume) {
  Player().SetVolume(volume);
}
bool AudioSource::mute() const {
  return Player().mute();
}
void AudioSource::SetMute(bool mute) {
  Player().SetMute(mute);
}
bool AudioSource::loop() const {
  return Player().loop();
}
void AudioSource::SetLoop(bool loop) {
  Player().SetLoop(loop);
}
void AudioSource::Play() {
  Player().Play();
}
void AudioSource::PlayOneShot(const AudioClip& clip, float volume) {
  Player().PlayOneShot(clip, volume);
}
void AudioSource::Stop() {
  Player().Stop();
}
bool AudioSource::is_playing() const {
  // A source not used yet has no player and counts as silent.
  return player_ && player_->IsPlaying();
}

// A hidden or destroyed source falls silent.
void AudioSource::OnDisable() {
  // The player is stopped but kept, so later calls reach the same one.
  if (player_) player_->Stop();
}

}  // namespace torva
