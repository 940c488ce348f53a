// A level in play through its public surface: where blocks may go, slides, undo, restart,
// the exit and the hint.
#include "core/level_play.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/board_check.h"
#include "core/puzzle.h"
#include "core/solver.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;
using Reach = LevelPlay::Reach;

// Row 2: the player's car at columns 2-3, one free cell before the vertical car at column 5.
// Row 4: a car at columns 0-1 and a fixed obstacle at column 4. Column 0: a vertical car in rows
// 0-1 that can drop two rows, onto the car in row 4.
constexpr const char* kYard = "H 2 2 2, V 1 5 2, H 4 0 2, H 4 4 1, V 0 0 2";

std::string Notation(const LevelPlay& play) {
  return ToBoardNotation(play.Current());
}

TEST(LevelPlay, ABlockReachesTheFreeCellsOfItsLaneAndTheCarTheExit) {
  struct Case {
    const char* board;
    std::size_t block;
    Reach reach;
    const char* why;
  };
  // A reach is the lowest and highest column, or row for a vertical block, of the block's first
  // cell. In the first row the car is two cells long and column 5 is taken, so its left cell gets
  // no further than 3.
  const Case cases[] = {
      {kYard, 0, {0, 3}, "the car: free to the left wall, a vertical car in front"},
      {kYard, 1, {0, 4}, "a vertical car: up to the top wall, down to the bottom"},
      {kYard, 2, {0, 2}, "from the left wall up to the fixed obstacle"},
      {kYard, 3, {4, 4}, "a fixed obstacle stays"},
      {kYard, 4, {0, 2}, "a vertical car stops on the car below it"},
      {"H 2 0 2", 0, {0, 5}, "an empty lane: the car reaches the exit, one past the edge"},
      {"H 2 0 2, H 0 3 3", 1, {0, 3}, "another car stops at the right wall"},
      {"H 2 3 2, H 2 0 2", 1, {0, 1}, "two cars in one lane stop at each other"},
      {"H 2 4 2, V 0 3 3", 1, {0, 3}, "under the car's lane is as free as any"},
      {"H 2 0 2, V 2 2 2, V 0 2 2", 1, {2, 4}, "the cell above is taken, the way down free"},
  };
  for (const Case& c : cases) {
    const LevelPlay play(B(c.board));
    EXPECT_EQ(play.ReachOf(c.block), c.reach) << c.why;
  }
  const LevelPlay play(B(kYard));
  EXPECT_THROW((void)play.ReachOf(5), std::out_of_range);
  EXPECT_THROW((void)LevelPlay().ReachOf(0), std::invalid_argument) << "no level yet";
}

TEST(LevelPlay, SlidesCountAndUndoAndRestartTakeThemBack) {
  LevelPlay play(B(kYard), 3);
  EXPECT_EQ(play.Par(), 3);
  EXPECT_EQ(play.MoveCount(), 0);
  EXPECT_EQ(play.Undo(), std::nullopt) << "nothing to take back";

  // Apply takes the block and the row or column its first cell should reach, and answers with the
  // index, the old place and the new one.
  EXPECT_EQ(play.Apply(4, 2), (BlockSlide{4, 0, 2}));
  EXPECT_EQ(play.Apply(2, 2), (BlockSlide{2, 0, 2}));
  // A second slide of a block is counted and stored by itself, not merged with its earlier one: 0
  // to 2 and 2 to 1 make two entries.
  EXPECT_EQ(play.Apply(4, 1), (BlockSlide{4, 2, 1})) << "back up a row";
  EXPECT_EQ(Notation(play), "H 2 2 2, V 1 5 2, H 4 2 2, H 4 4 1, V 1 0 2");
  EXPECT_EQ(play.MoveCount(), 3);
  EXPECT_EQ(play.Slides().back(), (BlockSlide{4, 2, 1}));
  // Slide two took the row 4 car off column 0, so this block can now go down to row 4 and cover
  // rows 4 and 5.
  EXPECT_EQ(play.ReachOf(4), (Reach{0, 4})) << "the way down is open now";
  EXPECT_EQ(ToBoardNotation(play.Start()), kYard);

  // Undo reports the slide as it was made, from 2 to 1, while the board goes the other way, back
  // to row 2.
  EXPECT_EQ(play.Undo(), (BlockSlide{4, 2, 1}));
  EXPECT_EQ(Notation(play), "H 2 2 2, V 1 5 2, H 4 2 2, H 4 4 1, V 2 0 2");
  EXPECT_EQ(play.MoveCount(), 2);
  play.Restart();
  EXPECT_EQ(Notation(play), kYard);
  EXPECT_EQ(play.MoveCount(), 0);
  EXPECT_TRUE(play.Slides().empty());
  EXPECT_EQ(play.Par(), 3) << "the level stays the same level";
}

