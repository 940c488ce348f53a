// Writing a chosen level set: the files the game reads, in day order, nothing of an older set
// left, the same bytes from the same seed, and a set that passes the level check.
#include "tools/levels/level_set_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/board_notation.h"
#include "levels/level_file.h"
#include "tests/support/temp_folder.h"
#include "tools/levels/cluster.h"
#include "tools/levels/level_check.h"
#include "tools/levels/pool.h"

namespace torva::levelgen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A small pool of distinct puzzles, one of each slide count from 1 to 24.
std::vector<PoolEntry> SmallPool() {
  std::vector<PoolEntry> entries;
  // One analyser serves the whole list; a report is used up before the next board is analysed.
  ClusterAnalyser analyser;
  for (const char* board :
       {"H 2 0 2",
        "H 2 0 2, V 1 5 2",
        "H 2 0 2, H 4 4 2, V 2 5 2, H 1 5 1",
        "H 2 0 2, H 5 1 3, H 5 4 2, V 0 5 3",
        "H 2 0 2, H 1 0 3, H 1 3 3, H 4 2 3, V 3 1 2, V 2 4 2",
        "H 2 0 2, H 3 1 3, H 3 4 2, H 4 4 2, H 5 3 3, V 0 5 3",
        "H 2 0 2, H 3 4 2, H 4 2 2, H 4 4 2, H 5 2 2, H 5 4 2, V 0 5 3",
        "H 2 0 2, H 3 4 2, H 4 2 2, H 4 4 2, H 5 2 2, H 5 4 2, V 1 4 2, V 0 5 3",
        "H 2 0 2, H 1 0 3, H 1 3 2, H 4 1 3, H 5 1 3, H 5 4 2, V 3 0 2, V 2 3 2, V 2 4 2, V 0 5 2, "
        "V 2 5 3",
        "H 2 2 2, H 1 0 3, H 1 3 2, H 4 1 2, H 4 4 2, H 5 4 2, V 3 3 2, V 2 4 2, V 0 5 3",
        "H 2 0 2, H 1 0 2, H 1 2 2, H 3 4 2, H 5 2 2, V 2 2 3, V 2 3 2, V 4 4 2, V 0 5 3, H 5 0 1",
        "H 2 0 2, H 3 0 3, H 4 0 3, H 5 0 3, V 0 2 3, V 1 5 3",
        "H 2 3 2, H 1 0 3, H 1 3 2, H 4 0 2, H 5 4 2, V 2 0 2, V 2 2 3, V 3 3 3, V 0 5 3",
        "H 2 3 2, H 1 2 2, H 1 4 2, H 3 3 2, H 4 0 3, H 5 0 3, V 0 0 2, V 2 0 2, V 0 1 2, V 2 1 2, "
        "V 4 4 2, V 2 5 2, V 4 5 2",
        "H 2 2 2, H 1 0 2, H 3 4 2, H 4 0 2, V 2 1 2, V 3 3 2, V 0 4 3, H 5 3 1",
        "H 2 0 2, H 1 0 3, H 3 3 2, H 4 1 2, H 5 1 2, V 3 0 2, V 2 2 2, V 4 3 2, V 0 4 3, V 0 5 2",
        "H 2 1 2, H 1 1 3, H 4 3 3, H 5 0 2, H 5 4 2, V 0 0 3, V 4 2 2, V 0 4 3, V 0 5 3",
        "H 2 0 2, H 1 0 3, H 3 3 2, H 4 1 2, H 5 1 2, V 4 0 2, V 2 2 2, V 0 3 2, V 0 4 3, V 1 5 2, "
        "V 3 5 2",
        "H 2 0 2, H 1 2 2, H 1 4 2, H 4 2 3, H 5 2 2, H 5 4 2, V 0 0 2, V 3 0 2, V 4 1 2, V 2 2 2, "
        "V 2 4 2, V 2 5 3",
        "H 2 0 2, H 1 1 3, H 1 4 2, H 3 0 3, H 4 0 2, H 4 2 2, H 5 0 2, H 5 2 2, V 0 0 2, V 2 3 2, "
        "V 3 4 2, V 3 5 2",
        "H 2 1 2, H 1 3 3, H 3 1 2, H 4 3 2, H 5 0 2, H 5 2 2, V 0 0 2, V 2 0 2, V 0 1 2, V 2 3 2, "
        "V 2 4 2, V 2 5 3, H 4 2 1",
        "H 2 0 2, H 1 2 3, H 3 4 2, H 5 2 2, V 0 0 2, V 0 1 2, V 2 3 2, V 4 4 2, V 0 5 3, H 0 3 1, "
        "H 5 1 1",
        "H 2 0 2, H 1 0 2, H 1 2 2, H 3 0 3, H 4 2 3, H 5 2 3, V 4 0 2, V 2 3 2, V 0 4 2, V 2 4 2, "
        "V 0 5 2, V 2 5 2",
        "H 2 0 2, H 1 2 2, H 1 4 2, H 3 0 2, H 4 0 3, H 5 0 2, V 0 0 2, V 2 2 2, V 3 3 2, V 3 4 2, "
        "V 2 5 2, V 4 5 2"}) {
    // The entry holds the farthest board the analyser reports for the cluster and its slide count,
    // not the board as listed above. The listed boards are thus just a way into their clusters,
    // and a changed one may alter the counts that the plan below relies on.
    const ClusterReport r = analyser.Analyse(ParseBoardNotation(board));
    entries.push_back({r.farthest, r.key, 0, ToBoardNotation(r.farthestBoard)});
  }
  return entries;
}

