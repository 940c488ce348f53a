// The level set's commands of torva-levels as a developer runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/leveltools/level_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::LevelText;
using testing::ReadFile;
using testing::RunCommand;
using testing::TempFolder;

CommandResult Levels(const std::string& args) {
  return RunCommand(std::string(TORVA_LEVELS) + " " + args);
}

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// One reader of the command line serves every command.
TEST(LevelSetCommands, HelpAndBadInput) {
  const CommandResult help = Levels("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* command :
       {"search --seed N", "select --seed N", "stats [--pool FILE]", "generate --seed N",
        "sort [--in DIR]", "test [--in DIR]", "read NAME", "check [FOLDER...]"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  EXPECT_EQ(Levels("check --help").out, help.out);

  const struct {
    const char* args;
    const char* message;
  } bad[] = {
      {"", "no command"},
      {"fly", "unknown command fly"},
      {"search", "needs --seed"},
      {"search --seed -3", "whole number"},
      {"search --seed 1 --threads 0", "--threads"},
      {"search --seed 1 --minutes soon", "--minutes"},
      {"select --seed 1", "needs --out"},
      {"select --seed 1 --out /tmp --pool /nonexistent/pool.txt", "cannot read"},
      {"stats --bogus", "unknown option --bogus"},
      {"stats --seed 1", "stats takes no option --seed"},
      {"--pool p.txt search --seed 1 --count 3", "search takes no option --count"},
      {"select --seed 1 --out /tmp --minutes 2", "select takes no option --minutes"},
      {"sort --count x", "--count needs a whole number"},
      {"stats extra", "unexpected argument extra"},
      {"generate", "generate needs --seed N"},
      {"generate --seed x", "--seed needs a whole number"},
      {"generate --seed 1 --pool /nonexistent/pool.txt", "cannot"},
      {"sort --seed 1", "sort takes no option --seed"},
      {"sort --in /nonexistent", "/nonexistent is not a folder"},
      {"test --count", "--count needs a value"},
      {"read", "read needs a resource NAME"},
      {"read a b", "unexpected argument b"},
      {"check --threads 0", "--threads needs 1 to 1024"},
  };
  for (const auto& b : bad) {
    const CommandResult run = Levels(b.args);
    EXPECT_EQ(run.status, 2) << b.args;
    EXPECT_NE(run.err.find(b.message), std::string::npos) << b.args << ": " << run.err;
  }
}

TEST(LevelSetCommands, CheckPrintsOneLinePerFault) {
  TempFolder dir;
  dir.Write("A/0.xml", LevelText("H 2 0 2, V 1 4 2", 2));
  dir.Write("A/1.xml", LevelText("H 2 0 2, V 1 4 2", 4));
  dir.Write("B/x.xml", LevelText("H 2 1 2, V 2 4 2", 2));
  CommandResult run = Levels("check " + Quoted(dir.path() / "A") + " " + Quoted(dir.path() / "B"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "A/1.xml: PerfectMoves is 4, the fewest slides are 2\n"
            "A/1.xml: the same puzzle as A/0.xml\n"
            "B/x.xml: the same puzzle as A/0.xml\n");
  EXPECT_NE(run.err.find("check: 3 levels in 2 folders, 3 faults"), std::string::npos) << run.err;

  run = Levels("check --threads 2 " + Quoted(dir.path() / "B"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST(LevelSetCommands, TestFailsOnALevelWithoutSolution) {
  TempFolder res;
  res.Write("LevelsQOR_Sorted/0.xml", LevelText("H 2 3 2", 1));
  res.Write("LevelsQOR_Sorted/1.xml", LevelText("H 2 0 2, H 2 5 1", 2));
  CommandResult run = Levels("test --count 2 --in " + Quoted(res.path()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("1 = 1\nno solution = 1\n[Moves] = [Count]1 = 1\nno solution = 1\n"),
            std::string::npos)
      << run.out;

  run = Levels("test --count 1 --in " + Quoted(res.path()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Load Level 0\n0 AI worked for "), std::string::npos) << run.out;
}

// Two source levels that sort the other way round: the hard one first.
void WriteSources(const TempFolder& res) {
  res.Write("LevelsQOR/0.xml", LevelText("H 2 0 2, V 1 4 2, H 5 0 2", 9));
  res.Write("LevelsQOR/1.xml", LevelText("H 2 3 2", 1));
}

// What stands in the old catalogue must neither stop the sort nor be written through: the new
// catalogue replaces it whole, and the files a link pointed at stay as they were.
TEST(LevelSetCommands, SortReplacesWhateverStandsInTheOldCatalogue) {
  const struct {
    const char* what;
    void (*make)(const fs::path& catalogue);
  } cases[] = {
      {"a link to a source level",
       [](const fs::path& c) { fs::create_symlink("../LevelsQOR/0.xml", c / "0.xml"); }},
      {"a link loop", [](const fs::path& c) { fs::create_symlink("1.xml", c / "1.xml"); }},
      {"a folder", [](const fs::path& c) { fs::create_directories(c / "0.xml/inside"); }},
      {"a link in place of the folder",
       [](const fs::path& c) {
         fs::remove_all(c);
         fs::create_symlink("LevelsQOR", c);
       }},
      {"a FIFO", [](const fs::path& c) { ASSERT_EQ(mkfifo((c / "1.xml").c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder res;
    WriteSources(res);
    const std::string source0 = ReadFile(res.path() / "LevelsQOR/0.xml");
    const std::string source1 = ReadFile(res.path() / "LevelsQOR/1.xml");
    fs::create_directories(res.path() / "LevelsQOR_Sorted");
    c.make(res.path() / "LevelsQOR_Sorted");
    // A sort that opened the FIFO would wait for a reader for ever.
    const CommandResult run =
        RunCommand("timeout 20 " + std::string(TORVA_LEVELS) + " sort --count 2 --in " +
                   Quoted(res.path()) + " --out " + Quoted(res.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    const fs::path sorted = res.path() / "LevelsQOR_Sorted";
    EXPECT_FALSE(fs::is_symlink(sorted));
    EXPECT_EQ(ReadFile(res.path() / "LevelsQOR/0.xml"), source0);
    EXPECT_EQ(ReadFile(res.path() / "LevelsQOR/1.xml"), source1);
    const bool regular = fs::is_regular_file(fs::symlink_status(sorted / "0.xml")) &&
                         fs::is_regular_file(fs::symlink_status(sorted / "1.xml"));
    EXPECT_TRUE(regular);
    if (!regular) continue;  // reading a FIFO left there would hang the test
    EXPECT_EQ(ReadFile(sorted / "0.xml"), source1);
    EXPECT_EQ(ReadFile(sorted / "1.xml"), source0);
    EXPECT_EQ(std::distance(fs::directory_iterator(sorted), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(res.path() / "LevelsQOR_Sorted.new")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(res.path() / "LevelsQOR_Sorted.old")));
  }
}

// The second sorted file is too large for the file size limit the shell sets: the write fails
// after the first file, and the old catalogue must be left whole.
TEST(LevelSetCommands, SortThatCannotWriteLeavesTheOldCatalogueWhole) {
  TempFolder res;
  std::string walled = "H 2 0 2";  // a level file of well over 1 KiB: a row of obstacles
  for (int row : {0, 1, 3})
    for (int col = 0; col < 6; ++col)
      walled += ", H " + std::to_string(row) + " " + std::to_string(col) + " 1";
  res.Write("LevelsQOR/0.xml", LevelText(walled, 9));
  res.Write("LevelsQOR/1.xml", LevelText("H 2 3 2", 1));
  ASSERT_GT(ReadFile(res.path() / "LevelsQOR/0.xml").size(), 1024u);
  ASSERT_LT(ReadFile(res.path() / "LevelsQOR/1.xml").size(), 512u);
  res.Write("LevelsQOR_Sorted/0.xml", "old level 0");
  res.Write("LevelsQOR_Sorted/1.xml", "old level 1");

  // ulimit -f counts blocks of 512 or 1024 bytes, by shell: either way the first file fits
  // and the second does not. The signal is ignored so the write fails instead.
  const CommandResult run =
      RunCommand("trap '' XFSZ; ulimit -f 1; " + std::string(TORVA_LEVELS) +
                 " sort --count 2 --in " + Quoted(res.path()) + " --out " + Quoted(res.path()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(res.path() / "LevelsQOR_Sorted/0.xml"), "old level 0");
  EXPECT_EQ(ReadFile(res.path() / "LevelsQOR_Sorted/1.xml"), "old level 1");
  EXPECT_FALSE(fs::exists(res.path() / "LevelsQOR_Sorted.new"));
}

// Every source is read before anything is written; a link is not read through.
TEST(LevelSetCommands, SortReportsABadSourceAndWritesNothing) {
  const struct {
    void (*make)(const fs::path& source1);
    const char* message;
  } cases[] = {
      {[](const fs::path& p) { fs::remove(p); }, "\"LevelsQOR/1\" is missing; nothing was written"},
      {[](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("0.xml", p);
       },
       "\"LevelsQOR/1.xml\" is a symbolic link: not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder res;
    WriteSources(res);
    c.make(res.path() / "LevelsQOR/1.xml");
    const CommandResult run =
        Levels("sort --count 2 --in " + Quoted(res.path()) + " --out " + Quoted(res.path()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(res.path() / "LevelsQOR_Sorted"));
  }
}

// A count of no level would swap an empty catalogue in for the old one.
TEST(LevelSetCommands, SortOfNoLevelIsRefusedAndSwapsNothing) {
  TempFolder res;
  WriteSources(res);
  res.Write("LevelsQOR_Sorted/0.xml", "old level 0");
  const CommandResult run =
      Levels("sort --count 0 --in " + Quoted(res.path()) + " --out " + Quoted(res.path()));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--count 0"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(res.path() / "LevelsQOR_Sorted/0.xml"), "old level 0");
  EXPECT_FALSE(fs::exists(res.path() / "LevelsQOR_Sorted.new"));
}

// A name with nothing behind it is no result; a name that is no path inside the folder is bad
// input. Either way stderr names it and nothing is dumped.
TEST(LevelSetCommands, ReadOfNoResourceSaysWhich) {
  TempFolder res;
  res.Write("Notes/hello.txt", "hi");
  TempFolder elsewhere;
  elsewhere.Write("secret.txt", "not a resource");
  fs::create_symlink(elsewhere.path(), res.path() / "Away");
  const struct {
    std::string name;
    int status;
  } cases[] = {
      {"Notes/absent", 1},
      {"Notes", 1},
      {"../outside", 2},
      {"Notes/../../outside", 2},
      {(res.path() / "Notes/hello").string(), 2},
      {"Notes:hello", 2},
      {"Away/secret", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult run = Levels("read " + Quoted(c.name) + " --in " + Quoted(res.path()));
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find("\"" + c.name + "\""), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(LevelSetCommands, ReadDumpsOneResource) {
  TempFolder res;
  res.Write("Notes/hello.txt", "hi");
  const CommandResult run = Levels("read Notes/hello --in " + Quoted(res.path()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find("file ")), "Notes/hello (text, 2 bytes)\nhi\n");
  EXPECT_NE(run.out.find("\n104 105\naGk=\nhi\n"), std::string::npos) << run.out;
}

TEST(LevelSetCommands, GenerateNeedsAPoolThatGivesAWholeSet) {
  TempFolder dir;
  dir.Write("pool.txt",
            "seed 1\nitem-work 1\ndone 0\n3\t" + std::string(36, '.') + "\t0\tH 2 0 2, V 1 4 2\n");
  const CommandResult run = Levels("generate --seed 1 --pool " + Quoted(dir.path() / "pool.txt") +
                                   " --out " + Quoted(dir.path() / "res"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no level set"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "res"));
}

// A destination that cannot hold the level files is bad input, said before the long choice.
TEST(LevelSetCommands, GenerateRefusesADestinationItCannotWrite) {
  TempFolder dir;
  dir.Write("pool.txt", "seed 1\nitem-work 1\ndone 0\n");
  dir.Write("plain", "a file, not a folder");
  for (const fs::path& out : {fs::path("/dev/full"), dir.path() / "plain/res"}) {
    SCOPED_TRACE(out);
    const CommandResult run = Levels("generate --seed 1 --pool " + Quoted(dir.path() / "pool.txt") +
                                     " --out " + Quoted(out));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(out.string() + " cannot be written"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no level set"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace torva