TEST(LevelPlay, TheCarOnTheExitSolvesTheLevelAndNothingMovesAfter) {
  LevelPlay play(B("H 2 1 2, V 1 3 2, H 0 2 2"));
  EXPECT_FALSE(play.IsSolved());
  // The vertical car stands in rows 1 and 2 and blocks the exit row; at row 3 it is clear of it.
  play.Apply(1, 3);
  play.Apply(0, 3);
  EXPECT_FALSE(play.IsSolved()) << "a column short of the edge is not yet out";
  play.Apply(0, 5);
  EXPECT_TRUE(play.IsSolved());
  // The car at column 5 covers one cell past the edge, which ExitRule::Allowed lets through.
  EXPECT_EQ(FindPlacementFault(play.Current(), ExitRule::Allowed), std::nullopt);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t at =
        i == 1 ? play.Current().BlockAt(i).Row : play.Current().BlockAt(i).Column;
    EXPECT_EQ(play.ReachOf(i), (Reach{at, at})) << "block " << i;
  }
  // Nothing on the board blocks this slide to the left wall, so the refusal comes from the level
  // being solved.
  EXPECT_THROW(play.Apply(2, 0), std::invalid_argument);
  EXPECT_EQ(play.Hint(), std::nullopt);
  EXPECT_FALSE(play.HintPlan().Moves);
  EXPECT_EQ(play.Undo(), (BlockSlide{0, 3, 5}));
  EXPECT_FALSE(play.IsSolved());
}

TEST(LevelPlay, TheSlideThatLeavesTheCarInTheLastColumnTakesItOut) {
  struct Case {
    const char* board;
    std::vector<BlockSlide> slides;
    bool solved;
    const char* why;
  };
  // Being solved depends on the last slide as well as the board: with the car at column 4 in both,
  // the first row is solved by the car's own slide, while the third has made no slide and is not.
  const Case cases[] = {
      {"H 2 1 2, V 3 3 2", {{0, 1, 4}}, true, "slid up to the edge"},
      {"H 2 1 2, V 3 3 2", {{0, 1, 3}}, false, "a column short"},
      {"H 2 4 2, V 3 3 2", {}, false, "a start in the last column still has its slide out"},
      {"H 2 4 2, V 3 3 2", {{1, 3, 4}}, false, "another block's slide leaves it parked"},
      {"H 2 4 2, V 3 3 2", {{0, 4, 5}}, true, "its slide out"},
      {"H 2 4 2, V 3 3 2", {{0, 4, 2}, {0, 2, 4}}, true, "back into the last column"},
  };
  for (const Case& c : cases) {
    LevelPlay play(B(c.board));
    for (const BlockSlide& s : c.slides) ASSERT_EQ(play.Apply(s.Index, s.To), s) << c.why;
    EXPECT_EQ(play.IsSolved(), c.solved) << c.why;
    if (!c.solved) continue;
    EXPECT_EQ(play.ReachOf(0),
              (Reach{play.Current().BlockAt(0).Column, play.Current().BlockAt(0).Column}))
        << c.why << ": the car stays for its drive out";
    // Row 1 would be free for the vertical car, since the player's car has left column 3.
    EXPECT_THROW(play.Apply(1, 1), std::invalid_argument) << c.why;
    EXPECT_FALSE(play.HintPlan().Moves) << c.why;
    play.Undo();
    EXPECT_FALSE(play.IsSolved()) << c.why << ": the slide taken back";
  }
}

