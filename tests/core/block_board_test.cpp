// Blocks and boards: collision, identity, copies and text forms.
#include <gtest/gtest.h>

#include "core/puzzle.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;
constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

struct IntersectCase {
  Block a;
  Block b;
  bool expected;
};

TEST(Block, IntersectsIsSymmetricAndFollowsCells) {
  const IntersectCase cases[] = {
      {{H, 2, 0, 2}, {H, 2, 2, 2}, false},  // end to end
      {{H, 2, 0, 2}, {H, 2, 1, 2}, true},   // shifted by one
      {{H, 2, 0, 3}, {H, 3, 0, 3}, false},  // other row
      {{H, 1, 0, 3}, {H, 1, 1, 1}, true},   // contained
      {{V, 1, 2, 3}, {H, 3, 0, 3}, true},   // crossing at the vertical's end
      {{V, 1, 2, 3}, {H, 4, 0, 3}, false},  // one row below it
      {{V, 0, 4, 2}, {V, 1, 4, 3}, true},
      {{V, 0, 4, 2}, {V, 2, 4, 3}, false},
      {{V, 0, 4, 2}, {V, 0, 5, 2}, false},
      {{H, 2, 5, 2}, {V, 0, 6, 3}, true},  // no bounds: past the right edge too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Intersects(c.b), c.expected) << c.a.ToString() << " " << c.b.ToString();
    EXPECT_EQ(c.b.Intersects(c.a), c.expected) << c.b.ToString() << " " << c.a.ToString();
  }
}

TEST(Block, TextShowsRowAndColumnOnly) {
  EXPECT_EQ(Block(H, 2, 0, 2).ToString(), "[2:0]");
  EXPECT_EQ(Block(V, 4, 5, 3, true).ToString(), "[4:5]");
  EXPECT_EQ(Board(std::vector<Block>{{H, 2, 0, 2}}).ToString(), "---[2:0]---");
  EXPECT_EQ(B("H 2 0 2, V 0 2 3, H 4 5 1").ToString(), "---[2:0] [0:2] [4:5]---");
}

TEST(Board, CloneIsEqualIndependentAndNumbered) {
  const Board board = B("H 2 0 2, V 0 2 3");
  const std::int32_t before = Puzzle::ID_ST;
  Board first = board.Clone();
  Board second = Puzzle::BOARD.Clone();
  EXPECT_EQ(first.ID, before + 1);
  EXPECT_EQ(second.ID, before + 2);
  EXPECT_EQ(Puzzle::BOARD.ID, 0);
  EXPECT_EQ(board.ID, 0);

  EXPECT_TRUE(first == board);
  EXPECT_EQ(first.GetHashCode(), board.GetHashCode());
  first.AddNewValue(1, 3);
  EXPECT_TRUE(first != board);
  EXPECT_EQ(board.BlockAt(1).Row, 0);
}

// Copies once shared one block array that AddNewValue changed through a const board: moving a
// block of a copy of the sample board moved it in Puzzle::BOARD as well.
TEST(Board, ACopyIsAValueChangedWithoutTheBoardItCameFrom) {
  const std::string sample = ToBoardNotation(Puzzle::BOARD);
  Board copy = Puzzle::BOARD;
  const Board second = copy;
  EXPECT_EQ(copy.AddNewValue(0, 3), Block(H, 2, 3, 2));
  EXPECT_EQ(copy.BlockAt(0), Block(H, 2, 3, 2));
  EXPECT_EQ(ToBoardNotation(Puzzle::BOARD), sample) << "the sample board stays as it was";
  EXPECT_EQ(ToBoardNotation(second), sample) << "nor does a copy of the copy change";

  struct Case {
    const char* board;
    std::size_t block;
    std::int32_t to;
    const char* changed;
  };
  const Case cases[] = {
      {"H 2 0 2, V 0 4 2", 1, 3, "H 2 0 2, V 3 4 2"},
      {"H 2 0 2, V 0 4 2", 0, 5, "H 2 5 2, V 0 4 2"},
      {"H 2 1 2", 0, 0, "H 2 0 2"},
  };
  for (const Case& c : cases) {
    Board original = B(c.board);
    const Board before = original;
    Board clone = original.Clone();
    original.AddNewValue(c.block, c.to);
    EXPECT_EQ(ToBoardNotation(original), c.changed);
    EXPECT_EQ(ToBoardNotation(before), c.board) << "a copy taken before the change keeps it";
    EXPECT_EQ(ToBoardNotation(clone), c.board);
    clone.AddNewValue(c.block, c.to);  // a board alone on its array changes just the same
    EXPECT_EQ(ToBoardNotation(clone), c.changed);
    EXPECT_EQ(ToBoardNotation(before), c.board);
  }
}

TEST(Board, EqualityIsByBlocksInOrderHashIgnoresOrder) {
  const Board a = B("H 2 0 2, V 0 2 3, H 5 0 3");
  const Board reordered = B("H 2 0 2, H 5 0 3, V 0 2 3");
  EXPECT_FALSE(a == reordered);
  EXPECT_EQ(a.GetHashCode(), reordered.GetHashCode());
  EXPECT_FALSE(a == B("H 2 0 2, V 0 2 3"));
  EXPECT_FALSE(a.Equals(nullptr));
  EXPECT_TRUE(a.Equals(&a));
  // The hash is the exclusive-or of every field: (2^0^2^0) ^ (0^2^3^1) ^ (5^0^3^0).
  EXPECT_EQ(a.GetHashCode(), (2 ^ 0 ^ 2 ^ 0) ^ (0 ^ 2 ^ 3 ^ 1) ^ (5 ^ 0 ^ 3 ^ 0));
}

TEST(Board, MissingBlocksOrIndicesAreClearErrors) {
  const Board empty;
  EXPECT_THROW(empty.Clone(), std::invalid_argument);
  EXPECT_THROW((void)empty.ToString(), std::invalid_argument);
  Board board = B("H 2 0 2");
  EXPECT_THROW((void)board.BlockAt(1), std::out_of_range);
  EXPECT_THROW(board.AddNewValue(7, 1), std::out_of_range);
  EXPECT_THROW(board.ReplaceBlock(1, Block(H, 0, 0, 2)), std::out_of_range);
  EXPECT_EQ(ToBoardNotation(board), "H 2 0 2");
  EXPECT_THROW((void)board.CalculateMovement(1), std::out_of_range);
}

TEST(Board, PrintBoardLogsIdsAndNumberedGrid) {
  test::LogCapture log;
  B("H 2 4 2, V 0 0 3").PrintBoard();
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "0 -> [2:4] [0:0]");
  EXPECT_EQ(log.lines[1],
            "2\t0\t0\t0\t0\t0\t\n"
            "2\t0\t0\t0\t0\t0\t\n"
            "2\t0\t0\t0\t1\t1\t\n"
            "0\t0\t0\t0\t0\t0\t\n"
            "0\t0\t0\t0\t0\t0\t\n"
            "0\t0\t0\t0\t0\t0\t\n");

  // On the exit the car's second cell is in the unprinted column.
  log.lines.clear();
  B("H 2 5 2").PrintBoard();
  const std::string zeros = "0\t0\t0\t0\t0\t0\t\n";
  EXPECT_EQ(log.lines[1], zeros + zeros + "0\t0\t0\t0\t0\t1\t\n" + zeros + zeros + zeros);
  EXPECT_THROW(B("H 2 6 2").PrintBoard(), std::invalid_argument);
}

}  // namespace
}  // namespace torva
