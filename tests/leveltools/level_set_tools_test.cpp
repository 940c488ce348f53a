// The level set's developer tools as plain functions, on a folder of level files and a log,
// with no engine.
#include "levels/level_set_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless/folder_resources.h"
#include "engine/headless/memory_log.h"
#include "tests/leveltools/level_fixture.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::LevelText;
using testing::ReadFile;
using testing::TempFolder;

// True when text is a number as the log writes times: digits, a point, maybe an exponent.
bool IsSeconds(std::string_view text) {
  // Starts below zero so that a value never parsed cannot pass. The parse must also use up the
  // whole text: \"1.5s\" stops at the s and is refused.
  double value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

TEST(SortSourceLevels, OrdersByPerfectMovesKeepingSourceOrderOnTies) {
  TempFolder res;
  // The stored counts are 5, 2, 5, 2 and 1, and the texts all differ, so each output file can be
  // traced to its source. The counts are not the real ones: the second board has nothing in the
  // player's way and still states 2.
  const std::string sources[] = {LevelText("H 2 0 2, V 0 4 3", 5), LevelText("H 2 1 2", 2),
                                 LevelText("H 2 0 2, V 3 5 3", 5), LevelText("H 2 2 2, H 0 0 3", 2),
                                 LevelText("H 2 0 2, V 2 3 2", 1)};
  for (int i = 0; i < 5; ++i) res.Write("LevelsQOR/" + std::to_string(i) + ".xml", sources[i]);
  // A numbered file beyond the new set must go, or it would remain as an extra level; a file that
  // is no level stays.
  res.Write("out/LevelsQOR_Sorted/7.xml", "left from a larger set");
  res.Write("out/LevelsQOR_Sorted/notes.md", "not a level");

  FolderResources resources(res.path());
  MemoryLog log;
  SortSourceLevels(resources, log, res.path() / "out", 5);

  const std::filesystem::path sorted = res.path() / "out/LevelsQOR_Sorted";
  // Source numbers by output position: the 1 comes first, then both 2s (sources 1 and 3), then
  // both 5s (sources 0 and 2), with ties in source order.
  const int order[] = {4, 1, 3, 0, 2};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ReadFile(sorted / (std::to_string(i) + ".xml")), sources[order[i]]) << i;
  EXPECT_FALSE(std::filesystem::exists(sorted / "7.xml"));
  EXPECT_TRUE(std::filesystem::exists(sorted / "notes.md"));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(log.Contains("Load Level " + std::to_string(i)));
  EXPECT_EQ(log.error_count(), 0u);
}