// The fewest slides to the car's way out by these rules, found without the solvers: a
// breadth-first search over the slides LevelPlay allows, which knows the last column too.
int FewestSlidesByTheRules(const Board& start) {
  // A board alone does not tell whether the level is solved, so the key also holds whether the car
  // made the last slide.
  struct Seen {
    Board board;
    bool carLast = false;
    bool operator==(const Seen& o) const { return carLast == o.carLast && board == o.board; }
  };
  struct SeenHash {
    std::size_t operator()(const Seen& s) const {
      return std::hash<Board>{}(s.board) * 2 + s.carLast;
    }
  };
  // Each layer keeps whole plays and not just boards, because IsSolved needs the slide that led
  // there.
  std::vector<LevelPlay> layer{LevelPlay(start)};
  std::unordered_set<Seen, SeenHash> seen{{start, false}};
  // The depth is the number of slides behind the plays made in this round. All shorter ways are
  // used up before it grows, so the first solved play gives the fewest.
  for (int depth = 1; !layer.empty(); ++depth) {
    std::vector<LevelPlay> next;
    for (const LevelPlay& play : layer)
      for (std::size_t i = 0; i < play.Current().BlockCount(); ++i) {
        const Reach reach = play.ReachOf(i);
        for (std::int32_t to = reach.Lowest; to <= reach.Highest; ++to) {
          LevelPlay after = play;
          const Block& b = play.Current().BlockAt(i);
          // Apply throws for a slide to the block's own place, so it is skipped; a fixed obstacle,
          // whose reach is only that place, drops out here too.
          if (to == (b.IsHorizontal() ? b.Column : b.Row)) continue;
          after.Apply(i, to);
          if (after.IsSolved()) return depth;
          if (seen.insert({after.Current(), i == 0}).second) next.push_back(std::move(after));
        }
      }
    layer = std::move(next);
  }
  return -1;
}

TEST(LevelPlay, ParkingTheCarAtTheExitCostsNoSlideOverThePlan) {
  int played = 0;
  for (auto set : {&Puzzle::EasyPuzzles, &Puzzle::MediumPuzzles}) {
    for (const Board& start : set()) {
      const std::string what = ToBoardNotation(start);
      LevelPlay play(start);
      const BoardSolution plan = play.HintPlan();
      ASSERT_TRUE(plan.Moves) << what;
      // Moves begins with the starting board, so a list of five boards stands for four slides.
      const int par = static_cast<int>(plan.Moves->size()) - 1;
      EXPECT_EQ(FewestSlidesByTheRules(start), par) << what << ": the rules take no fewer";
      // The plan's last slide takes the car onto the exit; a player stops it at the edge.
      for (std::size_t k = 1; k + 1 < plan.Moves->size(); ++k) {
        const std::optional<BlockSlide> step = play.SlideTo((*plan.Moves)[k]);
        ASSERT_TRUE(step) << what;
        play.Apply(step->Index, step->To);
        ASSERT_FALSE(play.IsSolved()) << what << ": out before the plan's end";
      }
      // Column 4 puts the two-cell car in the last two columns. This takes the place of the plan's
      // slide to 5, so the count still comes to par.
      play.Apply(0, Board::Width - 2);
      EXPECT_TRUE(play.IsSolved()) << what;
      EXPECT_EQ(play.MoveCount(), par) << what;
      ++played;
    }
  }
  EXPECT_GT(played, 0);
}

