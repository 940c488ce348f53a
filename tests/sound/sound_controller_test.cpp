// Music and effects under the music setting, on the recording audio device.
#include "sound/sound_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/headless/headless_game.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "persistence/progress.h"
#include "sound/button_click_sound.h"
#include "sound/sound.h"

namespace torva {
namespace {

using Kind = RecordingAudioDevice::Event::Kind;
// The name as callers pass it. The audio device records it with "Sounds/" in front, which Plays
// and Audible add.
constexpr const char* kMusic = "Orvalen - Borealis";

// Each test has its own headless game with frames of 0.02 s and the real resources, so clip
// lengths are real and times can be counted in frames. The tests drive the controller and then
// look at two things: the device's log of events, and what can be heard at the moment.
class SoundControllerTest : public ::testing::Test {
 protected:
  SoundControllerTest()
      : game(HeadlessGame::Options{.resources_root = TORVA_RESOURCES_DIR, .frame_seconds = 0.02f}) {
  }

  SoundController& sound() { return *SoundController::Instance(); }
  // In the order of the controller's list, oldest first. An effect's object bears the name of its
  // clip.
  std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (const auto& s : sound().sounds) names.push_back(s->game_object().name());
    return names;
  }
  // Counts starts over the whole test, so a restart shows even when the clip sounds the same
  // afterwards.
  std::size_t Plays(const std::string& clip) {
    const auto& e = game.audio().events();
    return static_cast<std::size_t>(std::count_if(e.begin(), e.end(), [&](const auto& ev) {
      return ev.kind == Kind::Play && ev.clip == "Sounds/" + clip;
    }));
  }
  // Tells what can be heard now: a muted clip is not in this list, though its start is in the log.
  bool Audible(const std::string& clip) {
    const auto clips = game.audio().AudibleClips();
    return std::find(clips.begin(), clips.end(), "Sounds/" + clip) != clips.end();
  }

