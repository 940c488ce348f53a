// The daily level from the menu: which file the day of the year picks, and the countdown to the
// next one once today's is completed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/key.h"
#include "tests/screens/menu_fixture.h"

namespace torva::testing {
namespace {

// Checks how a date becomes a level index and how a stored completion day becomes a visible or
// hidden label. The index cases fill a temporary resource folder with numbered copies of one
// level, set the clock before the menu boots, press the daily button and follow the choice through
// the log and into the game scene. The countdown cases boot first, then write the completion
// fields in Progress and enter the menu again, so the label is judged against that state. Both
// tables run on the shared menu fixture.
std::string ShippedLevelText() {
  std::ifstream in(std::filesystem::path(TORVA_RESOURCES_DIR) / "LevelsQOR_Sorted" / "0.xml");
  std::stringstream text;
  // Copies the whole file in one go; a file that cannot be opened yields an empty string here, not
  // an exception.
  text << in.rdbuf();
  return text.str();
}

std::string DailyName(int i) {
  char name[32];
  // Zero padding makes name order equal number order up to 999: "Day 002" sorts before "Day 010",
  // so file i is also entry i of the list.
  std::snprintf(name, sizeof name, "Day %03d", i);
  return name;
}

// In every case the index is the remainder of the day by the number of files, counted from zero:
// day 45 of 30 files gives 15, day 30 of 30 wraps to 0.
struct DailyCase {
  LocalDateTime date;
  int files;
  int index;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DailyCase.
void PrintTo(const DailyCase& c, std::ostream* out) {
  *out << "day " << c.date.DayOfYear() << " of " << c.files << " files -> " << c.index;
}

class MenuDailyTest : public MenuTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(MenuDailyTest, TheDayOfTheYearPicksTheDailyFile) {
  TempFolder folder;
  // Every file gets the same content, so only the name and the index can tell which one was
  // picked.
  const std::string level = ShippedLevelText();
  for (int i = 0; i < GetParam().files; ++i)
    folder.Write("Daily Levels/" + DailyName(i) + ".xml", level);
  UseResources(folder);
  now = GetParam().date;
  Boot();
  game->PressButton("ButtonDailyLevel");
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentLevel, GetParam().index);
  const int day = now.DayOfYear();
  EXPECT_TRUE(game->log().Contains("DailyLevel => " + std::to_string(day) + " " +
                                   std::to_string(GetParam().index) + " " +
                                   DailyName(GetParam().index)));
  // The log is expected to hold all names in order joined by "+"; a single file gives just "Day
  // 000".
  std::string names = DailyName(0);
  for (int i = 1; i < GetParam().files; ++i) names += "+" + DailyName(i);
  EXPECT_TRUE(game->log().Contains(names));
  // The game scene plays that file.
  game->RunFrames(2);
  EXPECT_TRUE(game->log().Contains("Load Level " + std::to_string(GetParam().index)));
}

INSTANTIATE_TEST_SUITE_P(Days, MenuDailyTest,
                         ::testing::Values(DailyCase{{2024, 2, 14, 9, 0, 0}, 30, 15},   // day 45
                                           DailyCase{{2023, 1, 30, 9, 0, 0}, 30, 0},    // day 30
                                           DailyCase{{2024, 12, 31, 9, 0, 0}, 365, 1},  // day 366
                                           DailyCase{{2023, 1, 1, 0, 0, 0}, 1, 0}),
                         [](const auto& info) {
                           // Suffixes must be unique and hold only letters, digits or underscores,
                           // as in "Day45Of30".
                           return "Day" + std::to_string(info.param.date.DayOfYear()) + "Of" +
                                  std::to_string(info.param.files);
                         });

TEST_F(MenuTest, TheShippedDailyListGivesEachDayOfTheYearItsOwnLevel) {
  now = {2024, 2, 14, 9, 0, 0};
  Boot();
  game->PressButton("ButtonDailyLevel");
  EXPECT_EQ(GameManager::CurrentLevel, 45);
  EXPECT_EQ(Progress::game().LastLevelPlayed, -1) << "the daily level is no catalogue level";
}

TEST_F(MenuTest, ADailyFolderWithoutFilesLeavesThePlayerOnTheMenu) {
  TempFolder folder;
  UseResources(folder);
  Boot();
  // Marks where the log stood after booting, so the loop below looks only at lines the button
  // press caused.
  const std::size_t before = game->log().lines().size();
  game->PressButton("ButtonDailyLevel");
  game->RunFrames(2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_FALSE(GameManager::IsDailyLevel);
  EXPECT_EQ(game->log().Count("holds no daily level"), 1u);
  for (std::size_t i = before; i < game->log().lines().size(); ++i)
    EXPECT_FALSE(game->log().lines()[i].text.empty()) << "no empty list line before the warning";
}

struct CountdownCase {
  const char* name;
  LocalDateTime now;
  int completedDay;
  const char* language;
  const char* text;  // empty: hidden
};
void PrintTo(const CountdownCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuCountdownTest : public MenuTest, public ::testing::WithParamInterface<CountdownCase> {};

// The stored flag must agree with the label: a completion from another day hides the countdown and
// also clears DailyLevelCompleted. Minutes are rounded down: at 18:36:59 there are 5:23:01 left,
// shown as 05:23, and one second before midnight reads 00:00.
TEST_P(MenuCountdownTest, TheCountdownShowsOnlyOnTheDayTheDailyLevelWasCompleted) {
  language = GetParam().language;
  Boot();
  Progress::game().DailyLevelCompleted = true;
  Progress::game().DailyLevelCompletedDay = GetParam().completedDay;
  game->platform().SetNow(GetParam().now);
  Reenter();
  const std::string expected = GetParam().text;
  EXPECT_EQ(Shown("TextTimeToNextDaily"), !expected.empty());
  EXPECT_EQ(Progress::game().DailyLevelCompleted, !expected.empty());
  if (!expected.empty()) {
    EXPECT_EQ(TextOf("TextTimeToNextDaily"), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Times, MenuCountdownTest,
    ::testing::Values(
        CountdownCase{"Evening", {2024, 3, 5, 18, 36, 59}, 65, "English", "resets in 05:23"},
        CountdownCase{"LastSecond", {2024, 3, 5, 23, 59, 59}, 65, "English", "resets in 00:00"},
        CountdownCase{"Midnight", {2024, 3, 5, 0, 0, 0}, 65, "English", "resets in 24:00"},
        CountdownCase{
            "Ukrainian", {2024, 3, 5, 18, 36, 59}, 65, "Ukrainian", "оновлюється через 05:23"},
        CountdownCase{"Yesterday", {2024, 3, 5, 18, 36, 59}, 64, "English", ""},
        CountdownCase{"NewYear", {2025, 1, 1, 8, 0, 0}, 366, "English", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheCountdownFollowsAChangeOfLanguage) {
  developer_mode = true;
  now = {2024, 3, 5, 18, 36, 59};
  Boot();
  Progress::game().DailyLevelCompleted = true;
  Progress::game().DailyLevelCompletedDay = 65;
  Reenter();
  // The menu is not entered again after this key, so the visible labels themselves must change,
  // with the time left still 05:23.
  game->PressKey(Key::Digit3);
  EXPECT_EQ(TextOf("TextTimeToNextDaily"), "обновляется через 05:23");
  EXPECT_EQ(TextOf("ButtonDailyLevelText"), "ЕЖЕДНЕВНЫЙ УРОВЕНЬ");
}

}  // namespace
}  // namespace torva::testing
