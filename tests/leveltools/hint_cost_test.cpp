// Levels whose hint would not fit in a frame are kept out of the set and reported by the check.
#include <gtest/gtest.h>

#include "core/board_notation.h"
#include "core/puzzle.h"
#include "tests/leveltools/level_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/levels/hint_cost.h"
#include "tools/levels/level_check.h"

namespace torva::levelgen {
namespace {

constexpr const char* kSmall = "H 2 0 2, V 0 2 3";
// A medium built-in puzzle: its hint search expands some thousands of states.
constexpr const char* kLarger =
    "H 2 0 2, V 3 1 3, V 0 0 2, V 3 0 2, V 1 2 2, V 0 4 2, V 0 5 2, V 2 4 2, V 4 3 2, H 0 1 3, "
    "H 3 2 2, H 5 4 2";

TEST(HintCost, FiltersByStatesExpandedKeepingOrder) {
  Solver solver;
  const std::size_t small = HintStates(solver, ParseBoardNotation(kSmall));
  const std::size_t larger = HintStates(solver, ParseBoardNotation(kLarger));
  ASSERT_LT(small, larger);
  EXPECT_EQ(HintStates(solver, ParseBoardNotation(kSmall)), small) << "the same on every run";

  const std::vector<PoolEntry> entries{
      {3, "a", 0, kSmall}, {9, "b", 1, kLarger}, {3, "c", 2, kSmall}};
  for (int threads : {1, 3}) {
    const std::vector<PoolEntry> kept = KeepQuickHints(entries, small, threads);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].key, "a");
    EXPECT_EQ(kept[1].key, "c");
    EXPECT_EQ(KeepQuickHints(entries, larger, threads).size(), 3u);
  }
}

TEST(HintCost, TheCheckReportsALevelWhoseHintIsTooLarge) {
  // The committed set passes (its own test); a level far past the budget does not.
  const char* kHeavy =
      "H 2 1 2, H 0 2 2, H 1 2 2, H 4 4 2, H 5 2 2, H 5 4 2, V 1 0 2, V 0 1 2, V 3 2 2, V 3 3 2, "
      "V 1 4 2, V 0 5 3";
  Solver solver;
  ASSERT_GT(HintStates(solver, ParseBoardNotation(kHeavy)), kHintStateBudget);
  testing::TempFolder dir;
  const BoardSolution fewest = Puzzle::FindSolutionBFSNew(ParseBoardNotation(kHeavy));
  dir.Write("Levels/0.xml", testing::LevelText(kHeavy, fewest.MoveCount));
  const LevelCheckResult result = CheckLevelFolders({dir.path() / "Levels"});
  ASSERT_EQ(result.faults.size(), 1u);
  EXPECT_NE(result.faults[0].find("its hint takes"), std::string::npos) << result.faults[0];
}

}  // namespace
}  // namespace torva::levelgen
