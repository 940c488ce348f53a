// torva-levels as a developer runs it: a short search, its pool continued, and a selection.
// (Help and bad input: tests/leveltools/torva_levels_commands_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_command.h"

namespace {

using torva::testing::CommandResult;
using torva::testing::RunCommand;

std::string Stem() {
  return testing::TempDir() + "torva_levels_" +
         testing::UnitTest::GetInstance()->current_test_info()->name();
}

CommandResult Levels(const std::string& args) {
  return RunCommand(std::string(TORVA_LEVELS) + " " + args);
}

TEST(TorvaLevels, SearchContinuesItsPoolAndSelectReportsAShortPool) {
  const std::string pool = Stem() + "_pool.txt";
  std::filesystem::remove(pool);
  const std::string search = "search --seed 3 --threads 2 --item-work 1 --pool " + pool;
  CommandResult run = Levels(search + " --items 2");
  ASSERT_EQ(run.status, 0) << run.err;
  run = Levels(search + " --items 3");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("continuing"), std::string::npos);

  const CommandResult stats = Levels("stats --pool " + pool);
  EXPECT_EQ(stats.status, 0);
  EXPECT_NE(stats.out.find("seed 3, 3 work items done"), std::string::npos) << stats.out;

  EXPECT_EQ(Levels("search --seed 4 --pool " + pool).status, 2);  // another seed's pool
  EXPECT_EQ(Levels("search --seed 3 --item-work 2 --pool " + pool).status, 2);

  // A few seconds of search cannot fill a level set.
  run = Levels("select --seed 1 --out " + Stem() + "_out --pool " + pool);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no level set"), std::string::npos) << run.err;
}

}  // namespace