  HeadlessGame game;
};

TEST_F(SoundControllerTest, WithMusicOffTheControllerStartsMutedAndMakesMutedEffects) {
  // Set before the controller is first asked for, since the test looks at the state it starts in.
  Progress::settings().IsMusic = false;
  EXPECT_TRUE(sound().BackgroundMusic().mute());
  sound().PlaySound("Car_Click", 0.45f, false);
  // Stops the test here if nothing was recorded, as back() needs an event.
  ASSERT_FALSE(game.audio().events().empty());
  // With music off an effect is still started, only muted.
  EXPECT_TRUE(game.audio().events().back().mute);
  EXPECT_TRUE(game.audio().AudibleClips().empty());
}

TEST_F(SoundControllerTest, TheMusicGoesOnWhenAskedAgainAndPlaysAgainWhenStopped) {
  sound().PlayMusic(kMusic, 0.65f);
  EXPECT_TRUE(Audible(kMusic));
  EXPECT_TRUE(sound().BackgroundMusic().loop());
  // Another volume on purpose: if the call took effect, the volume would show it as well as the
  // count.
  sound().PlayMusic(kMusic, 0.2f);
  EXPECT_EQ(Plays(kMusic), 1u) << "a second call while it plays changes nothing";
  EXPECT_FLOAT_EQ(sound().BackgroundMusic().volume(), 0.65f);

  sound().StopMusic();
  sound().PlayMusic(kMusic, 0.2f);
  EXPECT_EQ(Plays(kMusic), 2u);
  EXPECT_FLOAT_EQ(sound().BackgroundMusic().volume(), 0.65f) << "the old volume";

  sound().PlayMusic("", 0.5f);
  EXPECT_FALSE(sound().BackgroundMusic().is_playing());
  EXPECT_FALSE(sound().BackgroundMusic().clip());
}

// In time: the first effect runs from 0 to 0.08 s, the second from 0.04 to 0.12 s. The checks fall
// at 0.10 s, when only the second is left, and at 0.16 s, when both are gone.
TEST_F(SoundControllerTest, EffectsRemoveThemselvesWhenTheirClipEndsOldestFirst) {
  sound().PlaySound("Car_Click", 0.45f, false);
  game.RunSeconds(0.04f);
  sound().PlaySound("Car_Click", 0.45f, false);
  // A copy of the reference, not of the player: it outlasts the list entry and turns false once
  // the object is destroyed.
  const auto first = sound().sounds.front();
  EXPECT_EQ(EffectNames(), (std::vector<std::string>{"Car_Click", "Car_Click"}));
  // The clip lasts 0.08 s.
  game.RunSeconds(0.06f);
  EXPECT_EQ(EffectNames().size(), 1u);
  EXPECT_FALSE(first) << "the older player's object is gone";
  game.RunSeconds(0.06f);
  EXPECT_TRUE(sound().sounds.empty());
}

// A missing clip has no length: its player waits until it falls silent (at once here) or a time
// limit, then goes like any other.
TEST_F(SoundControllerTest, AnEffectWithoutAClipIsRemovedToo) {
  sound().PlaySound("No_Such_Clip", 0.45f, false);
  sound().PlaySound("No_Such_Clip", 0.45f, false);
  EXPECT_EQ(EffectNames().size(), 2u);
  // 200 frames of 0.02 s are 4 s.
  game.RunFrames(200);
  EXPECT_TRUE(sound().sounds.empty());
  // The object has to go too, not just its entry in the list.
  EXPECT_EQ(game.engine().Find("No_Such_Clip"), nullptr);
}

TEST_F(SoundControllerTest, StopSoundRemovesOnlyTheOlderOfTwo) {
  sound().PlaySound("Click_1", 0.85f, false);
  sound().PlaySound("Click_1", 0.85f, false);
  // Kept to tell the two apart, as they share one name.
  const auto younger = sound().sounds.back();
  sound().StopSound("Click_1");
  // A name that no player has is ignored.
  sound().StopSound("Nothing");
  ASSERT_EQ(sound().sounds.size(), 1u);
  EXPECT_EQ(sound().sounds.front(), younger);
  // Time for the younger one to end by itself. The empty error log then shows that stopping the
  // older one early left nothing behind that fails later.
  game.RunSeconds(0.2f);
  EXPECT_TRUE(sound().sounds.empty());
  EXPECT_EQ(game.log().error_count(), 0u);
}

TEST_F(SoundControllerTest, OffThenOnBringsTheMusicBackButNotTheEffectsMutedMeanwhile) {
  // As the music switches do it: the setting first, then the controller.
  sound().PlayMusic(kMusic, 0.65f);
  sound().PlaySound("Car_Click", 0.45f, false);
  Progress::settings().IsMusic = false;
  sound().OffSound();
  EXPECT_TRUE(game.audio().AudibleClips().empty()) << "the effect playing is muted too";
  sound().PlaySound("Click_1", 0.85f, true);  // looping, so it is still there to hear later
  Progress::settings().IsMusic = true;
  sound().OnSound();
  EXPECT_TRUE(Audible(kMusic));
  // OnSound lifts the mute from the music, not from an effect that was made while the setting was
  // off.
  EXPECT_FALSE(Audible("Click_1")) << "muted while it was made";
  // An effect made after the switch is heard again.
  sound().PlaySound("Car_Click", 0.45f, false);
  EXPECT_TRUE(Audible("Car_Click"));
}

TEST_F(SoundControllerTest, TheControllerOutlivesSceneLoads) {
  game.RegisterScene("A", [](Engine&) {});
  game.Boot("A");
  sound().PlayMusic(kMusic, 0.65f);
  // Loading the scene anew destroys its objects, and the controller must not be among them. A
  // single start in the log shows that the music went on and was not begun again.
  game.engine().scenes().LoadScene("A");
  game.RunFrames(2);
  EXPECT_TRUE(Audible(kMusic));
  EXPECT_EQ(Plays(kMusic), 1u);
}

TEST_F(SoundControllerTest, AButtonClicksOncePerPressAfterBeingHiddenAndShown) {
  Engine& e = game.engine();
  GameObject& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& b = e.CreateObject("Button", canvas);
  b.AddComponent<RectTransform>().SetSizeDelta({200, 200});
  b.AddComponent<Image>();
  b.AddComponent<Button>();
  b.AddComponent<ButtonClickSound>();
  // A frame passes first, so the button has been live before it is hidden.
  game.RunFrames(1);
  // If the click sound hooked itself to the button again at each showing, one press would play it
  // twice.
  b.SetActive(false);
  b.SetActive(true);
  game.PressButton("Button");
  EXPECT_EQ(Plays("Click_1"), 1u);
  const auto& last = game.audio().events().back();
  EXPECT_FLOAT_EQ(last.volume, ButtonClickSound::kVolume);
  EXPECT_FALSE(last.loop);
}

// From 0.9 the volume drops to about 0.4 and climbs back by 0.5 over the clip's 0.08 s, so an even
// climb makes about 0.125 a frame. The tolerance of 0.15 leaves room for one such step.
TEST_F(SoundControllerTest, PlayUpRaisesTheVolumeByAHalfOverTheClip) {
  GameObject& o = game.engine().CreateObject("Fader");
  auto& source = o.AddComponent<AudioSource>();
  source.SetClip(game.resources().LoadAudioClip("Sounds/Car_Click"));
  source.SetVolume(0.9f);
  auto& fade = o.AddComponent<Sound>();
  // PlayUp works on the source named here, so it has to be set first.
  fade.sound = MakeRef(source);
  fade.PlayUp();
  EXPECT_NEAR(source.volume(), 0.4f, 0.15f) << "it starts half a unit lower";
  float last = source.volume();
  // Three frames are 0.06 s, still inside the clip, so the volume must rise in each of them.
  for (int i = 0; i < 3; ++i) {
    game.RunFrames(1);
    EXPECT_GT(source.volume(), last);
    last = source.volume();
  }
  // Well past the clip's end, where the climb has stopped.
  game.RunSeconds(0.2f);
  EXPECT_LT(source.volume(), 0.9f);
  EXPECT_GT(source.volume(), 0.6f) << "it ends just under where it began";
}

}  // namespace
}  // namespace torva
