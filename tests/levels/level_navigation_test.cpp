// Navigation between levels: selection, last level played, and which scene loads.
#include <gtest/gtest.h>

#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"

namespace torva {
namespace {

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    GameManager::ResetSelection();
    // The scenes build nothing: the tests ask which scene was requested, and the names have to be
    // registered so that RunFrames can complete a load.
    for (const char* scene : {"Menu", "GameLevel", "RateUs"})
      game_.RegisterScene(scene, [](Engine&) {});
  }
  ~NavigationTest() override { GameManager::ResetSelection(); }

  static void Select(Difficulty dif, int level) {
    // Both fields are set directly and unchecked. The level is a global index, so the caller has
    // to pick one that belongs to the difficulty.
    GameManager::CurrentDifficulty = dif;
    GameManager::CurrentLevel = level;
  }
  // The scene that has been requested but not yet loaded. It stays set until a frame runs, and is
  // empty when nothing was requested since.
  std::optional<std::string> Pending() { return game_.engine().scenes().pending_scene(); }

  HeadlessGame game_;
};

TEST_F(NavigationTest, NextLevelCrossesIntoTheNextDifficulty) {
  struct Case {
    Difficulty dif;
    int level;
    int next;
    std::string name;
  };
  // HARD starts at 10 + 280 + 280 = 570, so index 601 is HARD 32; the other three cases start on
  // the last level of their difficulty.
  for (const Case& c :
       {Case{Difficulty::MONSTER, 1409, 1410, "ALIEN 1"},
        Case{Difficulty::EASY, 289, 290, "NORMAL 1"}, Case{Difficulty::PRACTICE, 9, 10, "EASY 1"},
        Case{Difficulty::HARD, 600, 601, "HARD 32"}}) {
    Select(c.dif, c.level);
    game_.log().Clear();
    LevelNavigation::LoadNextLevel();
    EXPECT_EQ(GameManager::CurrentLevel, c.next);
    EXPECT_EQ(GameManager::GetLevelName(), c.name);
    EXPECT_EQ(Progress::game().LastLevelPlayed, c.next);
    EXPECT_EQ(Pending(), "GameLevel");
    // The log line has the difficulty without the number, so the name is cut at the space: "ALIEN
    // 1" gives "ALIEN".
    EXPECT_TRUE(game_.log().Contains("New level = " + std::to_string(c.next) + " | " +
                                     c.name.substr(0, c.name.find(' '))));
  }
}

TEST_F(NavigationTest, RateUsDetourAtEveryTenthLevelOutsidePractice) {
  struct Case {
    Difficulty dif;
    int lvl;
    bool rated;
    std::string scene;
  };
  // The detour falls on global indices that end in 5: EASY 6 is 10 + 6 - 1 = 15. PRACTICE 6 is
  // index 5 and is left out, and so is a player whose IsRateUs is set.
  for (const Case& c : {Case{Difficulty::EASY, 6, false, "RateUs"},  // global 15
                        Case{Difficulty::EASY, 7, false, "GameLevel"},
                        Case{Difficulty::EASY, 16, false, "RateUs"},  // global 25
                        Case{Difficulty::EASY, 6, true, "GameLevel"},
                        Case{Difficulty::PRACTICE, 6, false, "GameLevel"},
                        Case{Difficulty::NORMAL, 6, false, "RateUs"}}) {  // global 295
    GameManager::CurrentDifficulty = c.dif;
    Progress::game().IsRateUs = c.rated;
    game_.log().Clear();
    LevelNavigation::LoadLevelFromShop(c.lvl);
    const int global = GameManager::FirstLevelIndex(c.dif) + c.lvl - 1;
    EXPECT_EQ(GameManager::CurrentLevel, global);
    EXPECT_EQ(Progress::game().LastLevelPlayed, global);
    // No frame runs between the cases, so each request has to replace the one still pending from
    // the case before.
    EXPECT_EQ(Pending(), c.scene) << DifficultyName(c.dif) << " " << c.lvl;
    EXPECT_TRUE(game_.log().Contains("Load level " + std::to_string(c.lvl) + " -> " +
                                     std::to_string(global) + " | " + DifficultyName(c.dif)));
  }
  Progress::game().IsRateUs = false;
  // Stepping on from 14 lands on 15, so the detour applies to the next level as well as to a
  // choice from the shop.
  Select(Difficulty::EASY, 14);
  LevelNavigation::LoadNextLevel();
  EXPECT_EQ(Pending(), "RateUs");
}

TEST_F(NavigationTest, LoadLevelPlaysTheCurrentLevelAndClearsTheDailyFlag) {
  Select(Difficulty::EASY, 42);
  GameManager::IsDailyLevel = true;
  // The difficulty is taken from the call, while the 3 leaves CurrentLevel at 42.
  LevelNavigation::LoadLevel(Difficulty::HARD, 3);
  EXPECT_EQ(GameManager::CurrentLevel, 42);
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::HARD);
  EXPECT_FALSE(GameManager::IsDailyLevel);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 42);
  EXPECT_EQ(Pending(), "GameLevel");
}

