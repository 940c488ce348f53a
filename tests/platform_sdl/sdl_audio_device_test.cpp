// Sound through SDL2_mixer on the dummy driver, and silence that keeps time without a device.
#include "platform/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/headless/memory_log.h"

namespace torva {
namespace {

// Runs the same player interface with a working device and without one, chosen through the
// environment variable SDL reads when it opens audio. AudioDriver must therefore be constructed
// before the device, and being declared first it also outlives it. On the dummy driver a clip runs
// in real time and the test sleeps; where nothing can sound, Advance moves the time and the length
// given with the clip decides when it ends.
AudioClip Clip(const std::string& name, float seconds) {
  return {"Sounds/" + name,
          (std::filesystem::path(TORVA_RESOURCES_DIR) / "Sounds" / (name + ".wav")).string(),
          seconds};
}

// The audio driver of one test, and the previous one back afterwards.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    // Copied into a string at once, since setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    // Empty when the variable was not set before, so it is removed rather than set to nothing.
    if (old_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST(SdlAudioDeviceTest, OnADeviceAClipPlaysUntilItEndsOrIsStopped) {
  AudioDriver driver("dummy");
  MemoryLog log;
  SdlAudioDevice device(log);
  ASSERT_TRUE(device.audible()) << (log.lines().empty() ? "" : log.lines().back().text);
  EXPECT_TRUE(log.lines().empty());

  auto music = device.CreatePlayer();
  music->SetClip(Clip("Orvalen - Borealis", 0));
  music->SetLoop(true);
  // Above the range on purpose: the volume is held at 1.
  music->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(music->volume(), 1);
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  music->SetMute(true);
  EXPECT_TRUE(music->IsPlaying()) << "muted music goes on, unheard";

  auto click = device.CreatePlayer();
  click->SetClip(Clip("Click_1", 0));
  click->Play();
  EXPECT_TRUE(click->IsPlaying());
  // The click is a few milliseconds long; the dummy driver plays it in real time.
  for (int i = 0; i < 100 && click->IsPlaying(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The loop waits at most 100 times 20 ms, two seconds, so a click that never ended fails here
  // instead of hanging.
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_TRUE(music->IsPlaying()) << "a looping clip plays on";

  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  // A player without a clip plays nothing; one-shots do not make the player "playing".
  auto empty = device.CreatePlayer();
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());
  empty->PlayOneShot(Clip("Car_Click", 0), 0.5f);
  EXPECT_FALSE(empty->IsPlaying());
}

TEST(SdlAudioDeviceTest, AClipThatDoesNotDecodePlaysSilentlyWithOneLine) {
  AudioDriver driver("dummy");
  MemoryLog log;
  SdlAudioDevice device(log);
  ASSERT_TRUE(device.audible());
  auto player = device.CreatePlayer();
  player->SetClip(AudioClip{"Sounds/Missing", "/nonexistent/Missing.wav", 0.5f});
  player->Play();
  // A second attempt at the same clip must not add a second log line.
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  // Just past the clip's stated 0.5 seconds.
  device.Advance(0.6f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(log.Count("Sounds/Missing"), 1u);
}

TEST(SdlAudioDeviceTest, WithoutADeviceTheGameIsSilentSaysSoOnceAndKeepsTime) {
  AudioDriver driver("no-such-driver");
  MemoryLog log;
  SdlAudioDevice device(log);
  EXPECT_FALSE(device.audible());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("without sound"), std::string::npos);

  auto effect = device.CreatePlayer();
  effect->SetClip(Clip("Car_Click", 0.25f));
  auto music = device.CreatePlayer();
  music->SetClip(Clip("Orvalen - Borealis", 2));
  music->SetLoop(true);
  effect->Play();
  music->Play();
  // Over before the first check at 0.2 seconds; it must not end the 0.25 second clip along with
  // it.
  effect->PlayOneShot(Clip("Click_1", 0.1f), 1);
  device.Advance(0.2f);
  EXPECT_TRUE(effect->IsPlaying());
  // Makes 0.3 seconds in all, past the effect's 0.25.
  device.Advance(0.1f);
  EXPECT_FALSE(effect->IsPlaying()) << "the clip's length has passed";
  // More than two rounds of the 2 second music.
  device.Advance(5);
  EXPECT_TRUE(music->IsPlaying()) << "a loop never ends by itself";
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  // Still just the line from the device's construction: playing adds none.
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace torva
