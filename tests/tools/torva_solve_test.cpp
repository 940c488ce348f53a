// torva-solve as a user runs it: output, exit status and error lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_command.h"

namespace {

using torva::testing::CommandResult;
using torva::testing::RunCommand;

CommandResult Solve(const std::string& args, const std::string& input = "") {
  return RunCommand(std::string(TORVA_SOLVE) + " " + args, input);
}

TEST(TorvaSolve, PrintsTheBoardsOfEachSolution) {
  const CommandResult run = Solve("'H 2 1 2, V 2 3 2' '..B.....B...AAB.....CCC.............'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "solution 2\n"
            "H 2 1 2, V 2 3 2\n"
            "H 2 1 2, V 3 3 2\n"
            "H 2 5 2, V 3 3 2\n"
            "\n"
            "solution 3\n"
            "H 2 0 2, V 0 2 3, H 3 2 3\n"
            "H 2 0 2, V 0 2 3, H 3 3 3\n"
            "H 2 0 2, V 3 2 3, H 3 3 3\n"
            "H 2 5 2, V 3 2 3, H 3 3 3\n"
            "\n");
}

TEST(TorvaSolve, OptimalAndCountReadStandardInput) {
  const std::string boards = "H 2 1 2, V 2 3 2\n\nH 2 0 2\n";
  const CommandResult run = Solve("--optimal --count", boards);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2\n1\n");
}

TEST(TorvaSolve, ExitStatusTellsNoSolutionFromBadInput) {
  const CommandResult none = Solve("--optimal", "H 2 0 2, H 2 4 1\n");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "No solution.\n");

  const CommandResult bad = Solve("",
                                  "H 2 0 2\n"
                                  "H 2 0 2, V 5 0 2\n"
                                  "H 2 0 2, V 1 1 2\n"
                                  "V 2 0 2\n"
                                  "H 2 0 2, Q 1 1 2\n"
                                  "oooooo\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "line 2: block 1 lies off the grid\n"
            "line 3: blocks 0 and 1 overlap\n"
            "line 4: the player's car (block 0) is not horizontal in row 2\n"
            "line 5: block 1: orientation \"Q\" is neither H nor V\n"
            "line 6: a grid needs 36 cells, this one has 6\n");
  EXPECT_EQ(bad.out.substr(0, 11), "solution 1\n");  // good lines are still solved

  EXPECT_EQ(Solve("--help").status, 0);
  EXPECT_NE(Solve("--help").out.find("usage: torva-solve"), std::string::npos);
  EXPECT_EQ(Solve("--frobnicate").status, 2);
}

}  // namespace
