// The player's car out through the exit: the slide that parks it in the last column completes
// the level, the car drives off the board by itself, and the panel comes in after it.
#include "gameplay/car_drive_out.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/text.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// Block 1 down, then the car out: par 2.
constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

class CarDriveOutTest : public GameSceneTest {
 protected:
  GameObject& Panel() const { return controller().HUD->PanelLevelComplete->game_object(); }
  float CarX() const { return BlockObject(0).transform().position().x; }
  std::size_t Clicks(const char* clip) const {
    std::size_t n = 0;
    for (const auto& played : game->audio().events())
      n += played.clip == std::string("Sounds/") + clip ? 1 : 0;
    return n;
  }
};

TEST_F(CarDriveOutTest, TheSlideIntoTheLastColumnCompletesTheLevelAndTheCarDrivesOut) {
  WriteLevel(14, kTwoMoves, 2);
  Play(Difficulty::EASY, 14);
  Slide(1, 2);
  // The car from column 1 to column 4, its nose on the edge, as a careful player drags it.
  const Vector2 from = Grip(0);
  game->Press(from);
  game->DragTo(Along(0, from, 3), 10);
  game->RunFrames(66);
  game->audio().ClearEvents();
  game->Release();
  ASSERT_EQ(BoardBlock(0).Column, 4);
  EXPECT_TRUE(controller().Level().IsSolved()) << "solved by this slide, not one more";
  game->RunSeconds(BlockMovement::kGlideSeconds + 0.02f);

  ASSERT_TRUE(controller().LevelCompleted());
  EXPECT_EQ(game->log().Count("[Level Completed] -> EASY -> 14 -> False"), 1u);
  EXPECT_EQ(Clicks("Car_Click"), 1u) << "the release's click, as for any slide";
  EXPECT_EQ(controller().PlayerMoves(), 2);
  ASSERT_TRUE(controller().Result());
  EXPECT_EQ(controller().Result()->stars, 3) << "at par";
  EXPECT_FALSE(Panel().active_self()) << "the car drives out first";

  // One glide along the exit row, faster as it goes, off the board and out of sight.
  const CarDriveOut* drive = BlockObject(0).GetComponent<CarDriveOut>();
  ASSERT_NE(drive, nullptr);
  const float y = BlockObject(0).transform().position().y;
  const float start = CarX();
  std::optional<float> halfway;
  float seconds = 0;
  while (drive->IsDriving() && seconds < 1) {
    EXPECT_FALSE(Panel().active_self()) << "at " << seconds << " s";
    const float before = CarX();
    game->RunFrames(1);
    seconds += game->engine().time().delta_time();
    EXPECT_FLOAT_EQ(BlockObject(0).transform().position().y, y) << "along the exit row";
    EXPECT_GE(CarX(), before) << "never back";
    if (!halfway && seconds >= CarDriveOut::kSeconds / 2) halfway = CarX();
  }
  EXPECT_GE(seconds, 0.25f);
  EXPECT_LE(seconds, 0.35f);
  ASSERT_TRUE(halfway);
  EXPECT_GT(CarX() - *halfway, *halfway - start) << "gathering speed";
  EXPECT_GE(CarX(), game->engine().main_camera()->view_rect().Right()) << "out of sight";
  game->RunFrames(2);
  EXPECT_TRUE(Panel().active_self()) << "the panel comes in behind the car";
  EXPECT_EQ(controller().HUD->PanelLevelComplete->TextMoves->text(), "MOVES 2   PAR 2");
  game->RunSeconds(3 * PanelLevelComplete::kStarSeconds + 0.1f);
  EXPECT_EQ(Clicks(PanelLevelComplete::kStarSound), 3u) << "a click a star";
}

TEST_F(CarDriveOutTest, ThePlayerWhoParksAtTheExitAlongTheFewestSlidesEndsAtPar) {
  struct Case {
    Difficulty difficulty;
    int number;  // from 1 within the difficulty
  };
  for (const Case& c : {Case{Difficulty::PRACTICE, 4}, Case{Difficulty::EASY, 1},
                        Case{Difficulty::NORMAL, 6}, Case{Difficulty::HARD, 30}}) {
    SCOPED_TRACE(DifficultyName(c.difficulty) + " " + std::to_string(c.number));
    Play(c.difficulty, GameManager::FirstLevelIndex(c.difficulty) + c.number - 1, false, true);
    ASSERT_FALSE(controller().HintMode());
    const int par = controller().PerfectMoves();
    ASSERT_GT(par, 0);
    const BoardSolution plan = controller().Level().HintPlan();
    ASSERT_TRUE(plan.Moves);
    ASSERT_EQ(static_cast<int>(plan.Moves->size()) - 1, par) << "the stored par is the plan's";
    int counted = 0;
    for (std::size_t k = 1; k < plan.Moves->size(); ++k) {
      const std::optional<BlockSlide> step = controller().Level().SlideTo((*plan.Moves)[k]);
      ASSERT_TRUE(step) << "step " << k << " from " << Notation();
      // The plan's last slide takes the car one cell past the edge; the player stops it there.
      const bool last = k + 1 == plan.Moves->size();
      if (last) ASSERT_EQ(step->Index, 0u);
      const std::int32_t to = last ? Board::Width - 2 : step->To;
      Slide(step->Index, static_cast<float>(to - step->From));
      ++counted;
      ASSERT_EQ(controller().LevelCompleted(), last) << "step " << k << ": " << Notation();
    }
    EXPECT_EQ(counted, par);
    EXPECT_EQ(controller().PlayerMoves(), par);
    ASSERT_TRUE(controller().Result());
    EXPECT_EQ(controller().Result()->stars, 3);
    EXPECT_TRUE(Panel().active_self());
  }
}

}  // namespace
}  // namespace torva::testing
