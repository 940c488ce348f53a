// torva-solve as a user runs it: output, exit status and error lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A failed read or write is an error, never a quiet success: exit status 2 and one line.
TEST(TorvaSolve, FailedInputOrOutputExitsTwo) {
  struct Case {
    std::string command;  // the shell redirection inside the braces overrides the test's own
    std::string input;
    std::string message;
  };
  const std::string solve = TORVA_SOLVE;
  const std::vector<Case> cases = {
      {"{ " + solve + " </tmp; }", "", "cannot read standard input: Is a directory"},
      {"{ " + solve + " <&-; }", "", "cannot read standard input: Bad file descriptor"},
      {"{ " + solve + " >/dev/full; }", "H 2 0 2\n", "cannot write standard output: No space"},
      {"{ " + solve + " --count >/dev/full; }", "H 2 0 2\n", "cannot write standard output"},
      {"{ " + solve + " --help >/dev/full; }", "", "cannot write standard output"},
      {"{ " + solve + " 'H 2 0 2' >/dev/full; }", "", "cannot write standard output"},
      {"{ " + solve + " --jobs 4 </tmp; }", "", "cannot read standard input: Is a directory"},
      {"{ " + solve + " --jobs 4 >/dev/full; }", "H 2 0 2\n", "cannot write standard output"},
  };
  for (const Case& c : cases) {
    const CommandResult run = RunCommand(c.command, c.input);
    EXPECT_EQ(run.status, 2) << c.command;
    EXPECT_NE(run.err.find("torva-solve: " + c.message), std::string::npos)
        << c.command << ": " << run.err;
  }
}

// Lines are read in bounded pieces: a line longer than 64 KiB is refused by its number and
// skipped, and the lines after it are still solved.
TEST(TorvaSolve, LongLinesAreRefusedByNumber) {
  constexpr std::size_t kLimit = 64 * 1024;
  auto padded = [](std::size_t size) {
    std::string line = "H 2 0 2";
    return line + std::string(size - line.size(), ' ');
  };
  const std::string input = padded(kLimit) + "\n" +      // the longest line read
                            padded(kLimit + 1) + "\n" +  // one byte too many
                            "H 2 " + std::string(10'000'000, '7') + " 2\n" +
                            "H 2 1 2, V 2 3 2\r\n" +               // a line end from another system
                            "H 2 0 2" + std::string(kLimit, ' ');  // no line end at all
  const CommandResult run = Solve("--count", input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "1\n2\n");
  EXPECT_EQ(run.err,
            "line 2: longer than 65536 bytes, too long for a board\n"
            "line 3: longer than 65536 bytes, too long for a board\n"
            "line 5: longer than 65536 bytes, too long for a board\n");
}

