// A player's runs through shipped levels, by the pointer only: dragging along a solution,
// undo and restart, following the hint to the exit, the panel and the music switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/board_notation.h"
#include "core/level_play.h"
#include "core/solver.h"
#include "engine/text.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "levels/level_file.h"
#include "levels/level_loader.h"
#include "persistence/progress.h"
#include "sound/sound_controller.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

struct Step {
  std::size_t block;
  Block to;
};

// The moves of a solution of the board: which block goes to which cell, one slide each.
std::vector<Step> SolutionOf(const Board& board) {
  Solver solver;
  const BoardSolution s = solver.Solve(board.Clone());
  if (!s.Moves) throw std::runtime_error("the level has no solution");
  std::vector<Step> steps;
  for (std::size_t k = 1; k < s.Moves->size(); ++k)
    for (std::size_t i = 0; i < board.BlockCount(); ++i)
      if (!((*s.Moves)[k].BlockAt(i) == (*s.Moves)[k - 1].BlockAt(i)))
        steps.push_back({i, (*s.Moves)[k].BlockAt(i)});
  return steps;
}

class PlayLevelTest : public GameSceneTest {
 protected:
  float CellsTo(const Step& s) const {
    const Block& now = BoardBlock(s.block);
    return static_cast<float>(now.IsHorizontal() ? s.to.Column - now.Column : s.to.Row - now.Row);
  }
  PanelLevelComplete& panel() const { return *controller().HUD->PanelLevelComplete; }
  bool AnyAudible(const std::string& clip) const {
    const auto clips = game->audio().AudibleClips();
    return std::find(clips.begin(), clips.end(), "Sounds/" + clip) != clips.end();
  }
  // Each step dragged as a player would, checking that the board takes exactly that step.
  void PlaySteps(const std::vector<Step>& steps, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      const Step& s = steps[k];
      const float cells = CellsTo(s);
      if (k == steps.size() - 1) {
        Throw(s.block, 2);  // the last move flicks the car out through the exit
      } else if (k == 0) {
        // The first one is let go short of the cell, between two cells.
        Slide(s.block, cells - (cells > 0 ? 0.35f : -0.35f));
      } else {
        Slide(s.block, cells);
      }
      ASSERT_EQ(BoardBlock(s.block), s.to) << "step " << k;
      ASSERT_EQ(controller().PlayerMoves(), static_cast<int>(k + 1)) << "step " << k;
    }
  }
};

TEST_F(PlayLevelTest, AShippedLevelPlaysAlongItsSolutionToThePanelAndTheNextLevel) {
  Play(Difficulty::PRACTICE, 7, false, /*shipped=*/true);
  const std::vector<Step> steps = SolutionOf(controller().GameBoard());
  ASSERT_GE(steps.size(), 3u);
  PlaySteps(steps, 0, steps.size());

  ASSERT_TRUE(controller().LevelCompleted());
  EXPECT_TRUE(panel().game_object().active_in_hierarchy());
  EXPECT_TRUE(panel().ObjConfetti->active_in_hierarchy());
  EXPECT_EQ(game->display_list().Count(DisplayItem::Kind::Image) > 30, true)
      << "the panel and its confetti are drawn";
  EXPECT_TRUE(Progress::game().GetLevel(Difficulty::PRACTICE, 7));
  EXPECT_EQ(controller().HUD->TextMoves->text(),
            std::to_string(steps.size()) + " / " + std::to_string(controller().PerfectMoves()));
  game->PressButton("ButtonNext");
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_EQ(GameManager::CurrentLevel, 8);
}

