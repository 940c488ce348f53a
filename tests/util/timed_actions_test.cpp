// Timed actions and fades against the frame clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/headless_game.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "util/static_utilities.h"

namespace torva {
namespace {

// Runs timed actions and image fades on a headless game with a fixed frame length, so that
// progress and finishing frames can be worked out by hand. A routine takes its first step inside
// the call that starts it and one more in each later frame that RunFrames plays. The callbacks
// write into a Calls record, which the tests compare with the expected sums. The frame delta is 0
// until a first frame has run, so tests that want a full first step run one frame before they
// start anything. Each routine belongs to an Owner component and stops when that component is
// destroyed.
struct Owner : Component {};

// The fixed length makes each frame add the same delta whatever the speed of the machine. The
// other options keep their defaults.
HeadlessGame::Options Frames(float seconds) {
  HeadlessGame::Options o;
  o.frame_seconds = seconds;
  return o;
}

// What the callbacks saw, in order: "t=<progress>", "tick", "finish".
struct Calls {
  // Holds the closing 1 as well as the steps, so its size is the number of steps plus one for an
  // action that has finished.
  std::vector<float> progress;
  int ticks = 0;
  int finishes = 0;
  // Stays -1 until the finish callback runs, a value no frame count can have.
  std::int64_t finish_frame = -1;
};

// The callbacks keep references to the record and the game, so both must outlive the routine or at
// least the last frame in which it runs.
RoutineHandle StartRecorded(HeadlessGame& game, Component& owner, float time_needed, Calls& c,
                            bool unscaled = false) {
  auto with = [&c](float p) { c.progress.push_back(p); };
  auto without = [&c] { ++c.ticks; };
  auto finish = [&c, &game] {
    ++c.finishes;
    c.finish_frame = game.engine().time().frame_count();
  };
  return unscaled ? StaticUtilities::TimedActionUnscaled(owner, time_needed, with, without, finish)
                  : StaticUtilities::TimedAction(owner, time_needed, with, without, finish);
}

TEST(TimedAction, ProgressRisesPastOneThenEndsWithExactlyOneAndFinishesOnce) {
  HeadlessGame game(Frames(0.016f));
  game.RunFrames(1);  // a running clock, as in a real scene
  Owner& owner = game.engine().CreateObject("panel").AddComponent<Owner>();
  Calls c;
  StartRecorded(game, owner, 0.5f, c);
  ASSERT_EQ(c.progress.size(), 1u);  // the first step ran inside the start
  // Progress is elapsed time over needed time: the first step gives 0.016 / 0.5 = 0.032.
  EXPECT_FLOAT_EQ(c.progress[0], 0.016f / 0.5f);
  game.RunFrames(40);
  // 32 steps reach 1.024; the closing frame repeats the tick and reports exactly 1.
  ASSERT_EQ(c.progress.size(), 33u);
  // Step 31 reaches only 0.992, so step 32 is the first past 1. The tolerance allows for rounding
  // in a sum of 32 floats.
  EXPECT_NEAR(c.progress[31], 1.024f, 1e-4);
  EXPECT_EQ(c.progress[32], 1.0f);
  // The closing value is left out because it falls, from 1.024 back to 1.
  for (std::size_t i = 1; i < 32; ++i) EXPECT_GT(c.progress[i], c.progress[i - 1]);
  EXPECT_EQ(c.ticks, 33);
  EXPECT_EQ(c.finishes, 1);
  // Step 1 runs in frame 1 and step 32 in frame 32, so the closing call comes in frame 33.
  EXPECT_EQ(c.finish_frame, 1 + 32);
}

TEST(TimedAction, OnlyAFinishCallbackRunsOneFrameAfterTheStepThatReachedTheTime) {
  HeadlessGame game(Frames(0.25f));
  game.RunFrames(1);
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  int finished_at = -1;
  // Null is accepted for the two progress callbacks, so a caller can use the action as a plain
  // delay.
  StaticUtilities::TimedAction(owner, 2, nullptr, nullptr, [&] {
    finished_at = static_cast<int>(game.engine().time().frame_count());
  });
  // Steps in frames 1..8 add 0.25 s each (the starting frame's delta included): 2 s at frame 8.
  game.RunFrames(8);
  // Frame 9 is the last one run here: the time is reached in frame 8 and the finish waits one
  // frame more.
  EXPECT_EQ(finished_at, 9);
}

TEST(TimedAction, ZeroAndNegativeDurations) {
  HeadlessGame game(Frames(0.1f));
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  // Before the first frame the delta is 0: 0 / 0 is not a number, and the routine still ends.
  Calls zero;
  StartRecorded(game, owner, 0, zero);
  ASSERT_EQ(zero.progress.size(), 1u);
  EXPECT_TRUE(std::isnan(zero.progress[0]));
  game.RunFrames(1);
  EXPECT_EQ(zero.progress.back(), 1.0f);
  EXPECT_EQ(zero.finishes, 1);
  Calls zero_running;
  StartRecorded(game, owner, 0, zero_running);
  // A frame has run by now, so the delta is 0.1 and 0.1 / 0 is infinite instead of not a number.
  EXPECT_TRUE(std::isinf(zero_running.progress[0]));

  Calls negative;
  // With a negative time progress goes -0.1, -0.2 and so on, away from 1, so the action does not
  // end by itself.
  StartRecorded(game, owner, -1, negative);
  game.RunFrames(50);
  EXPECT_EQ(negative.finishes, 0);
  // One step inside the start and one in each of the 50 frames.
  EXPECT_EQ(negative.progress.size(), 51u);
  game.engine().Destroy(owner);
  game.RunFrames(5);
  EXPECT_EQ(negative.progress.size(), 51u);  // stopped with its owner, nothing more
  EXPECT_EQ(negative.finishes, 0);
}

TEST(TimedAction, ScaledAndUnscaledClocks) {
  HeadlessGame game(Frames(0.25f));  // binary fractions: progress sums exactly
  // Set before the first frame, so that the delta used by the steps inside the starts is already
  // scaled.
  game.engine().time().SetTimeScale(0.5f);
  game.RunFrames(1);
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  Calls scaled, unscaled, precise;
  StartRecorded(game, owner, 1, scaled);
  StartRecorded(game, owner, 1, unscaled, true);
  StaticUtilities::TimedPreciseAction(owner, 1, [&](float p) { precise.progress.push_back(p); });
  game.RunFrames(30);
  // Unscaled steps of 0.25 reach 1 in frame 4 and scaled steps of 0.125 in frame 8; each finish
  // comes one frame later.
  EXPECT_EQ(unscaled.finish_frame, 1 + 4);
  EXPECT_EQ(scaled.finish_frame, 1 + 8);
  EXPECT_EQ(precise.progress.size(), scaled.progress.size());
  EXPECT_EQ(precise.progress.back(), 1.0f);
}

TEST(TimedActionFrames, FinishesAfterThatManyFrames) {
  HeadlessGame game;
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  // For -1 and 0 the loop below does not run, so the callback must have fired inside the start.
  // For 3 it must stay silent until the third frame.
  for (int frames : {-1, 0, 1, 3}) {
    bool done = false;
    StaticUtilities::TimedActionFrames(owner, frames, [&] { done = true; });
    for (int i = 0; i < frames; ++i) {
      EXPECT_FALSE(done) << frames;
      game.RunFrames(1);
    }
    EXPECT_TRUE(done) << frames;
  }
}

class Fades : public ::testing::Test {
 protected:
  // The image and the owner sit on separate objects, so a test can hide the image while the
  // component running the fade stays active.
  Fades() : game(Frames(0.1f)) {
    GameObject& g = game.engine().CreateObject("shadow");
    g.AddComponent<RectTransform>();
    image = &g.AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0.9f});
    owner = &game.engine().CreateObject("panel").AddComponent<Owner>();
  }
  HeadlessGame game;
  Image* image = nullptr;
  Owner* owner = nullptr;
};

