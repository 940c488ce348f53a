// Move rules: free distances, setting positions and the three generators.
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/extensions.h"
#include "core/puzzle.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;

std::vector<std::string> Notations(Sequence<Board> moves) {
  std::vector<std::string> result;
  for (const Board& b : moves) result.push_back(ToBoardNotation(b));
  return result;
}

TEST(Extensions, ArrayOperationsCopyAndCheck) {
  const std::vector<int> arr{1, 2, 3};
  EXPECT_EQ(Extensions::ExceptElement(arr, 1), (std::vector<int>{1, 3}));
  EXPECT_EQ(Extensions::ReplaceElement(arr, 2, 9), (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(arr, (std::vector<int>{1, 2, 3}));
  EXPECT_THROW(Extensions::ExceptElement(arr, 3), std::out_of_range);
  EXPECT_THROW(Extensions::ReplaceElement(arr, 5, 0), std::out_of_range);

  std::vector<int> range;
  for (int v : Extensions::ReverseRange(3, 4)) range.push_back(v);
  EXPECT_EQ(range, (std::vector<int>{3, 2, 1, 0}));
  for (int v : Extensions::ReverseRange(-1, 0)) ADD_FAILURE() << v;
}

struct MovementCase {
  const char* board;
  std::size_t index;
  Board::Movement expected;
};

TEST(Moves, CalculateMovementCountsFreeCells) {
  const MovementCase cases[] = {
      {"H 2 0 2, H 4 2 2", 1, {2, 2, 0, 0}},
      {"H 2 2 2", 0, {2, 3, 0, 0}},  // the player's car may go onto the exit
      {"H 2 4 2", 0, {4, 1, 0, 0}},  // touching the edge: one step onto the exit
      {"H 2 0 2, V 0 3 2, V 3 3 3", 1, {0, 0, 0, 1}},
      {"H 2 0 2, V 0 3 2, V 3 3 3", 2, {0, 0, 1, 0}},
      {"H 2 0 2, H 0 1 2, H 0 0 1, H 0 3 1", 1, {0, 0, 0, 0}},  // boxed in
      {"H 2 0 2, V 4 0 1", 1, {0, 0, 1, 1}},                    // obstacles still report
  };
  for (const auto& c : cases)
    EXPECT_EQ(B(c.board).CalculateMovement(c.index), c.expected) << c.board << " #" << c.index;
}

TEST(Moves, GetLegalMovesFarthestFirstInBlockOrder) {
  EXPECT_EQ(Notations(B("H 2 0 2, H 4 2 2").GetLegalMoves()),
            (std::vector<std::string>{"H 2 5 2, H 4 2 2", "H 2 4 2, H 4 2 2", "H 2 3 2, H 4 2 2",
                                      "H 2 2 2, H 4 2 2",
                                      "H 2 1 2, H 4 2 2",                         // block 0 right
                                      "H 2 0 2, H 4 4 2", "H 2 0 2, H 4 3 2",     // block 1 right
                                      "H 2 0 2, H 4 0 2", "H 2 0 2, H 4 1 2"}));  // block 1 left
  // Touching the edge the player's car gets no right move here, unlike CalculateMovement.
  EXPECT_EQ(Notations(B("H 2 4 2, V 0 0 3").GetLegalMoves()),
            (std::vector<std::string>{"H 2 1 2, V 0 0 3", "H 2 2 2, V 0 0 3", "H 2 3 2, V 0 0 3",
                                      "H 2 4 2, V 3 0 3", "H 2 4 2, V 2 0 3", "H 2 4 2, V 1 0 3"}));
  // Vertical blocks list up before down; length-1 blocks never move.
  EXPECT_EQ(Notations(B("H 2 0 2, V 0 5 2, H 5 5 1").GetLegalMoves()),
            (std::vector<std::string>{"H 2 5 2, V 0 5 2, H 5 5 1", "H 2 4 2, V 0 5 2, H 5 5 1",
                                      "H 2 3 2, V 0 5 2, H 5 5 1", "H 2 2 2, V 0 5 2, H 5 5 1",
                                      "H 2 1 2, V 0 5 2, H 5 5 1", "H 2 0 2, V 3 5 2, H 5 5 1",
                                      "H 2 0 2, V 2 5 2, H 5 5 1", "H 2 0 2, V 1 5 2, H 5 5 1"}));
}

TEST(Moves, GeneratorsLeaveTheBoardAloneAndReadyLinksBack) {
  const Board board = B("H 2 0 2, V 0 2 3, H 5 0 3");
  const std::string before = ToBoardNotation(board);
  auto start = std::make_shared<BoardMove>();
  start->Board = board;
  int count = 0;
  for (const auto& move : board.GetLegalMovesReady(start)) {
    EXPECT_EQ(move->PreviousMove, start);
    EXPECT_NE(move->Board.Blocks, board.Blocks);
    ++count;
  }
  int plain = 0;
  for (const Board& b : board.GetLegalMoves()) plain += b.ID == 0;
  EXPECT_EQ(count, plain);
  EXPECT_EQ(ToBoardNotation(board), before);
}

TEST(Moves, AddNewValueMovesAlongTheAxisOfThisBoardOnly) {
  Board board = B("H 2 0 2, V 0 4 2");
  const Board copy = board;
  const Block moved = board.AddNewValue(1, 3);
  EXPECT_EQ(moved, Block(BlockOrientation::Vertical, 3, 4, 2));
  EXPECT_EQ(board.BlockAt(1), moved);
  board.AddNewValue(0, 5);
  EXPECT_EQ(board.BlockAt(0), Block(BlockOrientation::Horizontal, 2, 5, 2));
  EXPECT_EQ(ToBoardNotation(copy), "H 2 0 2, V 0 4 2");
}

TEST(Moves, NewSystemNearestFirstSkipsKnownButSpendsIds) {
  const Board board = B("H 2 2 2, V 0 0 2, H 5 5 1");
  std::unordered_set<Board> known{B("H 2 3 2, V 0 0 2, H 5 5 1")};
  const std::int32_t before = Puzzle::ID_ST;
  const std::vector<Board> moves = board.GetLegalMovesNewSystem(known);
  std::vector<std::string> text;
  for (const Board& b : moves) text.push_back(ToBoardNotation(b));
  EXPECT_EQ(text, (std::vector<std::string>{
                      "H 2 4 2, V 0 0 2, H 5 5 1", "H 2 5 2, V 0 0 2, H 5 5 1",  // right
                      "H 2 1 2, V 0 0 2, H 5 5 1", "H 2 0 2, V 0 0 2, H 5 5 1",  // left
                      "H 2 2 2, V 1 0 2, H 5 5 1", "H 2 2 2, V 2 0 2, H 5 5 1",
                      "H 2 2 2, V 3 0 2, H 5 5 1", "H 2 2 2, V 4 0 2, H 5 5 1",  // down
                      "H 2 2 2, V 0 0 2, H 5 4 1", "H 2 2 2, V 0 0 2, H 5 3 1",
                      "H 2 2 2, V 0 0 2, H 5 2 1", "H 2 2 2, V 0 0 2, H 5 1 1",
                      "H 2 2 2, V 0 0 2, H 5 0 1"}));  // obstacles move here
  EXPECT_EQ(moves.front().ID, before + 2);             // the known board took before + 1
  EXPECT_EQ(Puzzle::ID_ST.load(), before + 14);
  EXPECT_EQ(Board::map[2][2], 1);
  EXPECT_EQ(Board::map[1][0], 2);

  EXPECT_THROW(B("H 2 5 2").GetLegalMovesNewSystem({}), std::invalid_argument);  // on the exit
}

struct OffGridCase {
  const char* board;
  // PrintBoard paints a 7 x 7 grid for the car on the exit: a block one cell past the edge,
  // or one of no cells, still prints.
  bool printable;
};

// Blocks off the grid come only from outside (a level file, a tool's input): every move rule
// refuses them as a bad board, std::invalid_argument, and never overflows on extreme numbers.
TEST(Moves, BlocksOffTheGridAreBadBoards) {
  const OffGridCase cases[] = {
      {"H 2 0 2, H 2147483647 0 2", false},
      {"H 2 0 2, V 0 -2147483648 2", false},
      {"H 2 0 2, H 0 2147483647 -2147483648", true},
      {"H 2 0 2, V 4 4 2147483647", false},
      {"H 2 0 2, H 4 5 2", true},  // reaches past the right edge
      {"H 2 0 2, V 5 0 2", true},  // past the bottom edge
      {"H 2 0 2, H 6 0 2", true},  // below the grid
      {"H 2 0 2, V 0 -1 2", false},
  };
  for (const auto& c : cases) {
    const Board board = B(c.board);
    EXPECT_THROW((void)board.CalculateMovement(1), std::invalid_argument) << c.board;
    EXPECT_THROW(
        {
          for (const Board& b : board.GetLegalMoves()) (void)b;
        },
        std::invalid_argument)
        << c.board;
    EXPECT_THROW(board.GetLegalMovesNewSystem({}), std::invalid_argument) << c.board;
    if (c.printable) {
      test::LogCapture log;
      board.PrintBoard();
      EXPECT_EQ(log.lines.size(), 2u) << c.board;
    } else {
      EXPECT_THROW(board.PrintBoard(), std::invalid_argument) << c.board;
    }
  }
  // A block index outside the board stays an index error.
  EXPECT_THROW((void)B("H 2 0 2").CalculateMovement(1), std::out_of_range);
}

}  // namespace
}  // namespace torva
