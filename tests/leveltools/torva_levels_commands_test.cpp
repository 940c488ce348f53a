// The level set's commands of torva-levels as a developer runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/leveltools/level_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::CommandResult;
using testing::LevelText;
using testing::RunCommand;
using testing::TempFolder;

CommandResult Levels(const std::string& args) {
  return RunCommand(std::string(TORVA_LEVELS) + " " + args);
}

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

TEST(LevelSetCommands, HelpAndBadInput) {
  const CommandResult help = Levels("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"generate --seed N", "sort [--in DIR]", "test [--in DIR]",
                              "read NAME", "check [FOLDER...]"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  EXPECT_EQ(Levels("check --help").out, help.out);

  const struct {
    const char* args;
    const char* message;
  } bad[] = {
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

TEST(LevelSetCommands, SortReportsAMissingSourceAndWritesNothing) {
  TempFolder res;
  res.Write("LevelsQOR/0.xml", LevelText("H 2 3 2", 1));
  const CommandResult run =
      Levels("sort --in " + Quoted(res.path()) + " --out " + Quoted(res.path()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("\"LevelsQOR/1\" is missing; nothing was written"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(res.path() / "LevelsQOR_Sorted"));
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

}  // namespace
}  // namespace torva