TEST(LevelPlay, AnIllegalSlideRaisesAndChangesNothing) {
  struct Case {
    std::size_t block;
    std::int32_t to;
    const char* why;
  };
  const Case cases[] = {
      {0, 4, "into the vertical car"},      {0, 5, "through a car onto the exit"},
      {2, 3, "through the fixed obstacle"}, {3, 3, "a fixed obstacle"},
      {4, 3, "through the car below"},      {1, 5, "past the bottom wall"},
      {2, -1, "past the left wall"},        {0, 1, "to where it stands"},
  };
  for (const Case& c : cases) {
    LevelPlay play(B(kYard));
    // One legal slide first, so that a refused one which cleared the history or counted itself
    // would show in the count of 1. It also puts the car at column 1, where the last case needs
    // it.
    play.Apply(0, 1);
    EXPECT_THROW(play.Apply(c.block, c.to), std::invalid_argument) << c.why;
    EXPECT_EQ(Notation(play), "H 2 1 2, V 1 5 2, H 4 0 2, H 4 4 1, V 0 0 2") << c.why;
    EXPECT_EQ(play.MoveCount(), 1) << c.why;
  }
  LevelPlay play(B(kYard));
  EXPECT_THROW(play.Apply(5, 0), std::out_of_range);
  EXPECT_EQ(Notation(play), kYard);
}

// Whether the board checks let block `index` pass every cell from where it stands to `to`:
// the rules' reach, worked out from the checks alone.
bool EveryCellOnTheWayPasses(const Board& board, std::size_t index, std::int32_t to) {
  const Block& b = board.BlockAt(index);
  const std::int32_t at = b.IsHorizontal() ? b.Column : b.Row;
  // Blocks of length 1 are fixed, and staying in place is no slide.
  if (b.Length < 2 || to == at) return false;
  // The position moves on before it is checked, so from 0 to 2 the places tried are 1 and 2, and a
  // block in between is found even when the target is free.
  for (std::int32_t p = at; p != to;) {
    p += to > at ? 1 : -1;
    Board step = board;
    step.AddNewValue(index, p);
    if (FindPlacementFault(step, ExitRule::Allowed)) return false;
  }
  return true;
}

TEST(LevelPlay, RandomSlidesApplyExactlyWhenTheBoardChecksAllowThem) {
  int applied = 0;
  int refused = 0;
  unsigned seed = 0;
  for (auto set : {&Puzzle::EasyPuzzles, &Puzzle::MediumPuzzles, &Puzzle::HardPuzzles}) {
    for (const Board& start : set()) {
      std::mt19937 rng(++seed);
      LevelPlay play(start);
      for (int k = 0; k < 400; ++k) {
        const Board before = play.Current();
        const auto i = std::uniform_int_distribution<std::size_t>(0, before.BlockCount() - 1)(rng);
        // The range runs past both walls, where positions on the grid end at 5, so some targets
        // are illegal on every board.
        const std::int32_t to = std::uniform_int_distribution<std::int32_t>(-2, 8)(rng);
        const std::string what =
            ToBoardNotation(before) + ": block " + std::to_string(i) + " to " + std::to_string(to);
        if (!play.IsSolved() && EveryCellOnTheWayPasses(before, i, to)) {
          ASSERT_NO_THROW(play.Apply(i, to)) << what;
          ++applied;
        } else {
          ASSERT_THROW(play.Apply(i, to), std::invalid_argument) << what;
          ASSERT_TRUE(play.Current() == before) << what;
          ++refused;
        }
        ASSERT_EQ(FindPlacementFault(play.Current(), ExitRule::Allowed), std::nullopt) << what;
        // The level check refuses a car on the exit, so it applies only while the level is
        // unsolved.
        if (!play.IsSolved()) ASSERT_EQ(FindLevelFault(play.Current()), std::nullopt) << what;
        // A solved level would refuse every later slide, so it is reopened at once. The undo at
        // every seventh turn mixes steps back into the run, even when there is nothing to take
        // back.
        if (play.IsSolved() || k % 7 == 0) play.Undo();
      }
      while (play.Undo()) {
      }
      EXPECT_TRUE(play.Current() == start) << "every slide taken back";
    }
  }
  EXPECT_GT(applied, 300) << "enough of both kinds to tell";
  EXPECT_GT(refused, 300);
}

