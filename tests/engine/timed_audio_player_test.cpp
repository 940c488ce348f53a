// The time a sounding player keeps for its clip, whatever the backend does with the sound.
#include "engine/timed_audio_player.h"

#include <gtest/gtest.h>

#include <memory>

namespace torva {
namespace {

// The smallest backend: it sounds nothing and counts the gain changes it is told of.
class SilentPlayer : public TimedAudioPlayer {
 public:
  // The player takes its clock from the shared set, so one Advance moves every player made from
  // it. The tests declare the clocks before the players, so the players are destroyed first.
  explicit SilentPlayer(PlayerClocks& clocks) : TimedAudioPlayer(clocks.Add()) {}
  // StartClock decides whether anything plays: for a player without a clip, IsPlaying stays false
  // after this call.
  void Play() override { StartClock(); }
  void PlayOneShot(const AudioClip&, float) override {}
  void Stop() override { clock().playing = false; }
  bool IsPlaying() const override { return clock().playing; }
  int gain_changes = 0;

 private:
  void GainChanged() override { ++gain_changes; }
};

AudioClip Clip(float seconds) {
  return AudioClip{"Sounds/Click", "click.wav", seconds};
}

TEST(TimedAudioPlayer, ClipsEndAtTheirLengthLoopsAndUnknownLengthsPlayOn) {
  PlayerClocks clocks;
  SilentPlayer once(clocks), looped(clocks), unknown(clocks), none(clocks);
  once.SetClip(Clip(0.5f));
  looped.SetClip(Clip(0.5f));
  looped.SetLoop(true);
  // A length of 0 stands for an unknown length, so no amount of time ends this clip.
  unknown.SetClip(Clip(0));
  for (SilentPlayer* p : {&once, &looped, &unknown, &none}) p->Play();
  EXPECT_FALSE(none.IsPlaying()) << "no clip, nothing plays";

  clocks.Advance(0.4);
  EXPECT_TRUE(once.IsPlaying());
  // 0.4 + 0.1 reaches the 0.5 s length exactly, and reaching it already counts as the end.
  clocks.Advance(0.1);
  EXPECT_FALSE(once.IsPlaying()) << "its length has passed";
  clocks.Advance(60);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_TRUE(unknown.IsPlaying());

  once.Play();
  EXPECT_TRUE(once.IsPlaying()) << "Play starts the clip again from its beginning";
  // Again 0.4 s of 0.5 s. Had Play kept the time already run, the clip would have ended here.
  clocks.Advance(0.4);
  EXPECT_TRUE(once.IsPlaying());
}

TEST(TimedAudioPlayer, VolumeIsClampedMuteKeepsItAndTheBackendHearsOfEachChange) {
  PlayerClocks clocks;
  SilentPlayer p(clocks);
  p.SetVolume(1.5f);
  EXPECT_EQ(p.volume(), 1.0f);
  p.SetVolume(-2);
  EXPECT_EQ(p.volume(), 0.0f);
  p.SetVolume(0.25f);
  p.SetMute(true);
  EXPECT_TRUE(p.mute());
  EXPECT_EQ(p.volume(), 0.25f) << "mute keeps the volume to come back to";
  // Three volume calls and one mute, each reported to the backend once.
  EXPECT_EQ(p.gain_changes, 4);
}

TEST(TimedAudioPlayer, APlayerGoneBeforeTheDeviceIsLeftOutOfItsClocks) {
  PlayerClocks clocks;
  auto kept = std::make_unique<SilentPlayer>(clocks);
  kept->SetClip(Clip(1));
  kept->Play();
  // Each player here is destroyed at the end of its pass while its clip is still playing, without
  // a Stop.
  for (int i = 0; i < 100; ++i) {
    SilentPlayer gone(clocks);
    gone.SetClip(Clip(1));
    gone.Play();
  }
  clocks.Advance(0.5);  // would read freed clocks if the gone players stayed listed
  EXPECT_TRUE(kept->IsPlaying());
  // The kept player has now had 0.5 + 0.5 = 1 s, its full length, so the others' coming and going
  // did not disturb its time.
  clocks.Advance(0.5);
  EXPECT_FALSE(kept->IsPlaying());
}

}  // namespace
}  // namespace torva
