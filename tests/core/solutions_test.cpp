// Every solution replays by the move rules, and the solvers agree on the built-in sets and
// on random boards.
#include <gtest/gtest.h>

#include <random>

#include "core/board_check.h"
#include "core/puzzle.h"
#include "core/slide_space.h"
#include "core/solver.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;
using test::ExpectReplays;

// Both solvers on one board: same solvability, the fewest never above the hint, both replay,
// the board search agrees with the packed one, and the bound never overestimates.
void CrossCheck(const Board& board, const std::string& what, bool withBoardSearch) {
  Solver solver;
  const BoardSolution hint = solver.Solve(board);
  const BoardSolution fewest = Puzzle::FindSolutionBFSNew(board);
  ASSERT_EQ(hint.Moves.has_value(), fewest.Moves.has_value()) << what;
  if (!fewest.Moves) return;
  ExpectReplays(hint, board, what + " (hint)");
  ExpectReplays(fewest, board, what + " (fewest)");
  EXPECT_EQ(fewest.MoveCount + 1, static_cast<int>(fewest.Moves->size()));
  EXPECT_LE(fewest.MoveCount, static_cast<int>(hint.Moves->size()) - 1) << what;
  for (int i = 0; i <= fewest.MoveCount; ++i)
    EXPECT_LE(Puzzle::GetPriority((*fewest.Moves)[i]), fewest.MoveCount - i) << what;
  if (withBoardSearch) {
    EXPECT_EQ(Puzzle::FindSolutionRecursiveBoard(board).MoveCount, fewest.MoveCount) << what;
  }
}

TEST(Solutions, BuiltInSetsAgreeAndReplay) {
  int index = 0;
  for (auto set : {&Puzzle::EasyPuzzles, &Puzzle::MediumPuzzles, &Puzzle::HardPuzzles})
    for (const Board& board : set())
      CrossCheck(board, "built-in #" + std::to_string(index++), true);
  CrossCheck(Puzzle::BOARD, "sample board", true);
}

Board RandomBoard(std::mt19937& rng) {
  std::vector<Block> blocks{{BlockOrientation::Horizontal, 2, static_cast<int>(rng() % 4), 2}};
  const int attempts = 4 + static_cast<int>(rng() % 30);
  for (int i = 0; i < attempts; ++i) {
    const int length = rng() % 6 == 0 ? 1 : 2 + static_cast<int>(rng() % 2);
    const auto orientation = rng() % 2 ? BlockOrientation::Horizontal : BlockOrientation::Vertical;
    const int along = static_cast<int>(rng() % (7 - length));
    const int across = static_cast<int>(rng() % 6);
    Block b = orientation == BlockOrientation::Horizontal
                  ? Block(orientation, across, along, length)
                  : Block(orientation, along, across, length);
    blocks.push_back(b);
    if (FindLevelFault(Board(blocks))) blocks.pop_back();
  }
  return Board(std::move(blocks));
}

TEST(Solutions, RandomBoardsAgreeAndReplay) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int i = 0; i < 2000; ++i) {
    const Board board = RandomBoard(rng);
    CrossCheck(board, ToBoardNotation(board), i % 3 == 0);
  }
}

TEST(SlideSpace, EncodeDecodeRoundTripAndSolvedStates) {
  const Board board = B("H 2 1 2, V 0 0 3, H 5 5 1, H 4 2 3");
  const SlideSpace space(board);
  EXPECT_TRUE(space.Decode(space.Start()) == board);
  EXPECT_EQ(space.Encode(space.Decode(space.Start())), space.Start());
  EXPECT_FALSE(space.IsSolved(space.Start()));
  // Player on the exit; the column car in rows 0 ... 3 and the row car in columns 0 ... 3 of
  // row 4, less the two placements where both cover cell (4, 0): 4 x 4 - 2.
  const auto solved = space.SolvedStates();
  EXPECT_EQ(solved.size(), 14u);
  for (auto s : solved) {
    EXPECT_TRUE(space.IsSolved(s));
    EXPECT_FALSE(FindPlacementFault(space.Decode(s), ExitRule::Allowed));
  }
}

}  // namespace
}  // namespace torva