TEST_F(PlayLevelTest, UndoTakesBackAMoveAndRestartStartsOver) {
  // EASY 1: enough slides that three moves leave the level unsolved.
  Play(Difficulty::EASY, 10, false, /*shipped=*/true);
  ASSERT_GE(SolutionOf(controller().GameBoard()).size(), 4u);
  const std::string start = Notation();
  const std::vector<Step> steps = SolutionOf(controller().GameBoard());
  PlaySteps(steps, 0, 2);
  const std::string afterTwo = Notation();
  Slide(steps[2].block, CellsTo(steps[2]));
  game->PressButton("ButtonUndo");
  EXPECT_EQ(Notation(), afterTwo);
  EXPECT_EQ(controller().PlayerMoves(), 2);
  EXPECT_EQ(BoardBlock(steps[1].block), steps[1].to);
  game->PressButton("ButtonUndo");
  game->PressButton("ButtonUndo");
  game->PressButton("ButtonUndo");  // nothing left to take back
  EXPECT_EQ(Notation(), start);
  EXPECT_EQ(controller().PlayerMoves(), 0);

  PlaySteps(steps, 0, 2);
  game->PressButton("ButtonRestart");
  game->RunFrames(1);
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_EQ(Notation(), start);
  EXPECT_TRUE(controller().blockpositionList().empty());
  EXPECT_EQ(GameManager::CurrentLevel, 10);
}

TEST_F(PlayLevelTest, TheHintLeadsMoveByMoveToTheExit) {
  Play(Difficulty::PRACTICE, 6, false, /*shipped=*/true);
  game->PressButton("ButtonHint");
  ASSERT_TRUE(controller().HintMode());
  const std::size_t planned = controller().sln().Moves->size() - 1;
  ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(60));
  ASSERT_TRUE(controller().LevelCompleted());
  EXPECT_EQ(static_cast<std::size_t>(controller().PlayerMoves()), planned);
  EXPECT_TRUE(panel().ObjConfetti->active_in_hierarchy());
  game->PressButton("ButtonPanelHome");
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(PlayLevelTest, ThePracticeThreeTutorialFollowedByItsHintEndsOnPar) {
  Play(Difficulty::PRACTICE, 2, false, /*shipped=*/true);
  ASSERT_TRUE(controller().HintMode()) << "the tutorial opens with the hint";
  ASSERT_EQ(controller().PerfectMoves(), 2);
  ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(10));
  EXPECT_EQ(controller().HUD->TextMoves->text(), "2 / 2");
}

// A player who only ever follows the hint, on a long level of each difficulty, by the pointer.
TEST_F(PlayLevelTest, FollowingOnlyTheHintFinishesLevelsOfEveryDifficultyAtPar) {
  struct Case {
    Difficulty difficulty;
    int number;  // from 1, as the player counts
  };
  const Case cases[] = {
      {Difficulty::PRACTICE, 10}, {Difficulty::EASY, 280},  {Difficulty::NORMAL, 280},
      {Difficulty::HARD, 280},    {Difficulty::SUPER, 280}, {Difficulty::MONSTER, 280},
      {Difficulty::ALIEN, 290},
  };
  for (const Case& c : cases) {
    const int level = GameManager::FirstLevelIndex(c.difficulty) + c.number - 1;
    SCOPED_TRACE(DifficultyName(c.difficulty) + " " + std::to_string(c.number));
    Play(c.difficulty, level, false, /*shipped=*/true);
    const int par = controller().PerfectMoves();
    ASSERT_GT(par, 0);
    int steps = 0;
    ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(par + 1, &steps));
    EXPECT_EQ(steps, par);
    EXPECT_EQ(controller().PlayerMoves(), par);
    EXPECT_EQ(controller().HUD->TextMoves->text(),
              std::to_string(par) + " / " + std::to_string(par));
    EXPECT_EQ(game->log().Count("Solution has " + std::to_string(par) + " moves"), 1u)
        << "one hint, asked once";
  }
}

