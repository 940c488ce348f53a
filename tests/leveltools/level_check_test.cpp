// The level folder check: each kind of fault is found and named, a sound set passes.
#include "tools/levels/level_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/board_notation.h"
#include "tests/leveltools/level_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/levels/cluster.h"

namespace torva::levelgen {
namespace {

using testing::LevelText;
using testing::TempFolder;

// Builds throwaway folders of level files, runs CheckLevelFolders over them and compares the level
// count and the fault lines with what the files were written to cause. Sound levels come from
// LevelText, while files that must fail to parse are raw XML. Where several faults are expected,
// their order follows the folders passed in and then the file numbers, whatever the thread count.
// One test leaves the folders aside and holds ClusterIdentity to the keys of ClusterAnalyser,
// since finding repeated puzzles rests on such an identity. Faults joins the fault lines so that a
// failed assertion prints the messages and not just a count.
std::string Faults(const LevelCheckResult& result) {
  std::string all;
  for (const std::string& f : result.faults) all += f + "\n";
  return all;
}

// The analyser gives unsolvable clusters no key; the check reports those levels anyway.
TEST(LevelCheck, TheClusterIdentityIsTheGeneratorsKey) {
  ClusterIdentity identity;
  ClusterAnalyser analyser;
  for (const char* board : {
           "H 2 0 2",
           "H 2 0 2, H 4 4 2, V 2 5 2, H 1 5 1",
           "H 2 1 2, V 0 0 3, H 0 3 3, V 3 1 2, H 4 2 2, H 5 0 3, V 1 3 3, H 5 3 2, V 0 2 2",
           "H 2 3 2, H 1 2 2, H 1 4 2, H 3 3 2, H 4 0 3, H 5 0 3, V 0 0 2, V 2 0 2, V 0 1 2, "
           "V 2 1 2, V 4 4 2, V 2 5 2, V 4 5 2",
       }) {
    const Board b = ParseBoardNotation(board);
    // Both classes must give equal keys, or the check and the generator would disagree on which
    // boards are the same puzzle.
    EXPECT_EQ(identity.Key(b), analyser.Analyse(b).key) << board;
  }
}

TEST(LevelCheck, ASoundSetPasses) {
  TempFolder dir;
  dir.Write("Sorted/0.xml", LevelText("H 2 3 2", 1));
  // The car covers rows 1 and 2 of column 4, so it leaves the exit row in one slide and the player
  // drives out in the next: 2.
  dir.Write("Sorted/1.xml", LevelText("H 2 0 2, V 1 4 2", 2));
  // The same blocks, but the two bottom cars cannot pass each other: two puzzles.
  dir.Write("Sorted/2.xml", LevelText("H 2 0 2, H 5 0 2, H 5 2 3", 1));
  dir.Write("Sorted/3.xml", LevelText("H 2 0 2, H 5 0 3, H 5 3 2", 1));
  dir.Write("Daily/Daily 001.xml", LevelText("H 2 0 2, V 0 2 3", 2));
  dir.Write("Daily/notes.md", "not a level file");
  const LevelCheckResult result =
      CheckLevelFolders({dir.path() / "Sorted", dir.path() / "Daily"}, 3);
  // Four numbered files and one daily file make 5; notes.md is neither counted nor reported.
  EXPECT_EQ(result.levels, 5u);
  EXPECT_TRUE(result.faults.empty()) << Faults(result);
}

TEST(LevelCheck, NamesEveryFaultOfAFile) {
  // Each case breaks one rule. In the overlap case, for example, the player fills columns 0 and 1
  // of row 2, and the upright car at X=1, Y=0 with length 3 reaches down to that same row.
  const struct {
    std::string text;
    const char* fault;
  } cases[] = {
      {"<LevelData PlayerY=\"2\"", "L/0.xml: XML text is not well-formed"},
      {"<Stage />", "L/0.xml: XML"},
      {"<LevelData PerfectMoves=\"1\" PlayerX=\"0\" PlayerY=\"2\"><Car Length=\"2\" X=\"7\" "
       "Y=\"0\"/></LevelData>",
       "L/0.xml: car 1 lies off the grid"},
      {"<LevelData PerfectMoves=\"1\" PlayerX=\"0\" PlayerY=\"2\"><Car Length=\"3\" "
       "Vertical=\"true\" X=\"1\" Y=\"0\"/></LevelData>",
       "overlap"},
      {"<LevelData PerfectMoves=\"1\" PlayerX=\"0\" PlayerY=\"3\" />",
       "L/0.xml: the player's car must be in row 2, the exit row (PlayerY=\"3\")"},
      {"<LevelData PerfectMoves=\"1\" PlayerX=\"5\" PlayerY=\"2\" />", "L/0.xml: "},
      {"<LevelData PerfectMoves=\"1\" PlayerX=\"0\" PlayerY=\"2\"><Car Length=\"4\" X=\"0\" "
       "Y=\"0\"/></LevelData>",
       "L/0.xml: "},
      {LevelText("H 2 0 2, V 1 4 2", 5), "L/0.xml: PerfectMoves is 5, the fewest slides are 2"},
      {LevelText("H 2 0 2, H 2 5 1", 3), "L/0.xml: has no solution"},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps the file of the case before from adding a fault.
    TempFolder dir;
    dir.Write("L/0.xml", c.text);
    const LevelCheckResult result = CheckLevelFolders({dir.path() / "L"});
    // Exactly one fault is due: a file that cannot be read as a level must not be reported again
    // as unsolvable or wrongly counted.
    ASSERT_EQ(result.faults.size(), 1u) << c.text << "\n" << Faults(result);
    EXPECT_NE(result.faults[0].find(c.fault), std::string::npos) << result.faults[0];
  }
}

TEST(LevelCheck, FindsTheSamePuzzleAcrossFolders) {
  TempFolder dir;
  dir.Write("Sorted/0.xml", LevelText("H 2 0 2, V 1 4 2, H 5 0 2", 2));
  dir.Write("Sorted/1.xml", LevelText("H 2 3 2", 1));
  // The same board with its cars in another order.
  dir.Write("Sorted/2.xml", LevelText("H 2 0 2, H 5 0 2, V 1 4 2", 2));
  // Reachable from level 0: the player one step on, the car moved down, the bottom car right.
  dir.Write("Daily/Daily 001.xml", LevelText("H 2 1 2, H 5 4 2, V 2 4 2", 2));
  const LevelCheckResult result =
      CheckLevelFolders({dir.path() / "Sorted", dir.path() / "Daily"}, 2);
  // Both repeats are named against the first file that holds the puzzle, not against each other,
  // and Sorted/1.xml stays out as a different puzzle.
  EXPECT_EQ(result.faults, (std::vector<std::string>{
                               "Sorted/2.xml: the same puzzle as Sorted/0.xml",
                               "Daily/Daily 001.xml: the same puzzle as Sorted/0.xml",
                           }));
}

// Each entry that is no regular file is that file's fault, never followed or opened (a FIFO
// would hang the read), and the check goes on with the others.
TEST(LevelCheck, ALinkOrSpecialFileIsItsOwnFault) {
  TempFolder dir;
  dir.Write("L/0.xml", LevelText("H 2 0 2, V 1 4 2", 2));
  ASSERT_EQ(mkfifo((dir.path() / "L/1.xml").c_str(), 0644), 0);
  std::filesystem::create_symlink("2.xml", dir.path() / "L/2.xml");  // a loop
  std::filesystem::create_symlink("0.xml", dir.path() / "L/3.xml");
  dir.Write("L/4.xml", LevelText("H 2 3 2", 1));
  const LevelCheckResult result = CheckLevelFolders({dir.path() / "L"}, 2);
  // The entries with faults still count as levels, and they fill the numbers 0 to 4, so no missing
  // level is reported. 3.xml points at a sound level and is a fault all the same.
  EXPECT_EQ(result.levels, 5u);
  EXPECT_EQ(result.faults, (std::vector<std::string>{
                               "L/1.xml: is not a regular file",
                               "L/2.xml: is a symbolic link",
                               "L/3.xml: is a symbolic link",
                           }));
}

TEST(LevelCheck, FolderFaults) {
  TempFolder dir;
  dir.Write("Gap/0.xml", LevelText("H 2 3 2", 1));
  // Two files must be numbered 0 and 1, so the name 2.xml leaves level 1 missing; that gap gives
  // one fault and 2.xml gets none of its own.
  dir.Write("Gap/2.xml", LevelText("H 2 0 2, V 1 4 2", 2));
  std::filesystem::create_directories(dir.path() / "Empty");
  const LevelCheckResult result =
      CheckLevelFolders({dir.path() / "Gap", dir.path() / "Empty", dir.path() / "Nowhere"});
  // One fault per folder, in the order the folders were passed: an empty or absent folder does not
  // stop the check.
  ASSERT_EQ(result.faults.size(), 3u) << Faults(result);
  EXPECT_EQ(result.faults[0], "Gap: level 1 is missing (the files must be numbered 0 to 1)");
  EXPECT_NE(result.faults[1].find("Empty: no level files"), std::string::npos);
  EXPECT_NE(result.faults[2].find("Nowhere: not a folder"), std::string::npos);
}

}  // namespace
}  // namespace torva::levelgen
