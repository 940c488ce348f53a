// The board notation, the grid form, and the checks of boards from outside.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "core/board_check.h"
#include "core/puzzle.h"
#include "core/solver.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;

TEST(Notation, RoundTripsAndReadsLooseSpacing) {
  const std::string text = "H 2 0 2, V 0 2 3, H 5 5 1";
  EXPECT_EQ(ToBoardNotation(B(text)), text);
  EXPECT_EQ(ToBoardNotation(B("  H 2 0 2 ,V  0 2 3,H 5 5 1 ")), text);
  EXPECT_EQ(ToBoardNotation(ParseBoard(text)), text);
}

TEST(Notation, GridFormReadsCarsInOrderOfAppearance) {
  const Board board = ParseBoardGrid(
      "..B..."
      "..B..."
      "AAB..."
      "....CC"
      "x....."
      "......");
  EXPECT_EQ(ToBoardNotation(board), "H 2 0 2, V 0 2 3, H 3 4 2, H 4 0 1");
  EXPECT_EQ(ToBoardGrid(board), "..B.....B...AAB.......CCx...........");
  EXPECT_TRUE(ParseBoard("ooBoooooBoooAABooooooCCCoooooooooooo") == B("H 2 0 2, V 0 2 3, H 3 3 3"));
}

struct BadText {
  const char* text;
  const char* reason;  // a word the message must contain
};

TEST(Notation, BadTextIsRefusedWithItsReason) {
  const BadText cases[] = {
      {"H 2 0 2, X 0 2 3", "neither H nor V"},
      {"H 2 0 2, V 0 2", "expected orientation"},
      {"H 2 0 2,", "expected orientation"},
      {"H 2 a 2", "not a number"},
      {"H 2 0 99999999999", "not a number"},
      {"AA....", "36 cells"},
      {"..B.....B...AAB.......CC?...........", "bad letter"},
      {"..B.....B...CCB.......DD............", "no player's car"},
      {"..B.....B...AA.B......CC............", "straight"},
      {"..B.....B...AAB.......C.............", "covers 1 cells"},
      {"BBBB........AA......................", "covers 4 cells"},
      {".....BB.....AA......................", "straight"},  // wraps round a row end
  };
  for (const auto& c : cases) {
    try {
      ParseBoard(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.text << " -> " << e.what();
    }
  }
}

struct FaultCase {
  const char* board;
  const char* reason;  // part of the message; empty: a legal level
};

TEST(BoardCheck, FindLevelFaultNamesTheFirstFault) {
  const FaultCase cases[] = {
      {"H 2 0 2, V 0 2 3, H 5 5 1", ""},
      {"H 2 0 2, V 0 6 2", "block 1 lies off the grid"},
      {"H 2 0 2, V 5 0 2", "block 1 lies off the grid"},
      {"H 2 0 2, H -1 0 2", "block 1 lies off the grid"},
      {"H 2 5 2", "block 0 lies off the grid"},  // on the exit: nothing left to solve
      {"H 2 0 2, V 1 1 2", "blocks 0 and 1 overlap"},
      {"H 2 0 2, H 4 0 4", "block 1 has length 4"},
      {"H 2 0 2, H 4 0 0", "block 1 has length 0"},
      {"H 2 0 2, V 2147483647 0 2", "block 1 lies off the grid"},  // no overflow on the way
      {"H 2 0 2, H 0 2147483647 3", "block 1 lies off the grid"},
      {"H 2 0 2, H -2147483648 0 2", "block 1 lies off the grid"},
      {"V 2 0 2", "not horizontal in row 2"},
      {"H 3 0 2", "not horizontal in row 2"},
      {"H 2 0 3", "must have length 2"},
  };
  for (const auto& c : cases) {
    const auto fault = FindLevelFault(B(c.board));
    if (*c.reason == '\0') {
      EXPECT_FALSE(fault) << c.board << ": " << fault.value_or("");
    } else {
      EXPECT_NE(fault.value_or("(none)").find(c.reason), std::string::npos)
          << c.board << " -> " << fault.value_or("(none)");
    }
  }
  EXPECT_EQ(FindLevelFault(Board(std::vector<Block>{})).value_or(""), "no player's car");
  EXPECT_FALSE(FindPlacementFault(B("H 2 5 2, V 0 0 2"), ExitRule::Allowed));
}

// Hostile text never crashes: it parses to a board whose notation reads back as the same board,
// or it is refused with a reason. Boards that pass the level check are solved by the hint solver
// and the fewest-slides search, which agree on whether there is a way out.
TEST(BoardCheck, RandomTextIsParsedCheckedOrRefused) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string alphabet = "HV0123456789-, .xoABCDEFG?";
  // A level whose numbers are changed at random: mostly readable boards, many of them levels.
  const std::string level = "H 2 0 2, V 0 2 3, H 3 3 2, V 1 5 2, H 5 0 3, H 0 3 1";
  Solver solver;
  int parsed = 0, refused = 0, solved = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    if (i % 3 == 2) {
      text = level;
      for (int k = 1 + static_cast<int>(rng() % 2); k > 0; --k)
        text[(rng() % (text.size() / 2)) * 2] = static_cast<char>('0' + rng() % 7);
    } else {
      const int length = i % 3 ? 36 : static_cast<int>(rng() % 40);
      for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
    }
    std::optional<Board> board;
    try {
      board = ParseBoard(text);
    } catch (const std::invalid_argument& e) {
      ++refused;
      EXPECT_STRNE(e.what(), "") << text;
      continue;
    }
    ++parsed;
    const std::string notation = ToBoardNotation(*board);
    EXPECT_EQ(ToBoardNotation(ParseBoardNotation(notation)), notation) << text;
    if (FindLevelFault(*board)) continue;
    const BoardSolution hint = solver.Solve(*board);
    const BoardSolution fewest = Puzzle::FindSolutionRecursive(*board);
    EXPECT_EQ(hint.Moves.has_value(), fewest.Moves.has_value()) << notation;
    if (!hint.Moves) continue;
    ++solved;
    test::ExpectReplays(hint, *board, notation);
    test::ExpectReplays(fewest, *board, notation);
    EXPECT_LE(fewest.Moves->size(), hint.Moves->size()) << notation;  // boards, one a slide
  }
  // Each road of the loop was taken, so the expectations above were met, not skipped.
  EXPECT_GT(refused, 0);
  EXPECT_GT(parsed, 0);
  EXPECT_GT(solved, 0);
}

}  // namespace
}  // namespace torva