TEST(LevelPlay, ABoardNoLevelCanStartFromIsRefused) {
  const char* const cases[] = {
      "",                  // no player's car
      "V 2 0 2",           // the car upright
      "H 3 0 2",           // off the exit row
      "H 2 0 3",           // a car of three
      "H 2 5 2",           // already out
      "H 2 0 2, V 1 1 2",  // two blocks on one cell
      "H 2 0 2, H 0 5 2",  // off the grid
  };
  for (const char* board : cases)
    EXPECT_THROW(LevelPlay(*board ? B(board) : Board(std::vector<Block>{})), std::invalid_argument)
        << board;
  // The board is a good one, so the refusal can only be for the par.
  EXPECT_THROW(LevelPlay(B(kYard), 0), std::invalid_argument) << "a par of no slides";
}

TEST(LevelPlay, ACopyPlaysOnWithoutTheOther) {
  LevelPlay play(B(kYard));
  play.Apply(2, 1);
  LevelPlay copy = play;
  copy.Apply(4, 2);
  // The copy holds two slides, one of them made before copying, so two undos bring it to the
  // start: the history was copied with the board.
  copy.Undo();
  copy.Undo();
  EXPECT_EQ(Notation(play), "H 2 2 2, V 1 5 2, H 4 1 2, H 4 4 1, V 0 0 2");
  EXPECT_EQ(play.MoveCount(), 1);
  play.Restart();
  EXPECT_EQ(Notation(copy), kYard);
  EXPECT_EQ(copy.MoveCount(), 0);
}

TEST(LevelPlay, SlideToNamesOnlyOneLegalSlide) {
  // After the vertical car's step up from "H 2 2 2, V 3 0 2, H 0 0 1".
  const LevelPlay play(B("H 2 2 2, V 2 0 2, H 0 0 1"));
  struct Case {
    const char* next;
    std::optional<BlockSlide> slide;
    const char* why;
  };
  // A slide is named only when one block alone has changed, along its own lane and to a place it
  // can reach; the other pairs of boards give none.
  const Case cases[] = {
      {"H 2 5 2, V 2 0 2, H 0 0 1", BlockSlide{0, 2, 5}, "the car out"},
      {"H 2 2 2, V 4 0 2, H 0 0 1", BlockSlide{1, 2, 4}, "the vertical car down"},
      {"H 2 5 2, V 1 0 2, H 0 0 1", std::nullopt, "two blocks at once"},
      {"H 2 2 2, V 2 0 2, H 0 0 1", std::nullopt, "the board as it stands"},
      {"H 2 2 2, V 0 0 2, H 0 0 1", std::nullopt, "through another block"},
      {"H 2 2 2, V 2 1 2, H 0 0 1", std::nullopt, "off the car's lane"},
      {"H 2 2 2, H 2 0 2, H 0 0 1", std::nullopt, "turned"},
      {"H 2 2 2, V 2 0 2, H 0 1 1", std::nullopt, "a fixed obstacle"},
      {"H 2 2 2, V 2 0 2", std::nullopt, "a block fewer"},
  };
  for (const Case& c : cases) EXPECT_EQ(play.SlideTo(B(c.next)), c.slide) << c.why;
  EXPECT_EQ(play.SlideTo(Board()), std::nullopt) << "a board without blocks";
}

// Follows the hint from `play` to the exit; fails at a hint that is no legal slide.
void FollowHints(LevelPlay play, int max_slides, const std::string& what) {
  // The play came by value, so the hints are followed on a copy and the caller's position stays.
  for (int slides = 0; !play.IsSolved(); ++slides) {
    // Hints that led in a circle would never end the loop, so the bound turns that into a failure.
    ASSERT_LT(slides, max_slides) << what << ": the hint goes round at " << Notation(play);
    const std::optional<BlockSlide> hint = play.Hint();
    ASSERT_TRUE(hint) << what << ": no hint from " << Notation(play);
    ASSERT_NO_THROW(play.Apply(hint->Index, hint->To)) << what << " at " << Notation(play);
    ASSERT_EQ(FindPlacementFault(play.Current(), ExitRule::Allowed), std::nullopt) << what;
  }
}

