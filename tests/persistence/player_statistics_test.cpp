// The statistics' totals and the daily streak, from records as the game and other copies leave
// them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "persistence/player_statistics.h"
#include "util/xml.h"

namespace torva {
namespace {

class PlayerStatisticsTest : public ::testing::Test {
 protected:
  HeadlessGame game;  // the catalogue's counts and the records' engine
};

TEST_F(PlayerStatisticsTest, TotalsCountEachCatalogueLevelOnce) {
  Progress::Game flags;
  flags.Levels_Difficulty_1.assign(10, false);
  flags.Levels_Difficulty_1[0] = flags.Levels_Difficulty_1[3] = true;
  flags.Levels_Difficulty_2.assign(1000, true);  // a long list from elsewhere: 280 levels
  LevelRecords records;
  // Level 0 twice (merged copies): its best is 3 stars once. A level past the catalogue and
  // stars out of range count for nothing.
  records.Levels_Difficulty_1 = {{0, 4, 3}, {0, 6, 2}, {3, 9, 1}, {10, 4, 3}, {5, 7, 9}};
  records.Levels_Difficulty_2 = {{279, 20, 2}};
  records.Daily_Levels = {{4, 5, 3}};  // daily levels are no catalogue levels
  records.HintsUsed = 12;
  const PlayerStatistics s = GatherStatistics(flags, records, "2026-12-25");
  EXPECT_EQ(s.levelsCompleted, 2 + 280);
  EXPECT_EQ(s.perfectSolves, 2) << "level 0 and level 5, whose stars read as three";
  EXPECT_EQ(s.stars, 3 + 1 + 3 + 2);
  EXPECT_EQ(s.hintsUsed, 12);
}

TEST_F(PlayerStatisticsTest, TheStreakCountsDaysInARowAcrossMonthsAndYears) {
  struct Case {
    std::vector<std::string> days;
    std::string today;
    int streak;
    int longest;
  };
  const std::vector<Case> cases{
      {{}, "2026-12-25", 0, 0},
      {{"2026-12-25"}, "2026-12-25", 1, 1},
      // Today still open: the streak up to yesterday stands.
      {{"2026-12-23", "2026-12-24"}, "2026-12-25", 2, 2},
      // A day missed ends it.
      {{"2026-12-22", "2026-12-23"}, "2026-12-25", 0, 2},
      {{"2025-12-30", "2025-12-31", "2026-01-01", "2026-01-02"}, "2026-01-02", 4, 4},
      {{"2024-02-28", "2024-02-29", "2024-03-01"}, "2024-03-01", 3, 3},  // a leap day
      {{"2023-02-28", "2023-03-01"}, "2023-03-01", 2, 2},
      {{"2026-01-01", "2026-01-02", "2026-01-03", "2026-12-24", "2026-12-25"}, "2026-12-25", 2, 3},
      // Hand-edited entries that are no dates, and the same day twice, count once or not at all.
      {{"2026-12-25", "2026-12-25", "yesterday", "2026-02-30"}, "2026-12-25", 1, 1},
  };
  for (const Case& c : cases) {
    LevelRecords records;
    records.Daily_Days = c.days;
    const PlayerStatistics s = GatherStatistics({}, records, c.today);
    EXPECT_EQ(s.dailyStreak, c.streak) << c.today << " after " << testing::PrintToString(c.days);
    EXPECT_EQ(s.longestStreak, c.longest) << testing::PrintToString(c.days);
  }
}

TEST_F(PlayerStatisticsTest, ADailyBestsDateIsADayOfTheStreakToo) {
  // Stores of before the days were kept: each daily best's first date still counts.
  LevelRecords records;
  records.Daily_Levels = {{7, 5, 3, "2026-12-24"}, {8, 6, 2, std::nullopt}};
  records.Daily_Days = {"2026-12-25"};
  const PlayerStatistics s = GatherStatistics({}, records, "2026-12-25");
  EXPECT_EQ(s.dailyStreak, 2);
  EXPECT_EQ(s.longestStreak, 2);
}

TEST_F(PlayerStatisticsTest, DaysAndHintsMergeAndStopAtTheirLimits) {
  LevelRecords held;
  held.RecordDailyDay("2026-12-25");
  held.RecordDailyDay("2026-12-23");
  held.RecordDailyDay("2026-12-25");
  held.RecordDailyDay("not a day");
  EXPECT_EQ(held.Daily_Days, (std::vector<std::string>{"2026-12-23", "2026-12-25"}));
  held.HintsUsed = 5;

  LevelRecords other;
  other.Daily_Days = {"2026-12-24"};
  other.HintsUsed = 9;
  held.MergeStored(other);
  EXPECT_EQ(held.Daily_Days, (std::vector<std::string>{"2026-12-23", "2026-12-24", "2026-12-25"}));
  EXPECT_EQ(held.HintsUsed, 9) << "the larger count of the two copies";

  held.CountHint();
  EXPECT_EQ(held.HintsUsed, 10);
  held.HintsUsed = std::numeric_limits<std::int32_t>::max();
  held.CountHint();
  EXPECT_EQ(held.HintsUsed, std::numeric_limits<std::int32_t>::max());
  held.HintsUsed = -4;  // hand-edited
  held.CountHint();
  EXPECT_EQ(held.HintsUsed, 1);
}

TEST_F(PlayerStatisticsTest, RecordsWithoutDaysOrHintsReadAsBeforeAndKeepThemWhenThere) {
  // The text the game stored before the days and the hint count were kept.
  std::vector<XmlFieldFault> faults;
  const std::string old =
      "<Records><Levels_Difficulty_1><Best Level=\"2\" Moves=\"5\" Stars=\"3\"/>"
      "</Levels_Difficulty_1></Records>";
  const LevelRecords read = XML::Deserialize<LevelRecords>(old, faults);
  EXPECT_TRUE(faults.empty());
  EXPECT_TRUE(read.Daily_Days.empty());
  EXPECT_EQ(read.HintsUsed, 0);

  LevelRecords kept;
  kept.RecordDailyDay("2026-12-25");
  kept.HintsUsed = 3;
  const LevelRecords again = XML::Deserialize<LevelRecords>(XML::Serialize(kept), faults);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(again, kept);
}

}  // namespace
}  // namespace torva
