// The menu's statistics panel as a player meets it: the totals, Back, and on a page the progress
// file kept as a download and brought back from a chosen file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/transform.h"
#include "levels/catalogue_boards.h"
#include "persistence/progress_export.h"
#include "screens/menu_controller.h"
#include "tests/screens/menu_fixture.h"

namespace torva::testing {
namespace {

class StatisticsPanelTest : public MenuTest {
 protected:
  // The number on a card of the panel.
  std::string Card(std::string_view card) const {
    Transform* value = Object(card).transform().Find("Value");
    if (value == nullptr) throw std::runtime_error(std::string(card) + " has no Value");
    return value->game_object().RequireComponent<Text>().text();
  }
  void Open() {
    game->PressButton("ButtonStatistics");
    game->RunSeconds(MenuController::kSlideSeconds + 0.05f);
  }
  // Some progress: two PRACTICE levels, one at par; three dailies on days in a row.
  void Play() {
    Progress::game().Levels_Difficulty_1.assign(10, false);
    Progress::game().Levels_Difficulty_1[0] = Progress::game().Levels_Difficulty_1[1] = true;
    Progress::records().Levels_Difficulty_1 = {{0, 3, 3}, {1, 9, 1}};
    for (const char* day : {"2024-02-12", "2024-02-13", "2024-02-14"})
      Progress::records().RecordDailyDay(day);
    Progress::records().HintsUsed = 4;
  }
  std::string ExportOfTheStore() {
    const CatalogueBoards catalogue = ReadCatalogueBoards(game->resources());
    return ProgressExportText(catalogue, Progress::game(), Progress::records());
  }
};

TEST_F(StatisticsPanelTest, TheChartButtonSlidesInTheTotalsAndBackSlidesThemAway) {
  Boot();
  Play();
  EXPECT_FALSE(Shown("PanelStatistics"));
  Open();
  EXPECT_TRUE(Shown("PanelStatistics"));
  EXPECT_FALSE(Shown("PanelMenu"));
  EXPECT_EQ(X("PanelStatistics"), 0);
  EXPECT_TRUE(Shown("ButtonBack"));
  EXPECT_EQ(Card("LevelsCompleted"), "2");
  EXPECT_EQ(Card("PerfectSolves"), "1");
  EXPECT_EQ(Card("Stars"), "4");
  EXPECT_EQ(Card("HintsUsed"), "4");
  EXPECT_EQ(Card("DailyStreak"), "3") << "the test's today is 2024-02-14";
  EXPECT_EQ(Card("LongestStreak"), "3");
  // The desktop moves progress files by its command line: no buttons for it here.
  EXPECT_FALSE(Shown("ButtonExport"));
  EXPECT_FALSE(Shown("ButtonImport"));

  game->PressKey(Key::Back);
  game->RunSeconds(MenuController::kSlideSeconds + 0.05f);
  EXPECT_TRUE(Shown("PanelMenu"));
  EXPECT_FALSE(Shown("PanelStatistics"));
  EXPECT_EQ(X("PanelStatistics"), 1300);
  EXPECT_FALSE(Shown("ButtonBack"));
}

TEST_F(StatisticsPanelTest, InUkrainianTheTitleAndCaptionsAreUkrainian) {
  language = "Ukrainian";
  Boot();
  Open();
  EXPECT_EQ(TextOf("TextStatistics"), "СТАТИСТИКА");
  Transform* caption = Object("HintsUsed").transform().Find("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->game_object().RequireComponent<Text>().text(), "Використано порад");
}

TEST_F(StatisticsPanelTest, APageOffersTheExportAsAFileOfTheStoresProgress) {
  Boot();
  game->platform().SetTransfersFiles(true);
  Play();
  Open();
  ASSERT_TRUE(Shown("ButtonExport"));
  game->PressButton("ButtonExport");
  ASSERT_EQ(game->platform().offered_files().size(), 1u);
  EXPECT_EQ(game->platform().offered_files()[0].name, "torva-progress.json");
  EXPECT_EQ(game->platform().offered_files()[0].text, ExportOfTheStore());
  EXPECT_EQ(TextOf("TextTransfer"), "Progress file saved");
}

TEST_F(StatisticsPanelTest, AChosenFileIsMergedAndSavedAndABadOneChangesNothing) {
  Boot();
  game->platform().SetTransfersFiles(true);
  Play();
  const std::string exported = ExportOfTheStore();
  // A fresh store takes the file in.
  Progress::game().Levels_Difficulty_1.assign(10, false);
  Progress::records() = {};
  Open();
  EXPECT_EQ(Card("LevelsCompleted"), "0");

  for (const char* bad : {"", "not json", "{\"format\": \"torva-progress\", \"version\": 2}"}) {
    game->platform().SetFileToChoose(std::string(bad));
    game->PressButton("ButtonImport");
    game->RunFrames(2);
    EXPECT_EQ(TextOf("TextTransfer"), "Not a progress file") << bad;
    EXPECT_EQ(Card("LevelsCompleted"), "0") << bad;
  }
  // A chooser closed without a choice: nothing happens, and nothing is said.
  game->platform().SetFileToChoose(std::nullopt);
  game->PressButton("ButtonImport");
  game->RunFrames(2);
  EXPECT_EQ(TextOf("TextTransfer"), "Not a progress file");

  game->platform().SetFileToChoose(exported);
  game->PressButton("ButtonImport");
  game->RunFrames(2);
  EXPECT_EQ(TextOf("TextTransfer"), "Progress imported");
  EXPECT_EQ(Card("LevelsCompleted"), "2");
  EXPECT_EQ(Card("PerfectSolves"), "1");
  EXPECT_EQ(Card("Stars"), "4");
  EXPECT_EQ(game->platform().choosers_shown(), 5);
  EXPECT_TRUE(game->log().Contains("Progress imported from a chosen file"));
  // Saved at once: the store holds what an export of it gives.
  EXPECT_EQ(ExportOfTheStore(), exported);
  EXPECT_NE(game->store().GetString("Progress+Records+_records").value_or("").find("Stars=\"3\""),
            std::string::npos);
}

}  // namespace
}  // namespace torva::testing