SelectionPlan SmallPlan() {
  SelectionPlan plan;
  // This asks for 3 + 6 + 4 = 13 levels, and the daily count below for 5 more, which fits in the
  // pool's 24 distinct puzzles. Raise these numbers only together with the pool.
  plan.difficultyCounts = {3, 6, 4};
  plan.spare = 1;
  // The limits cut the pool's range of 1 to 24 slides: four puzzles have at most 4 slides, and
  // thirteen have 12 or more.
  plan.practiceMaxSlides = 4;
  plan.middleMinSlides = 5;
  plan.lastMinSlides = 12;
  plan.dailyCount = 5;
  plan.dailyMinSlides = 2;
  plan.dailyMaxSlides = 30;
  plan.dailyMinStep = 0;
  plan.dailyMinLook = 0;
  return plan;
}

LevelSet SmallSet(std::uint64_t seed) {
  // The pool is analysed once, on the first call, and shared by later calls, so two sets can
  // differ only through their seed.
  static const std::vector<PoolEntry> pool = SmallPool();
  return SelectLevels(pool, seed, SmallPlan());
}

// Maps file name to content. A directory is listed in no fixed order, but the map sorts by name,
// which the day order check below depends on; binary mode keeps line ends as written.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files[entry.path().filename().string()] = text.str();
  }
  return files;
}

// The index counts from 0 and the name from 1. The number is padded to at least three digits, and
// to four once the set has 1000 days; without the padding, \"Daily 10\" would sort before \"Daily
// 2\".
TEST(LevelSetFiles, DailyNamesListInDayOrder) {
  EXPECT_EQ(DailyLevelName(0, 366), "Daily 001");
  EXPECT_EQ(DailyLevelName(9, 366), "Daily 010");
  EXPECT_EQ(DailyLevelName(365, 366), "Daily 366");
  EXPECT_EQ(DailyLevelName(0, 1000), "Daily 0001");
  EXPECT_EQ(DailyLevelName(999, 1000), "Daily 1000");
}

TEST(LevelSetFiles, RefusesABoardTheGameCannotPlay) {
  // The player is the first piece. A level file gives just PlayerX and PlayerY for it, with no
  // direction or length, so an upright player or one of length 3 has no way to be stored and must
  // be refused.
  EXPECT_THROW(ToLevelData({ParseBoardNotation("V 1 0 2"), 1, ""}), std::invalid_argument);
  EXPECT_THROW(ToLevelData({ParseBoardNotation("H 2 0 3"), 1, ""}), std::invalid_argument);
}