// A message quotes at most a short prefix of the text, and a NUL in it shows and does not end
// the message.
TEST(TorvaSolve, MessagesQuoteAShortPrefixAndShowNul) {
  const std::string huge(60'000, '9');
  const std::string input =
      "H 2 " + huge + " 2\n" + std::string("H\0 2 0 2\n", 9) + "H 2 0 2, " + huge + "\n";
  const CommandResult run = Solve("", input);
  EXPECT_EQ(run.status, 2);
  const std::string prefix = huge.substr(0, 40) + "...";
  EXPECT_EQ(run.err, "line 1: block 0: column \"" + prefix +
                         "\" is not a number\n"
                         "line 2: block 0: orientation \"H\\0\" is neither H nor V\n"
                         "line 3: block 1 \"" +
                         prefix + "\": expected orientation, row, column, length\n");

  const CommandResult option = Solve("--" + std::string(10'000, 'q'));
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err.substr(0, option.err.find('\n')),
            "torva-solve: unknown option --" + std::string(38, 'q') + "...");
}

// A batch of every kind of line, in a mixed order: deep and shallow boards, no solution, bad
// notation, a bad grid, blank lines and a line too long to read.
std::string MixedBatch() {
  const std::vector<std::string> kinds = {
      "H 2 1 2, H 0 0 2, H 1 0 3, H 3 4 2, H 4 3 2, H 5 1 2, V 2 0 2, V 3 2 2, V 0 3 2, V 2 3 2, "
      "V 0 4 2, V 4 5 2, H 0 5 1, H 5 4 1",
      "H 2 1 2, V 2 3 2",
      "..B.....B...AAB.....CCC.............",
      "H 2 0 2, V 0 2 3, V 3 2 3",  // no solution
      "H 2 0 2, H 2 4 1",           // no solution
      "H 2 0 2, V 1 1 2",           // overlap
      "H 2 0 2, Q 1 1 2",
      "xxxx",
      "",
      "H 2 0 2" + std::string(70'000, ' '),
      "H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3",
  };
  std::string batch;
  for (int i = 0; i < 150; ++i) batch += kinds[(i * 7 + i / 11) % kinds.size()] + "\n";
  return batch;
}

// The answers and refusals come in input order, the same for any number of threads, in every
// mode; so does the exit status.
TEST(TorvaSolve, JobsGiveTheSameOutputInInputOrder) {
  const std::string batch = MixedBatch();
  for (const std::string mode : {"", "--optimal", "--optimal --count", "--count"}) {
    const CommandResult one = Solve(mode + " --jobs 1", batch);
    EXPECT_EQ(one.status, 2) << mode;
    const std::string deepest = mode == "--optimal"           ? "solution 58\n"
                                : mode == "--optimal --count" ? "\n58\n"
                                                              : "";
    EXPECT_NE(one.out.find(deepest), std::string::npos) << mode;
    for (const char* jobs : {"2", "8"}) {
      const CommandResult many = Solve(mode + " --jobs " + jobs, batch);
      EXPECT_EQ(many.status, one.status) << mode << " --jobs " << jobs;
      EXPECT_TRUE(many.out == one.out) << mode << " --jobs " << jobs;
      EXPECT_EQ(many.err, one.err) << mode << " --jobs " << jobs;
    }
  }
  // Without a bad line the status says whether some board had no solution.
  const std::string solvable = "H 2 1 2, V 2 3 2\nH 2 0 2\n";
  for (const char* jobs : {"1", "2", "8"}) {
    EXPECT_EQ(Solve(std::string("--optimal --jobs ") + jobs, solvable).status, 0) << jobs;
    EXPECT_EQ(Solve(std::string("--jobs ") + jobs, solvable + "H 2 0 2, H 2 4 1\n").status, 1)
        << jobs;
  }
  // Boards given as arguments go the same way.
  const CommandResult args = Solve("--count --jobs 3 'H 2 1 2, V 2 3 2' 'H 2 0 2' 'V 2 0 2'");
  EXPECT_EQ(args.status, 2);
  EXPECT_EQ(args.out, "2\n1\n");
  EXPECT_EQ(args.err, "line 3: the player's car (block 0) is not horizontal in row 2\n");
}

TEST(TorvaSolve, JobsTakesAWholeNumberOfThreads) {
  for (const char* bad :
       {"--jobs 0", "--jobs -2", "--jobs 1025", "--jobs x", "--jobs 2x", "--jobs ''", "--jobs"}) {
    const CommandResult run = Solve(bad, "H 2 0 2\n");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "") << bad;
    EXPECT_NE(run.err.find("torva-solve: --jobs needs a number from 1 to 1024"), std::string::npos)
        << bad << ": " << run.err;
  }
  EXPECT_NE(Solve("--help").out.find("--jobs N"), std::string::npos);
  EXPECT_EQ(Solve("--jobs 1024 --count", "H 2 0 2\n").out, "1\n");
}

// A memory limit leaves room for only some of 1024 threads, or none: the run must neither
// abort nor wait for ever. It gives the answers, or exit status 2 and one line.
TEST(TorvaSolve, ThreadsThatCannotStartNeverAbortNorHang) {
#ifdef TORVA_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a small address-space limit";
#endif
  const std::string boards = "H 2 1 2, V 2 3 2\nH 2 0 2\nH 2 0 2, V 0 2 3, H 3 2 3\n";
  const CommandResult expected = Solve("--optimal --jobs 1", boards);
  ASSERT_EQ(expected.status, 0) << expected.err;
  // Kibibytes of address space: no thread at all, a few, some dozens, over a hundred.
  for (const char* limit : {"16000", "60000", "200000", "1000000"}) {
    SCOPED_TRACE(std::string("ulimit -v ") + limit);
    const std::string limited =
        std::string("ulimit -v ") + limit + " && exec " + TORVA_SOLVE + " --optimal --jobs 1024";
    const CommandResult run =
        torva::testing::RunCommand("timeout -k 5 60 sh -c '" + limited + "'", boards);
    ASSERT_NE(run.status, 124) << "still running after a minute";
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    if (run.status == 0) {
      EXPECT_EQ(run.out, expected.out);
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(run.err.substr(0, 13), "torva-solve: ") << run.err;
    }
  }
}

}  // namespace

// A level file of the game is a board to solve, read as the game reads it.
TEST(TorvaSolve, ALevelFileIsABoardToSolve) {
  const std::string folder = ::testing::TempDir() + "/torva_solve_level";
  std::filesystem::create_directories(folder);
  const std::string shipped = std::string(TORVA_RESOURCES_DIR) + "/LevelsQOR_Sorted/";
  // Catalogue levels 0 and 1 take one and two slides.
  const CommandResult run =
      Solve("--optimal --count --level '" + shipped + "1.xml' --level '" + shipped + "0.xml'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2\n1\n");

  const std::string broken = folder + "/broken.xml";
  std::ofstream(broken) << "<LevelData><PerfectMoves>2";
  for (const std::string& bad : {broken, folder + "/missing.xml", folder})
    EXPECT_EQ(Solve("--level '" + bad + "'").status, 2) << bad;
  const CommandResult missing = Solve("--level");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--level needs a level file"), std::string::npos) << missing.err;
}

TEST(TorvaSolve, CodePrintsTheShareCodeOfEachBoardInAnyForm) {
  // The same board as the notation, the grid (its list in another order) and its code.
  const std::string notation = "'H 2 1 2, V 2 3 2, H 0 0 1'";
  const std::string grid =
      "'x..........."
      ".AAB.....B.."
      "............'";
  const CommandResult run = Solve("--code " + notation + " " + grid + " 1AAAAAAAL");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string code = run.out.substr(0, run.out.find('\n'));
  EXPECT_EQ(run.out, code + "\n" + code + "\n1AAAAAAAL\n");

  const CommandResult fromStdin = Solve("--code", "H 2 0 2\n\n  1AAAAAAAL \n");
  EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, "1AAAAAAAL\n1AAAAAAAL\n");

  // A code is a board to solve like the others.
  const CommandResult solved = Solve("--optimal --count " + code + " " + notation);
  EXPECT_EQ(solved.status, 0) << solved.err;
  EXPECT_EQ(solved.out, "2\n2\n");
}

TEST(TorvaSolve, ACodeThatDoesNotCheckExitsTwoNamingIt) {
  const CommandResult run = Solve("", "1AAAAAAAL\n1AAAAAAAM\n9AAA\nH 2 0 2\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "line 2: share code \"1AAAAAAAM\": the check character does not match: a character "
            "is wrong\n"
            "line 3: share code \"9AAA\": the code begins with '9', not the version mark '1'\n");
  EXPECT_EQ(run.out, "solution 1\nH 2 0 2\nH 2 5 2\n\nsolution 1\nH 2 0 2\nH 2 5 2\n\n");

  const CommandResult code = Solve("--code 1AAAAAAAM");
  EXPECT_EQ(code.status, 2);
  EXPECT_EQ(code.out, "");
  EXPECT_NE(code.err.find("share code \"1AAAAAAAM\""), std::string::npos) << code.err;
}