TEST_F(Fades, FadeEndsOnTheEndAlphaWithTheStartingColour) {
  RoutineHandle fade = owner->StartRoutine(StaticUtilities::ImageFadeCoroutine(*image, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);  // first step (zero delta before any frame)
  game.RunFrames(2);
  // Two frames of 0.1 s out of 0.5 s give an alpha of 0.4.
  EXPECT_NEAR(image->alpha(), 0.4f, 1e-5);
  image->SetColor({1, 0, 0, image->alpha()});  // overwritten on the next frame
  game.RunFrames(10);
  // The fade reuses the colour it saw at its start, so the red set halfway is gone. The alpha is
  // exactly 1 because the closing step reports a progress of exactly 1.
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_FALSE(fade.IsRunning());
}

TEST_F(Fades, HidingTheGraphicStopsTheFadeWhoeverStartedIt) {
  RoutineHandle fade =
      owner->StartRoutine(StaticUtilities::ImageFadeCoroutine(*image, 0.5f, 0.5f, 0));
  game.RunFrames(2);
  const float at_hide = image->alpha();
  // Only the image's object is hidden; the owner that started the routine is still active, so the
  // stop has to come from the image.
  image->game_object().SetActive(false);
  game.RunFrames(10);
  EXPECT_EQ(image->alpha(), at_hide);
  EXPECT_FALSE(fade.IsRunning());  // its inner action ended, so the fade ended too
}

TEST_F(Fades, AlphaSettersKeepTheColour) {
  image->SetColor(Color::White());
  // Hiding this way changes the alpha alone and leaves red, green and blue as they were.
  StaticUtilities::SetVisibility(*image, false);
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 0}));
  StaticUtilities::MakeVisible(*image);
  EXPECT_EQ(image->alpha(), 1);
  StaticUtilities::MakeInvisible(*image);
  StaticUtilities::SetAlpha(*image, 0.25f);
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 0.25f}));
}

}  // namespace
}  // namespace torva