// The same player on a wider sample of the catalogue, through the level's rules: the plan asked
// at the start is par long, and a hint asked afresh at every board never leads past par.
TEST(HintAlone, FinishesASampleOfTheCatalogueOfEveryDifficultyAtPar) {
  HeadlessGame game(HeadlessGame::Options{.resources_root = TORVA_RESOURCES_DIR});
  GameManager::ResetSelection();
  std::vector<int> levels;
  for (int level = 0; level < GameManager::kTotalLevels; level += 9) levels.push_back(level);
  levels.push_back(GameManager::kTotalLevels - 1);  // ALIEN 290, the longest the old hint took
  std::set<Difficulty> difficulties;
  for (const int level : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::optional<std::string> text =
        game.resources().LoadText(LevelLoader::CataloguePath(level));
    const std::optional<Board> board = LevelLoader::LoadLevel(level);
    ASSERT_TRUE(text && board);
    const std::int32_t par = ParseLevel(*text).data.PerfectMoves;
    ASSERT_GT(par, 0);
    difficulties.insert(GameManager::DifficultyOfLevel(level));

    LevelPlay along(*board, par);
    const BoardSolution plan = along.HintPlan();
    ASSERT_TRUE(plan.Moves);
    ASSERT_EQ(plan.Moves->size(), static_cast<std::size_t>(par) + 1);
    for (std::size_t k = 1; k < plan.Moves->size(); ++k) {
      const std::optional<BlockSlide> slide = along.SlideTo((*plan.Moves)[k]);
      ASSERT_TRUE(slide) << "board " << k << " of the plan is no slide on";
      along.Apply(slide->Index, slide->To);
    }
    EXPECT_TRUE(along.IsSolved());

    LevelPlay asked(*board, par);
    while (!asked.IsSolved() && asked.MoveCount() < par) {
      const std::optional<BlockSlide> hint = asked.Hint();
      ASSERT_TRUE(hint) << "no hint after " << asked.MoveCount() << " slides";
      asked.Apply(hint->Index, hint->To);
    }
    EXPECT_TRUE(asked.IsSolved()) << "out within par";
    EXPECT_EQ(asked.MoveCount(), par);
  }
  EXPECT_EQ(difficulties.size(), static_cast<std::size_t>(kDifficultyCount));
}

// A board a player can reach in a shipped level: random legal slides from its start, the
// player's car kept off the exit. Now and then the way out is then opened along a solution,
// and the car pushed on to column 4, a board that is solved as it stands.
Board RandomReachableBoard(const Board& start, std::mt19937& rng) {
  Board board = start.Clone();
  const int slides = std::uniform_int_distribution<int>(0, 40)(rng);
  for (int k = 0; k < slides; ++k) {
    const auto i = std::uniform_int_distribution<std::size_t>(0, board.BlockCount() - 1)(rng);
    const Block& b = board.BlockAt(i);
    if (b.Length < 2) continue;
    const Board::Movement m = board.CalculateMovement(i);
    const std::int32_t at = b.IsHorizontal() ? b.Column : b.Row;
    const std::int32_t low = at - (b.IsHorizontal() ? m.Left : m.Up);
    std::int32_t high = at + (b.IsHorizontal() ? m.Right : m.Down);
    if (i == 0) high = std::min(high, 4);
    board.AddNewValue(i, std::uniform_int_distribution<std::int32_t>(low, high)(rng));
  }
  if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
    Solver solver;
    const BoardSolution s = solver.Solve(board);
    if (!s.Moves) throw std::runtime_error("a reachable board has no solution");
    // The last board before the car's slide out has its lane open.
    board = (*s.Moves)[s.Moves->size() - 2].Clone();
    board.AddNewValue(0, 4);
  }
  return board;
}

