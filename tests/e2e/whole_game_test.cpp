// The whole game from "Startup", through the pointer and keys only: the first and later starts,
// the menu's panels, continuing, playing on from level to level, the daily level and its
// countdown, and progress that outlives the process.
#include <gtest/gtest.h>

#include <string>

#include "engine/key.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "screens/menu_controller.h"
#include "tests/e2e/whole_game_fixture.h"

namespace torva::testing {
namespace {

// Each test starts the game with Start, presses widgets by name and reads the outcome back from
// labels, the menu's stage and the stored progress. A press that changes the scene goes through
// PressAndLoad, which waits for the load, while a press that only moves the menu's panels needs
// WaitSlides before the next check. Restart builds a new game on the same store, so whatever a
// test still finds afterwards came from storage. The order of the names here is the order in which
// Counts prints.
const char* const kDifficulties[] = {"PRACTICE", "EASY",    "NORMAL", "HARD",
                                     "SUPER",    "MONSTER", "ALIEN"};

class WholeGame : public WholeGameTest {
 protected:
  // Looked up anew on each call, because the tests leave the menu scene and come back to it.
  MenuController& menu() const {
    auto* m = game->engine().FindComponent<MenuController>();
    if (m == nullptr) throw std::runtime_error("no menu in the scene");
    return *m;
  }
  // CountOn finds only active buttons and throws otherwise, so the difficulty panel has to be on
  // the screen when this is called.
  std::string Counts() const {
    std::string out;
    for (const char* d : kDifficulties) out += (out.empty() ? "" : " ") + CountOn(d);
    return out;
  }
};

TEST_F(WholeGame, TheFirstStartSchedulesTheRemindersAndShowsTheFirstTimeMenu) {
  Start();
  const auto& pending = game->platform().pending_notifications();
  // Fatal on a mismatch, since front() and back() below must not run on an empty list.
  ASSERT_EQ(pending.size(), 21u);
  EXPECT_EQ(pending.front().notification.text,
            "Daily level is waiting for you! Come and play faster!");
  EXPECT_EQ(pending.back().notification.text,
            "Time to solve some interesting puzzles. Come and play now!");
  EXPECT_TRUE(Shown("FirstTimePanel"));
  EXPECT_TRUE(Shown("ButtonStart"));
  EXPECT_FALSE(Shown("AllTimePanel"));
  EXPECT_FALSE(Shown("ButtonCurrentLevel"));
  EXPECT_FALSE(Shown("TextTimeToNextDaily"));
  EXPECT_FALSE(Shown("ButtonBack"));
  EXPECT_EQ(menu().Stage(), MenuStage::Menu);

  // The counts are on the difficulty panel, one step in.
  game->PressButton("ButtonLevels");
  WaitSlides();
  EXPECT_EQ(Counts(), "0/10 0/280 0/280 0/280 0/280 0/280 0/290");
}

TEST_F(WholeGame, ALaterStartSchedulesNothingAndTheFirstSeriesStays) {
  Start();
  const int id = Progress::game().NotificationID;
  // The comparisons after the restarts prove something only if the first start stored an id other
  // than -1.
  ASSERT_NE(id, -1);
  // The passes build on each other: the second ends the run that the first one started. Only the
  // first calls Quit; the second drops the game without it.
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "after quitting" : "after the process was killed");
    Restart(quit);
    // The platform belongs to the new game, so its list holds only what this run scheduled, not
    // the 21 of the first start.
    EXPECT_TRUE(game->platform().pending_notifications().empty());
    EXPECT_TRUE(game->platform().channels().empty());
    EXPECT_EQ(Progress::game().NotificationID, id);
    EXPECT_TRUE(Shown("FirstTimePanel")) << "still no level played";
  }
}

TEST_F(WholeGame, BackStepsOutOfThePanelsOneAtATime) {
  Start();
  game->PressKey(Key::Back);  // on the main menu: nothing
  EXPECT_EQ(menu().Stage(), MenuStage::Menu);
  EXPECT_EQ(scene(), "Menu");

  game->PressButton("ButtonLevels");
  WaitSlides();
  ASSERT_EQ(menu().Stage(), MenuStage::ChooseDifficulty);
  // Shown sees active objects only, and the outgoing panel is still active while it slides, hence
  // the wait before this check.
  EXPECT_FALSE(Shown("PanelMenu"));
  game->PressButton("ButtonBack");
  WaitSlides();
  EXPECT_EQ(menu().Stage(), MenuStage::Menu);
  EXPECT_TRUE(Shown("PanelMenu"));
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  EXPECT_FALSE(Shown("ButtonBack"));

  // The device's back key does the same.
  game->PressButton("ButtonLevels");
  WaitSlides();
  game->PressKey(Key::Back);
  WaitSlides();
  EXPECT_EQ(menu().Stage(), MenuStage::Menu);
  EXPECT_TRUE(Shown("ButtonStart")) << "the main menu takes presses again";
}

