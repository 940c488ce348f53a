// The catalogue's numbering of the 1,700 levels by difficulty.
#include <gtest/gtest.h>

#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"

namespace torva {
namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  // The selection is static and outlives a test, so it is reset on both sides and the tests do not
  // depend on their order.
  GameManagerTest() { GameManager::ResetSelection(); }
  ~GameManagerTest() override { GameManager::ResetSelection(); }
  HeadlessGame game_;
};

TEST_F(GameManagerTest, GetLevelGivesTheGlobalIndexAndLogsIt) {
  struct Case {
    Difficulty dif;
    int lvl;
    int global;
  };
  // Level numbers start at 1 and global indices at 0: NORMAL starts after 10 + 280 levels, so
  // NORMAL 1 is 290, and ALIEN 290 is 1410 + 289 = 1699.
  for (const Case& c : {Case{Difficulty::PRACTICE, 1, 0}, Case{Difficulty::PRACTICE, 10, 9},
                        Case{Difficulty::EASY, 1, 10}, Case{Difficulty::NORMAL, 1, 290},
                        Case{Difficulty::MONSTER, 280, 1409}, Case{Difficulty::ALIEN, 1, 1410},
                        Case{Difficulty::ALIEN, 290, 1699}}) {
    game_.log().Clear();
    EXPECT_EQ(GameManager::GetLevel(c.dif, c.lvl), c.global);
    EXPECT_EQ(game_.log().texts(),
              std::vector<std::string>{"Real Level Is " + std::to_string(c.global)});
  }
}

TEST_F(GameManagerTest, TheRangesCoverTheCatalogueOnceInOrder) {
  int expected_first = 0;
  // The running sum matches only if the iteration follows the order of the difficulties and no
  // range leaves a gap.
  for (const auto& [dif, count] : GameManager::LevelsCount) {
    EXPECT_EQ(GameManager::FirstLevelIndex(dif), expected_first) << DifficultyName(dif);
    expected_first += count;
  }
  EXPECT_EQ(expected_first, GameManager::kTotalLevels);
  for (int i = 0; i < GameManager::kTotalLevels; ++i) {
    const Difficulty dif = GameManager::DifficultyOfLevel(i);
    ASSERT_GE(i, GameManager::FirstLevelIndex(dif));
    ASSERT_LT(i, GameManager::FirstLevelIndex(dif) + GameManager::LevelsCount.at(dif));
  }
  EXPECT_THROW(GameManager::DifficultyOfLevel(-1), std::out_of_range);
  EXPECT_THROW(GameManager::DifficultyOfLevel(1700), std::out_of_range);
}

TEST_F(GameManagerTest, CheckLevelDifficultyStepsIntoTheNextRangeOnce) {
  struct Case {
    Difficulty dif;
    int level;
    std::string name_after;
  };
  // The level is a global index. EASY 1000 moves on to NORMAL, which starts at 290, and so reads
  // 1000 - 290 + 1 = 711. ALIEN has no range after it, so 1700 stays there as 291.
  for (const Case& c :
       {Case{Difficulty::PRACTICE, 9, "PRACTICE 10"}, Case{Difficulty::PRACTICE, 10, "EASY 1"},
        Case{Difficulty::EASY, 289, "EASY 280"}, Case{Difficulty::EASY, 290, "NORMAL 1"},
        Case{Difficulty::MONSTER, 1410, "ALIEN 1"}, Case{Difficulty::ALIEN, 1700, "ALIEN 291"},
        // One step at most, even when the index is further on.
        Case{Difficulty::EASY, 1000, "NORMAL 711"}}) {
    GameManager::CurrentDifficulty = c.dif;
    GameManager::CurrentLevel = c.level;
    GameManager::CheckLevelDifficulty();
    EXPECT_EQ(GameManager::GetLevelName(), c.name_after) << c.level;
  }
}

TEST_F(GameManagerTest, OnlyTheLastAlienLevelHasNoNext) {
  for (const auto& [dif, count] : GameManager::LevelsCount) {
    GameManager::CurrentDifficulty = dif;
    GameManager::CurrentLevel = GameManager::FirstLevelIndex(dif) + count - 1;
    EXPECT_EQ(GameManager::NextLevelExists(), dif != Difficulty::ALIEN) << DifficultyName(dif);
  }
  // One before the end, so the answer must depend on the index and not on the difficulty alone.
  GameManager::CurrentLevel = 1410 + 288;  // ALIEN 289
  EXPECT_TRUE(GameManager::NextLevelExists());
}

TEST_F(GameManagerTest, AnUnknownDifficultyIsAnErrorNotAWrongIndex) {
  EXPECT_THROW(GameManager::GetLevel(static_cast<Difficulty>(7), 1), std::out_of_range);
  EXPECT_THROW(GameManager::GetLevel(static_cast<Difficulty>(-1), 1), std::out_of_range);
  // 1410 plus this number does not fit in an int, so the call has to throw instead of wrapping to
  // some other index.
  EXPECT_THROW(GameManager::GetLevel(Difficulty::ALIEN, 2147483647), std::out_of_range);
  // The name, unlike the index, does not throw: an unknown value is given as its number.
  EXPECT_EQ(DifficultyName(static_cast<Difficulty>(7)), "7");
}

}  // namespace
}  // namespace torva