TEST_F(NavigationTest, DailyLevelsKeepDifficultyAndLastLevelThroughRestartAndNext) {
  Select(Difficulty::SUPER, 900);
  Progress::game().LastLevelPlayed = 900;
  // CurrentLevel now holds a position in the daily list, and only the flag tells it from a
  // catalogue index. Storing this 3 as the last level played would make Continue resume PRACTICE
  // 4.
  LevelNavigation::LoadDailyLevel(3);
  EXPECT_EQ(GameManager::CurrentLevel, 3);
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::SUPER);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 900);

  LevelNavigation::RestartLevel();
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentLevel, 3);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 900);
  EXPECT_EQ(Pending(), "GameLevel");

  LevelNavigation::LoadNextLevel();
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentLevel, 4);
  // Catalogue index 4 belongs to PRACTICE, so the difficulty must not be worked out from the index
  // while the flag is set.
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::SUPER);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 900);

  // The contrast: with the flag cleared, the same restart does store the level as the last one
  // played.
  GameManager::IsDailyLevel = false;
  Select(Difficulty::SUPER, 901);
  LevelNavigation::RestartLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 901);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 901);
}

TEST_F(NavigationTest, PrevLevelStepsBackAcrossDifficultiesAndStopsAtTheFirstLevel) {
  Select(Difficulty::EASY, 10);  // EASY 1
  LevelNavigation::LoadPrevLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 9);
  EXPECT_EQ(GameManager::GetLevelName(), "PRACTICE 10");
  EXPECT_EQ(Progress::game().LastLevelPlayed, 9);
  EXPECT_EQ(Pending(), "GameLevel");

  // A step back inside a range: 1411 to 1410 must keep ALIEN, as 1410 is its first index.
  Select(Difficulty::ALIEN, 1411);
  LevelNavigation::LoadPrevLevel();
  EXPECT_EQ(GameManager::GetLevelName(), "ALIEN 1");

  game_.RunFrames(1);  // the pending load completes
  Select(Difficulty::PRACTICE, 0);
  Progress::game().LastLevelPlayed = 0;
  LevelNavigation::LoadPrevLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 0);
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::PRACTICE);
  // This proves something only because a frame ran beforehand; otherwise GameLevel from the
  // earlier step would still be pending.
  EXPECT_EQ(Pending(), std::nullopt);
}

TEST_F(NavigationTest, PrevOnTheDailyLevelStepsBackAlongTheDailyList) {
  Select(Difficulty::SUPER, 900);
  Progress::game().LastLevelPlayed = 900;
  LevelNavigation::LoadDailyLevel(2);
  // Completing the daily load empties the pending scene, so the GameLevel seen below comes from
  // LoadPrevLevel.
  game_.RunFrames(1);
  game_.log().Clear();
  LevelNavigation::LoadPrevLevel();
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentLevel, 1);
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::SUPER);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 900) << "Continue still resumes SUPER 51";
  EXPECT_EQ(Pending(), "GameLevel");
  EXPECT_TRUE(game_.log().Contains("New level = 1 | SUPER"));

  game_.RunFrames(1);
  LevelNavigation::LoadPrevLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 0);
  game_.RunFrames(1);
  LevelNavigation::LoadPrevLevel();  // the first daily level has none before it
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentLevel, 0);
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::SUPER);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 900);
  EXPECT_EQ(Pending(), std::nullopt);

  // Next and previous are one step of the same walk.
  LevelNavigation::LoadNextLevel();
  // The walk is 0, 1, 2 and back to 1, with a frame after each step forward to let its load
  // complete.
  game_.RunFrames(1);
  LevelNavigation::LoadNextLevel();
  game_.RunFrames(1);
  LevelNavigation::LoadPrevLevel();
  EXPECT_TRUE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::CurrentLevel, 1);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 900);
}

TEST_F(NavigationTest, NextLevelDoesNothingOnTheLastLevel) {
  // 1699 is the last of the 1700 indices, so there is no range left to step into.
  Select(Difficulty::ALIEN, 1699);
  Progress::game().LastLevelPlayed = 1699;
  LevelNavigation::LoadNextLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 1699);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 1699);
  EXPECT_EQ(Pending(), std::nullopt);
}

TEST_F(NavigationTest, LastLevelRestoresTheDifficultyOfItsRange) {
  struct Case {
    int stored;
    int level;
    std::string name;
  };
  // The difficulty is not stored and has to follow from the index: 600 lies in HARD, which starts
  // at 570, so it is HARD 31. Stored values outside the catalogue are pulled to its nearest end,
  // -1 to 0 and 5000 to 1699.
  for (const Case& c :
       {Case{600, 600, "HARD 31"}, Case{10, 10, "EASY 1"}, Case{1699, 1699, "ALIEN 290"},
        Case{-1, 0, "PRACTICE 1"}, Case{5000, 1699, "ALIEN 290"}}) {
    GameManager::ResetSelection();  // as after a start of the program
    // Set on purpose, so that the check below shows LoadLastLevel clearing it. Left set, the
    // stored index would be taken for a daily position.
    GameManager::IsDailyLevel = true;
    Progress::game().LastLevelPlayed = c.stored;
    LevelNavigation::LoadLastLevel();
    EXPECT_EQ(GameManager::CurrentLevel, c.level);
    EXPECT_EQ(GameManager::GetLevelName(), c.name);
    EXPECT_FALSE(GameManager::IsDailyLevel);
    EXPECT_EQ(Pending(), "GameLevel");
  }
}

}  // namespace
}  // namespace torva
