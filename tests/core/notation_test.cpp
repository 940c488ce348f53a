// The board notation, the grid form, and the checks of boards from outside.
#include <gtest/gtest.h>

#include <random>

#include "core/board_check.h"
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

// Hostile text never crashes: it parses to a board that is checked, or is refused.
TEST(BoardCheck, RandomTextIsParsedCheckedOrRefused) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string alphabet = "HV0123456789-, .xoABCDEFG?";
  Solver solver;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = i % 2 ? 36 : static_cast<int>(rng() % 40);
    for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
    try {
      const Board board = ParseBoard(text);
      if (!FindLevelFault(board)) (void)solver.Solve(board);
    } catch (const std::invalid_argument&) {
    }
  }
}

}  // namespace
}  // namespace torva
