// The rate-us detour in a whole run of the game: at the sixth level of a difficulty and every
// tenth after it, until the player once goes to the store page; rated through the pointer and
// left through its buttons or the back key.
#include <gtest/gtest.h>

#include <string>

#include "engagement/game_links.h"
#include "engine/button.h"
#include "engine/key.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "tests/e2e/whole_game_fixture.h"

namespace torva::testing {
namespace {

const std::string kMail =
    "mailto:" + std::string(GameLinks::kFeedbackMail) + "?subject=FEEDBACK/SUGGESTION&body=";

class RateUsFlow : public WholeGameTest {
 protected:
  // From a first start: practice, then on with the next-level button to EASY 5 (global 14),
  // played to the end; its panel's next button leads to EASY 6, a rate-us level.
  void PlayIntoTheRateUsLevel() {
    Start();
    PressAndLoad("ButtonStart", "GameLevel");
    ASSERT_NO_FATAL_FAILURE(StepTo(14));
    ASSERT_EQ(HudLevelLabel(), "EASY 5");
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    PressAndLoad("ButtonNext", "RateUs");
    ASSERT_EQ(GameManager::CurrentLevel, 15);
  }
  bool RateInteractable() const {
    return game->engine().Find("ButtonRateYes")->GetComponent<Button>()->interactable();
  }
  // Waits for the panel's way out: the level it was about to start.
  void WaitForTheLevel() {
    game->RunUntilSceneLoaded("GameLevel", 10);
    game->RunFrames(2);
  }
};

TEST_F(RateUsFlow, FourStarsAndRateOpenTheStorePageStartTheLevelAndTheDetourNeverComesAgain) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheRateUsLevel());
  EXPECT_FALSE(RateInteractable()) << "no rating yet";
  TapWidget("Star4");
  EXPECT_TRUE(RateInteractable());
  game->PressButton("ButtonRateYes");
  ASSERT_FALSE(game->platform().opened_urls().empty());
  EXPECT_EQ(game->platform().opened_urls().back(), GameLinks::kStorePage);
  WaitForTheLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 15);
  EXPECT_EQ(HudLevelLabel(), "EASY 6");
  EXPECT_TRUE(Progress::game().IsRateUs);

  // EASY 16 and 26 would have been rate-us levels; not any more, in this run or the next.
  ASSERT_NO_FATAL_FAILURE(StepTo(25));
  Restart();
  PressAndLoad("ButtonCurrentLevel", "GameLevel");
  EXPECT_EQ(GameManager::CurrentLevel, 25);
  ASSERT_NO_FATAL_FAILURE(StepTo(35));
  EXPECT_EQ(game->platform().opened_urls().size(), 0u) << "nothing opened in the second run";
}

TEST_F(RateUsFlow, TwoStarsLeadToTheFeedbackMailAndTheDetourComesAgainTenLevelsOn) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheRateUsLevel());
  TapWidget("Star2");
  game->PressButton("ButtonRateYes");
  EXPECT_TRUE(game->platform().opened_urls().empty()) << "no store page for two stars";
  EXPECT_TRUE(Shown("ObjFeedback"));
  EXPECT_FALSE(Shown("ObjRateUs"));
  game->PressButton("ButtonFeedbackYes");
  ASSERT_EQ(game->platform().opened_urls().size(), 1u);
  EXPECT_EQ(game->platform().opened_urls().back(), kMail);
  WaitForTheLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 15);
  EXPECT_FALSE(Progress::game().IsRateUs);

  ASSERT_NO_FATAL_FAILURE(StepTo(24));
  ASSERT_NO_FATAL_FAILURE(PressNextLevel("RateUs"));
  EXPECT_EQ(GameManager::CurrentLevel, 25);
}

TEST_F(RateUsFlow, BackOrNotNowLeavesForTheLevelWithNothingOpened) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheRateUsLevel());
  game->PressKey(Key::Back);
  WaitForTheLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 15);
  EXPECT_EQ(HudLevelLabel(), "EASY 6");

  // Ten levels on the panel comes again; NOT NOW shows only after two seconds.
  ASSERT_NO_FATAL_FAILURE(StepTo(24));
  ASSERT_NO_FATAL_FAILURE(PressNextLevel("RateUs"));
  EXPECT_THROW(game->PressButton("ButtonRateNo"), std::runtime_error);
  game->RunSeconds(2.5f);
  game->PressButton("ButtonRateNo");
  EXPECT_TRUE(Shown("ObjFeedback"));
  game->PressButton("ButtonFeedbackNo");
  WaitForTheLevel();
  EXPECT_EQ(GameManager::CurrentLevel, 25);
  EXPECT_TRUE(game->platform().opened_urls().empty());
  EXPECT_FALSE(Progress::game().IsRateUs);
}

}  // namespace
}  // namespace torva::testing