TEST(LevelPlay, TheHintFromEveryBoardOfASolutionLeadsOnToTheExit) {
  int played = 0;
  for (auto set : {&Puzzle::EasyPuzzles, &Puzzle::MediumPuzzles, &Puzzle::HardPuzzles}) {
    for (const Board& start : set()) {
      const std::string what = ToBoardNotation(start);
      LevelPlay play(start);
      const BoardSolution plan = play.HintPlan();
      test::ExpectReplays(plan, start, what);
      ASSERT_TRUE(plan.Moves);
      // Moves[0] is the start, so the first slide leads to Moves[1], and Hint has to name that
      // same slide.
      ASSERT_EQ(play.SlideTo((*plan.Moves)[1]), play.Hint()) << what;
      // Along the plan, each board's own hint reaches the exit in no more slides than remain.
      for (std::size_t k = 1; k < plan.Moves->size(); ++k) {
        // The play stands on board k - 1 here: with six boards and k = 1, five slides remain.
        const auto remaining = static_cast<int>(plan.Moves->size() - k);
        FollowHints(play, remaining + 1, what + " from board " + std::to_string(k - 1));
        const std::optional<BlockSlide> step = play.SlideTo((*plan.Moves)[k]);
        ASSERT_TRUE(step) << what << ": board " << k << " is no slide away";
        play.Apply(step->Index, step->To);
      }
      EXPECT_TRUE(play.IsSolved()) << what;
      EXPECT_EQ(play.MoveCount(), static_cast<int>(plan.Moves->size()) - 1) << what;
      ++played;
    }
  }
  // The exact count fails when a puzzle is added or removed, so it has to change with the sets.
  EXPECT_EQ(played, 20);
}

TEST(LevelPlay, TheHintPlanTakesTheFewestSlidesWhereTheStepSolverTakesMore) {
  // The third tutorial level: six one-cell steps either way, but the step solver's first
  // moves the car up to the vertical car, a slide the plan of two does without.
  std::vector<Board> boards{B("H 2 0 2, V 1 3 2")};
  for (auto set : {&Puzzle::EasyPuzzles, &Puzzle::MediumPuzzles, &Puzzle::HardPuzzles})
    for (const Board& start : set()) boards.push_back(start.Clone());
  int longerByStep = 0;
  for (const Board& start : boards) {
    const std::string what = ToBoardNotation(start);
    const BoardSolution plan = LevelPlay(start).HintPlan();
    ASSERT_TRUE(plan.Moves) << what;
    test::ExpectReplays(plan, start, what);
    // An independent fewest-slides search: the breadth-first one over packed states.
    EXPECT_EQ(plan.MoveCount, Puzzle::FindSolutionBFSNew(start.Clone()).MoveCount) << what;
    Solver steps;
    const BoardSolution stepped = steps.Solve(start);
    ASSERT_TRUE(stepped.Moves) << what;
    longerByStep += stepped.Moves->size() > plan.Moves->size() ? 1 : 0;
  }
  // Two slides are enough: the vertical car can go up one row to clear row 2, then the player's
  // car slides from 0 to 5.
  EXPECT_EQ(LevelPlay(boards.front()).HintPlan().MoveCount, 2);
  EXPECT_GT(longerByStep, 0) << "boards where fewest steps and fewest slides part ways";
}

TEST(LevelPlay, NoWayOutGivesNoHint) {
  test::LogCapture log;
  // The single block at row 2, column 5 is fixed in the exit row, so the car can never get past
  // it.
  const LevelPlay play(B("H 2 0 2, H 2 5 1, V 0 3 2"));
  EXPECT_FALSE(play.HintPlan().Moves);
  EXPECT_EQ(play.Hint(), std::nullopt);
  // HintPlan and Hint each log the line once.
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "No solution."), 2);
}

}  // namespace
}  // namespace torva
