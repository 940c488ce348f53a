// Tweens reach their end values on time, ease between, and die with their targets.
#include <gtest/gtest.h>

#include "engine/headless/headless_game.h"
#include "tests/engine/scene_fixtures.h"

namespace torva {
namespace {

using namespace torva::testing;

class Tweens : public ::testing::Test {
 protected:
  // Every frame lasts 0.1 s, so a test can count a tween's progress in frames: 0.8 s is eight of
  // them. The lambda is there because the options must be ready when the game is built in the
  // initializer list.
  Tweens()
      : game([] {
          HeadlessGame::Options o;
          o.frame_seconds = 0.1f;
          return o;
        }()) {
    GameObject& canvas = AddCanvas(game.engine());
    GameObject& panel = AddWidget(game.engine(), canvas, "panel", {0, 0}, {100, 100});
    rect = panel.GetComponent<RectTransform>();
    image = &panel.AddComponent<Image>();
  }
  HeadlessGame game;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
};

TEST_F(Tweens, AnchoredPositionArrivesExactlyWhenTheDurationHasPassed) {
  int completed = 0;
  std::int64_t completed_frame = 0;
  game.engine().tweens().AnchorPosX(*rect, 1300, 0.8f).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
    completed_frame = game.engine().time().frame_count();
  });
  game.RunFrames(4);
  // Four of eight frames on a linear ease: half of 1300.
  EXPECT_FLOAT_EQ(rect->anchored_position().x, 650);
  EXPECT_EQ(rect->anchored_position().y, 0);
  game.RunFrames(3);
  EXPECT_LT(rect->anchored_position().x, 1300);
  EXPECT_EQ(completed, 0);
  game.RunFrames(1);
  // Compared exactly, not nearly: the last step has to land on the end value itself, whatever
  // rounding the summed frame times carry.
  EXPECT_EQ(rect->anchored_position().x, 1300);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(completed_frame, 8);
  // Two frames beyond the end show that the callback isn't repeated and the finished tween leaves
  // the active list.
  game.RunFrames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(game.engine().tweens().active_count(), 0u);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndAlphaTweensToo) {
  auto fade = game.engine().tweens().Alpha(*image, 0, 1.0f);
  game.engine().tweens().AnchorPos(*rect, {100, 200}, 1.0f);
  game.RunFrames(5);
  EXPECT_FLOAT_EQ(image->alpha(), 1 - 0.75f);  // OutQuad(0.5) = 0.75
  // The same curve on the position: 0.75 of the way from 0 to 200 is 150.
  EXPECT_FLOAT_EQ(rect->anchored_position().y, 150);
  EXPECT_TRUE(fade.IsActive());
  game.RunFrames(5);
  EXPECT_EQ(image->alpha(), 0);
  EXPECT_EQ(rect->anchored_position(), (Vector2{100, 200}));
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(Tweens, ZeroDurationEndsInTheNextFrameAndKillCanComplete) {
  bool done = false;
  game.engine().tweens().AnchorPosY(*rect, -70, 0).OnComplete([&] { done = true; });
  // Creating the tween moves nothing, even with no duration; the frame that follows applies the
  // end value.
  EXPECT_EQ(rect->anchored_position().y, 0);
  game.RunFrames(1);
  EXPECT_EQ(rect->anchored_position().y, -70);
  EXPECT_TRUE(done);

  bool killed_done = false;
  Tween t =
      game.engine().tweens().AnchorPosX(*rect, 50, 10).OnComplete([&] { killed_done = true; });
  game.RunFrames(1);
  // Only 0.1 s of the 10 s has run. Passing true makes the kill jump to the end value and run the
  // callback.
  t.Kill(true);
  EXPECT_EQ(rect->anchored_position().x, 50);
  EXPECT_TRUE(killed_done);
}

TEST_F(Tweens, ATweenOfADestroyedTargetStopsWithoutItsCallback) {
  bool done = false;
  game.engine().tweens().Alpha(*image, 0, 0.5f).OnComplete([&] { done = true; });
  game.RunFrames(1);
  game.engine().Destroy(image->game_object());
  // Ten frames go well past the 0.5 s the tween would have needed, so a callback that was merely
  // late would show up.
  game.RunFrames(10);
  EXPECT_FALSE(done);
  EXPECT_EQ(game.engine().tweens().active_count(), 0u);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (Ease e :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
        Ease::InOutCubic, Ease::OutBack, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
    // Progress 2 must give the same end value as progress 1. Only the ends are checked, so a curve
    // may leave the 0 to 1 range on its way.
    EXPECT_NEAR(Evaluate(e, 2), 1, 1e-6) << "progress is clamped";
  }
}

}  // namespace
}  // namespace torva
