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

// True when next is prev with exactly one car slid along its axis over free cells.
::testing::AssertionResult IsOneSlide(const Board& prev, const Board& next) {
  if (prev.BlockCount() != next.BlockCount()) return ::testing::AssertionFailure() << "size";
  int moved = -1;
  for (std::size_t i = 0; i < prev.BlockCount(); ++i) {
    const Block& a = prev.BlockAt(i);
    const Block& b = next.BlockAt(i);
    if (a == b) continue;
    if (moved >= 0) return ::testing::AssertionFailure() << "two blocks moved";
    moved = static_cast<int>(i);
    if (a.Length != b.Length || a.Orientation != b.Orientation || a.Length == 1 ||
        (a.IsHorizontal() ? a.Row != b.Row : a.Column != b.Column))
      return ::testing::AssertionFailure() << "block " << i << " left its axis";
  }
  if (moved < 0) return ::testing::AssertionFailure() << "nothing moved";
  const Block& a = prev.BlockAt(moved);
  const Block& b = next.BlockAt(moved);
  const int delta = a.IsHorizontal() ? b.Column - a.Column : b.Row - a.Row;
  const Board::Movement room = prev.CalculateMovement(moved);
  const int limit =
      a.IsHorizontal() ? (delta > 0 ? room.Right : room.Left) : (delta > 0 ? room.Down : room.Up);
  if (std::abs(delta) > limit)
    return ::testing::AssertionFailure() << "block " << moved << " jumped " << delta;
  return ::testing::AssertionSuccess();
}

void ExpectReplays(const BoardSolution& s, const Board& start, const std::string& what) {
  ASSERT_TRUE(s.Moves) << what;
  const std::vector<Board>& moves = *s.Moves;
  EXPECT_TRUE(moves.front() == start) << what;
  for (std::size_t i = 1; i < moves.size(); ++i)
    EXPECT_TRUE(IsOneSlide(moves[i - 1], moves[i])) << what << " at board " << i;
  EXPECT_EQ(moves.back().BlockAt(0).Column, 5) << what;
}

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