TEST_F(PlayLevelTest, TheHintLeadsToTheExitFromRandomReachableBoards) {
  // A fresh seed each run; a seed that ever fails joins the list as a fixed row.
  const std::vector<unsigned> seeds{std::random_device{}(), 1u};
  for (const unsigned seed : seeds) {
    std::cout << "[ seed     ] " << seed << "\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 40; ++trial) {
      const int level = std::uniform_int_distribution<int>(0, GameManager::kTotalLevels - 1)(rng);
      const Difficulty difficulty = GameManager::DifficultyOfLevel(level);
      Play(difficulty, level, false, /*shipped=*/true);
      const Board board = RandomReachableBoard(controller().GameBoard(), rng);
      const std::string notation = ToBoardNotation(board);
      SCOPED_TRACE("level " + std::to_string(level) + " from " + notation);
      WriteLevel(level, notation);
      Play(difficulty, level);
      ASSERT_EQ(Notation(), notation);
      int steps = 0;
      ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(200, &steps));
      EXPECT_TRUE(controller().LevelCompleted());
      EXPECT_TRUE(panel().game_object().active_in_hierarchy());
      EXPECT_EQ(controller().blockpositionList().back().index, 0) << "the car leaves last";
      EXPECT_GE(steps, 1);
    }
  }
}

TEST_F(PlayLevelTest, TheFirstPracticeLevelOpensWithTheHintShowing) {
  Play(Difficulty::PRACTICE, 0, false, /*shipped=*/true);
  ASSERT_TRUE(controller().HintMode());
  const DisplayItem* ghost = game->display_list().FindByObject(controller().hintObj()->name());
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->order, -1);
  EXPECT_TRUE(game->display_list().camera_view().Overlaps(ghost->rect)) << "on screen";
  game->PressButton("ButtonHome");
  EXPECT_EQ(scene(), "Menu");
}

// Behind the level-complete panel the board is finished: no ghost, no arrow, no tutorial hand.
TEST_F(PlayLevelTest, AFinishedTutorialLevelShowsNoHintOrHandBehindThePanel) {
  Play(Difficulty::PRACTICE, 0, false, /*shipped=*/true);
  ASSERT_TRUE(controller().ObjAnimation->active_self());
  FollowHintToTheExit(10);
  ASSERT_TRUE(controller().LevelCompleted());
  game->RunFrames(2);
  const Rect view = game->display_list().camera_view();
  for (const char* object : {"HintArrow", controller().hintObj()->name().c_str()}) {
    const DisplayItem* item = game->display_list().FindByObject(object);
    EXPECT_TRUE(item == nullptr || !view.Overlaps(item->rect)) << object << " still on screen";
  }
  EXPECT_EQ(game->display_list().FindByObject("TutorialHand"), nullptr);
}

TEST_F(PlayLevelTest, MusicAndEffectsFollowTheSetting) {
  Play(Difficulty::PRACTICE, 4, false, /*shipped=*/true);
  // The player turned the music off earlier; the menu started its music all the same.
  Progress::settings().IsMusic = false;
  SoundController::Instance()->OffSound();
  SoundController::Instance()->PlayMusic("Orvalen - Borealis", Progress::settings().VolumeMusic);
  const std::vector<Step> steps = SolutionOf(controller().GameBoard());
  game->audio().ClearEvents();
  PlaySteps(steps, 0, steps.size());
  ASSERT_TRUE(controller().LevelCompleted());
  EXPECT_TRUE(std::all_of(game->audio().events().begin(), game->audio().events().end(),
                          [](const auto& e) { return e.mute; }))
      << "every click was silent";
  EXPECT_TRUE(game->audio().AudibleClips().empty());
  EXPECT_TRUE(panel().OffMusic->active_self());

  game->PressButton("ButtonMusic");
  EXPECT_TRUE(Progress::settings().IsMusic);
  EXPECT_TRUE(AnyAudible("Orvalen - Borealis"));
  game->PressButton("ButtonNext");
  game->RunFrames(1);  // the new scene builds its board
  EXPECT_EQ(GameManager::CurrentLevel, 5);
  const std::vector<Step> next = SolutionOf(controller().GameBoard());
  Slide(next[0].block, CellsTo(next[0]));
  EXPECT_EQ(game->audio().events().back().clip, "Sounds/Car_Click");
  EXPECT_FALSE(game->audio().events().back().mute);
  EXPECT_TRUE(AnyAudible("Orvalen - Borealis")) << "the music outlives the scene load";
}

}  // namespace
}  // namespace torva::testing
