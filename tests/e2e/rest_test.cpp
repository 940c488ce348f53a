// The whole game through the front ends' frame driver: a screen at rest paints nothing and
// leaves the engine nothing due within a frame, while whatever moves (the menu's slide, a glide,
// the confetti) is painted in every frame it moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gameplay/block_movement.h"
#include "gameplay/tutorial_hand.h"
#include "tests/e2e/whole_game_fixture.h"

namespace torva::testing {
namespace {

class RestTest : public WholeGameTest {
 protected:
  // Runs the frames one at a time; how many of them a screen would paint.
  int PaintedIn(int frames) {
    int painted = 0;
    for (int i = 0; i < frames; ++i) {
      const std::uint64_t before = game->frames().painted_frames();
      game->RunFrames(1);
      painted += game->frames().painted_frames() > before ? 1 : 0;
    }
    return painted;
  }
  // Two seconds of the screen left alone: nothing painted, and the desktop may sleep.
  void ExpectAtRest(const std::string& what) {
    game->RunSeconds(2);  // whatever was moving comes to its end
    EXPECT_EQ(PaintedIn(120), 0) << what << " paints nothing at rest";
    EXPECT_GT(game->engine().IdleSeconds(), game->frame_seconds())
        << what << ": nothing the engine schedules is due in the next frame";
  }
};

TEST_F(RestTest, TheMenuAtRestPaintsNothingAndItsSlidePaintsEveryFrame) {
  Start();
  ExpectAtRest("the menu");
  game->PressButton("ButtonLevels");
  // The panels slide for 0.8 s: every frame of it shows them somewhere new.
  EXPECT_EQ(PaintedIn(45), 45);
  ExpectAtRest("the difficulties");
}

TEST_F(RestTest, ALevelAtRestPaintsNothingAndAGlideAndTheConfettiPaintEveryFrame) {
  Start();
  PressAndLoad("ButtonStart", "GameLevel");
  // The first practice level's tutorial hand glides to and fro for as long as the level shows:
  // only its glides paint, and its rests paint nothing.
  game->RunSeconds(2);
  EXPECT_NEAR(PaintedIn(static_cast<int>(TutorialHand::kPeriod * 60)),
              2 * TutorialHand::kGlide * 60, 3)
      << "a level paints nothing at rest but the tutorial hand's glides";
  // The car flicked along its row glides on after the release, painted in each frame.
  const Vector2 from = Grip(0);
  game->Flick(from, Along(0, from, 1), 3);
  const int glide = static_cast<int>(BlockMovement::kGlideSeconds / game->frame_seconds()) - 1;
  EXPECT_EQ(PaintedIn(glide), glide);
  game->RunSeconds(1);
  if (!controller().LevelCompleted()) ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  EXPECT_EQ(PaintedIn(30), 30) << "the completion panel's confetti falls in every frame";
}

}  // namespace
}  // namespace torva::testing