TEST_F(WholeGame, BackInALevelGoesToTheMenuWhereItStays) {
  Start();
  PressAndLoad("ButtonStart", "GameLevel");
  game->PressKey(Key::Back);
  game->RunFrames(2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(menu().Stage(), MenuStage::Menu);
  game->PressKey(Key::Back);  // on the main menu: nothing
  // Time for a scene load to happen, if the key had wrongly asked for one, before the scene is
  // read.
  game->RunFrames(2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(menu().Stage(), MenuStage::Menu);
}

TEST_F(WholeGame, StartPlaysThePracticeLevelsOneAfterAnotherAndContinueResumesTheLastOne) {
  Start();
  PressAndLoad("ButtonStart", "GameLevel");
  EXPECT_EQ(HudLevelLabel(), "PRACTICE 1");
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  PressAndLoad("ButtonNext", "GameLevel");
  EXPECT_EQ(HudLevelLabel(), "PRACTICE 2");
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  PressAndLoad("ButtonPanelHome", "Menu");

  EXPECT_FALSE(Shown("FirstTimePanel"));
  EXPECT_TRUE(Shown("AllTimePanel"));
  game->PressButton("ButtonLevels");
  WaitSlides();
  EXPECT_EQ(CountOn("PRACTICE"), "2/10");
  game->PressButton("ButtonBack");
  WaitSlides();

  // The home button was pressed on the panel of PRACTICE 2 without going on to the next level, so
  // that level is still the last one played, although it is solved.
  PressAndLoad("ButtonCurrentLevel", "GameLevel");
  // The index is global and counts from zero: PRACTICE 1 is 0, PRACTICE 2 is 1.
  EXPECT_EQ(GameManager::CurrentLevel, 1);
  EXPECT_EQ(HudLevelLabel(), "PRACTICE 2");
  EXPECT_EQ(controller().PlayerMoves(), 0) << "the level starts over";
}

TEST_F(WholeGame, TheDailyLevelPlayedToTheEndShowsTheCountdownToMidnight) {
  Start();
  ASSERT_FALSE(Shown("TextTimeToNextDaily"));
  PressAndLoad("ButtonDailyLevel", "GameLevel");
  EXPECT_TRUE(GameManager::IsDailyLevel);
  // The date comes from the fixture's clock, set to 5 March 2024.
  EXPECT_EQ(HudLevelLabel(), "DAILY LEVEL\n5 MAR");
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  EXPECT_FALSE(Shown("ButtonNext")) << "the daily level has no next";
  PressAndLoad("ButtonPanelHome", "Menu");
  // 18:36:59: 5 hours 23 minutes and a second to midnight; the seconds are cut off.
  EXPECT_EQ(TextOf("TextTimeToNextDaily"), "resets in 05:23");
  EXPECT_EQ(Progress::game().LastLevelPlayed, -1) << "the daily level is not a catalogue level";

  // Still the same day after a restart; the next day the countdown is gone.
  Restart();
  EXPECT_EQ(TextOf("TextTimeToNextDaily"), "resets in 05:23");
  // Start hands the clock to the platform, so the new date takes effect only with the restart that
  // follows.
  now = {2024, 3, 6, 9, 0, 0};
  Restart();
  EXPECT_FALSE(Shown("TextTimeToNextDaily"));
}

TEST_F(WholeGame, ProgressSurvivesARestartOfTheWholeGameOnTheSqliteStore) {
  // Has to come before Start, which would otherwise install the memory store. With this one,
  // Restart closes the database and opens the same file again.
  Install(Storage::Sqlite);
  Start();
  ASSERT_EQ(game->platform().pending_notifications().size(), 21u);
  PressAndLoad("ButtonStart", "GameLevel");
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  // Opening PRACTICE 2 makes it the last level played without solving it, which is why the count
  // below stays at 1/10 while continue leads to level 2.
  PressAndLoad("ButtonNext", "GameLevel");
  PressAndLoad("ButtonHome", "Menu");

  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "after quitting" : "after the process was killed");
    Restart(quit);
    EXPECT_TRUE(game->platform().pending_notifications().empty()) << "scheduled once only";
    EXPECT_TRUE(Shown("AllTimePanel"));
    game->PressButton("ButtonLevels");
    WaitSlides();
    EXPECT_EQ(Counts(), "1/10 0/280 0/280 0/280 0/280 0/280 0/290");
    // Back to the main menu, where the continue button pressed after the loop is found.
    game->PressButton("ButtonBack");
    WaitSlides();
  }
  PressAndLoad("ButtonCurrentLevel", "GameLevel");
  EXPECT_EQ(HudLevelLabel(), "PRACTICE 2") << "continue resumes the level after the solved one";
}

}  // namespace
}  // namespace torva::testing