TEST(SortSourceLevels, ABadSourceWritesNothing) {
  const struct {
    const char* second;  // source 1; nullptr: missing
    const char* message;
  } cases[] = {
      {nullptr, "\"LevelsQOR/1\" is missing"},
      {"<LevelData", "LevelsQOR/1\": XML text is not well-formed"},
      {"<LevelData PlayerX=\"0\" PlayerY=\"3\" />", "LevelsQOR/1\": the player's car"},
  };
  for (const auto& c : cases) {
    TempFolder res;
    // Source 0 is sound, so the failure comes after one level has been read, when a tool that
    // wrote as it went would already have changed the catalogue.
    res.Write("LevelsQOR/0.xml", LevelText("H 2 0 2", 1));
    if (c.second) res.Write("LevelsQOR/1.xml", c.second);
    // The output root is the resource root here, so this is the very catalogue a successful run
    // would replace.
    res.Write("LevelsQOR_Sorted/0.xml", "the old catalogue");
    FolderResources resources(res.path());
    MemoryLog log;
    try {
      SortSourceLevels(resources, log, res.path(), 2);
      // Reached when nothing was thrown. An exception of a type other than LevelError is not
      // caught below and fails the test as well.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const LevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Sources have to be read before the old catalogue is touched: its content is unchanged and no
    // temporary folder is left beside it.
    EXPECT_EQ(ReadFile(res.path() / "LevelsQOR_Sorted/0.xml"), "the old catalogue");
    EXPECT_FALSE(std::filesystem::exists(res.path() / "LevelsQOR_Sorted.new"));
  }
}

TEST(TestCatalogueLevels, CountsEveryOutcomeAndLogsTheSummary) {
  TempFolder res;
  res.Write("LevelsQOR_Sorted/0.xml", LevelText("H 2 0 2, V 1 4 2", 2));
  res.Write("LevelsQOR_Sorted/1.xml", LevelText("H 2 0 2, H 2 5 1", 3));  // walled in
  res.Write("LevelsQOR_Sorted/2.xml", LevelText("H 2 3 2", 1));
  res.Write("LevelsQOR_Sorted/3.xml", LevelText("H 2 0 2, V 2 2 2", 2));
  // Level 4 has no file.
  FolderResources resources(res.path());
  MemoryLog log;
  const LevelTestReport report = TestCatalogueLevels(resources, log, 5);
  EXPECT_TRUE(report.finished);

  const std::vector<std::string> lines = log.texts();
  // "{level} AI worked for {seconds} -> {outcome}", reduced to "{level}: {outcome}".
  std::vector<std::string> outcomes;
  for (const std::string& line : lines) {
    // 15 is the length of \" AI worked for \" and 4, used below, that of \" -> \". So \"0 AI
    // worked for 0.01 -> Moves = 3\" yields the time \"0.01\" and the outcome \"0: Moves = 3\".
    // Lines that lack either marker are other log output and are skipped.
    const std::size_t worked = line.find(" AI worked for "), arrow = line.find(" -> ");
    if (worked == std::string::npos || arrow == std::string::npos) continue;
    EXPECT_TRUE(IsSeconds(std::string_view(line).substr(worked + 15, arrow - worked - 15))) << line;
    outcomes.push_back(line.substr(0, worked) + ": " + line.substr(arrow + 4));
  }
  // The hint solver moves the player up to the car first: three slides for level 0.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"0: Moves = 3", "1: no solution", "2: Moves = 1",
                                                "3: Moves = 2"}));
  EXPECT_TRUE(log.Contains("Load Level 4"));
  EXPECT_TRUE(log.Contains("Cannot load level file \"LevelsQOR_Sorted/4\": there is no such file"));
  // Just the missing file is an error; a level with no solution is an ordinary outcome.
  EXPECT_EQ(log.error_count(), 1u);

  const auto sort = std::find(lines.begin(), lines.end(), "--- Sort ---");
  ASSERT_NE(sort, lines.end());
  const std::vector<std::string> tail(sort + 1, lines.end());
  // The summary lists its five counts twice, the second time after a heading that runs straight
  // into the first count, and closes with the total time: 5 + 5 + 1 = 11.
  ASSERT_EQ(tail.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.end() - 1),
            (std::vector<std::string>{"1 = 1", "2 = 1", "3 = 1", "no solution = 1",
                                      "unreadable = 1", "[Moves] = [Count]1 = 1", "2 = 1", "3 = 1",
                                      "no solution = 1", "unreadable = 1"}));
  ASSERT_TRUE(tail.back().starts_with("---- Total Time = ")) << tail.back();
  // 18 is the length of \"---- Total Time = \", so what is left must be the bare number.
  EXPECT_TRUE(IsSeconds(std::string_view(tail.back()).substr(18))) << tail.back();
  // An exact match of doubles: the log has to write enough digits to read back the same value, so
  // rounding the time for display would break this.
  EXPECT_EQ(std::stod(tail.back().substr(18)), report.seconds);

  // Three solved levels, one unsolved and one unreadable add up to the five asked for; a level
  // belongs to a single group.
  EXPECT_EQ(report.histogram, (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(report.unsolved, std::vector<std::int32_t>{1});
  EXPECT_EQ(report.unreadable, std::vector<std::int32_t>{4});
}

// The test reads the catalogue as the game does: a file that gives the game no board is
// unreadable, said in the game's own line, and never reaches the solver.
TEST(TestCatalogueLevels, AFileThatGivesNoBoardIsUnreadable) {
  const struct {
    const char* text;  // nullptr: no file
    const char* line;
  } cases[] = {
      {nullptr, "Cannot load level file \"LevelsQOR_Sorted/0\": there is no such file"},
      {"<LevelData", "Cannot load level file \"LevelsQOR_Sorted/0\": XML text is not well-formed"},
      {"<LevelData PlayerX=\"0\" PlayerY=\"3\" />",
       "Cannot load level file \"LevelsQOR_Sorted/0\": the player's car must be in row 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempFolder res;
    // With no text nothing is written, so the catalogue folder itself is absent too.
    if (c.text) res.Write("LevelsQOR_Sorted/0.xml", c.text);
    FolderResources resources(res.path());
    MemoryLog log;
    const LevelTestReport report = TestCatalogueLevels(resources, log, 1);
    EXPECT_EQ(report.unreadable, std::vector<std::int32_t>{0});
    EXPECT_TRUE(report.unsolved.empty());
    EXPECT_TRUE(report.histogram.empty());
    // Stops the test here if lines are missing, since the checks below index the first two.
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Load Level 0");
    EXPECT_EQ(log.lines()[1].severity, LogSeverity::Error);
    // Compared by its start, because the reader may add details after the reason.
    EXPECT_TRUE(log.lines()[1].text.starts_with(c.line)) << log.lines()[1].text;
    EXPECT_EQ(log.Count("AI worked for"), 0u);
  }
}

}  // namespace
}  // namespace torva