TEST(LevelSetFiles, WritesTheSetAsTheGameReadsIt) {
  const LevelSet set = SmallSet(7);
  TempFolder res;
  // Leftovers of an older set: neither name belongs to the new one, so they show whether old
  // levels are cleared and not merely overwritten.
  res.Write("Daily Levels/Daily 01.xml", "a hand-made level of an older set");
  res.Write("LevelsQOR/99.xml", "a level of an older, larger set");
  res.Write("Sounds/Click.wav", "other resources stay");
  std::size_t last = 0;
  WriteLevelSet(set, res.path(), [&](std::size_t done, std::size_t total) {
    // Progress must rise by one per file across both folders, against a total that stays the same.
    EXPECT_EQ(done, last + 1);
    EXPECT_EQ(total, set.source.size() + set.daily.size());
    last = done;
  });
  // Catches a callback that stops early or is never called, which the checks inside it cannot
  // notice.
  EXPECT_EQ(last, set.source.size() + set.daily.size());

  const auto source = FilesOf(res.path() / "LevelsQOR");
  // The equal count proves that 99.xml is gone; the loop then finds every number from 0 up, as
  // at() throws on a missing name.
  ASSERT_EQ(source.size(), set.source.size());
  for (std::size_t i = 0; i < set.source.size(); ++i) {
    const std::string& text = source.at(std::to_string(i) + ".xml");
    const ParsedLevel level = ParseLevel(text);
    EXPECT_EQ(level.data.PerfectMoves, set.source[i].perfectMoves);
    EXPECT_EQ(ToBoardNotation(level.board), ToBoardNotation(set.source[i].board));
    // A board with no cars besides the player may be written as a single self-closing element,
    // hence the two endings. Both need the final line break.
    EXPECT_TRUE(text.ends_with("</LevelData>\n") || text.ends_with("/>\n")) << text;
  }
  const auto daily = FilesOf(res.path() / "Daily Levels");
  ASSERT_EQ(daily.size(), set.daily.size());
  std::size_t day = 0;
  for (const auto& [name, text] : daily) {  // in name order
    // The map hands out names in text order, so a match with the running day shows that sorting by
    // name gives the days in order.
    EXPECT_EQ(name, DailyLevelName(day, set.daily.size()) + ".xml");
    EXPECT_EQ(ParseLevel(text).data.PerfectMoves, set.daily[day].perfectMoves);
    ++day;
  }
  EXPECT_TRUE(fs::exists(res.path() / "Sounds/Click.wav"));
  // The temporary folder name must not outlive the write, or a half-built set could be mistaken
  // for resources.
  EXPECT_FALSE(fs::exists(res.path() / "LevelsQOR.new"));

  // The check solves the written files again and compares puzzles across both folders, so wrong
  // slide counts and a puzzle used twice would show up here.
  const LevelCheckResult check =
      CheckLevelFolders({res.path() / "LevelsQOR", res.path() / "Daily Levels"}, 2);
  EXPECT_EQ(check.levels, set.source.size() + set.daily.size());
  // front() is evaluated just when the expectation fails, that is, when there is at least one
  // fault to print.
  EXPECT_TRUE(check.faults.empty()) << check.faults.front();
}

TEST(LevelSetFiles, TheSameSeedWritesTheSameBytes) {
  // Selection and writing are both repeated, into separate folders, so the comparison covers file
  // names as well as bytes.
  TempFolder a, b;
  WriteLevelSet(SmallSet(3), a.path());
  WriteLevelSet(SmallSet(3), b.path());
  EXPECT_EQ(FilesOf(a.path() / "LevelsQOR"), FilesOf(b.path() / "LevelsQOR"));
  EXPECT_EQ(FilesOf(a.path() / "Daily Levels"), FilesOf(b.path() / "Daily Levels"));
}

}  // namespace
}  // namespace torva::levelgen
