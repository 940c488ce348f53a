// The menu as a player meets it: the first start, the completion counts, the three panels and
// the back button, the logo on screens of other shapes, the music switch, the promotion and
// the buttons that start a level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engagement/game_links.h"
#include "engine/button.h"
#include "engine/key.h"
#include "navigation/level_navigation.h"
#include "screens/menu_controller.h"
#include "sound/sound_controller.h"
#include "tests/screens/menu_fixture.h"

namespace torva::testing {
namespace {

// Boots the menu through the fixture, presses its widgets by name and reads back what is shown,
// where the panels stand, the controller's stage, the stored progress and the level selection. The
// selection is static and outlives a game, so the fixture resets it after each test. Tests that
// write the progress directly call Reenter afterwards, so that the menu reads it again. Panels
// slide for MenuController::kSlideSeconds, and tests that check the end of a slide run slightly
// longer than that. This list pairs by index with the expected counts in the first test.
const std::vector<std::string> kDifficultyButtons{"ButtonPRACTICE", "ButtonEASY",  "ButtonNORMAL",
                                                  "ButtonHARD",     "ButtonSUPER", "ButtonMONSTER",
                                                  "ButtonALIEN"};

// Looks the controller up on each call, so no test holds a pointer across a Boot or Reenter. A
// missing controller throws, which fails the test with a message instead of dereferencing null.
MenuController& Menu(HeadlessGame& game) {
  MenuController* menu = game.engine().FindComponent<MenuController>();
  if (menu == nullptr) throw std::runtime_error("no MenuController in the scene");
  return *menu;
}

TEST_F(MenuTest, AFirstStartShowsTheFirstTimePanelAndNothingCompleted) {
  Boot();
  EXPECT_TRUE(Shown("FirstTimePanel"));
  EXPECT_FALSE(Shown("AllTimePanel"));
  EXPECT_FALSE(Shown("ButtonCurrentLevel"));
  EXPECT_FALSE(Shown("ButtonBack"));
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  EXPECT_FALSE(Shown("PanelLevels"));
  EXPECT_FALSE(Shown("TextTimeToNextDaily"));
  EXPECT_EQ(X("PanelMenu"), 0);
  // The choice waits 1300 units to the right; opening it slides it to 0 while the main menu goes
  // to -1300.
  EXPECT_EQ(X("PanelChooseDifficulty"), 1300);
  // In the order of kDifficultyButtons: 10 practice levels, 280 in each of the next five and 290
  // in the last.
  const std::vector<std::string> expected{"0/10",  "0/280", "0/280", "0/280",
                                          "0/280", "0/280", "0/290"};
  for (std::size_t i = 0; i < kDifficultyButtons.size(); ++i)
    EXPECT_EQ(CountOf(kDifficultyButtons[i]), expected[i]) << kDifficultyButtons[i];
  // The fixture's clock gives the day of the year: 31 days of January plus 14.
  EXPECT_TRUE(game->log().Contains("Today = 45"));
  // The menu music plays at the stored volume.
  AudioSource& music = SoundController::Instance()->BackgroundMusic();
  EXPECT_TRUE(music.is_playing());
  EXPECT_FALSE(music.mute());
  EXPECT_FLOAT_EQ(music.volume(), 0.65f);
}

TEST_F(MenuTest, FlagsStoredPastTheCatalogueAreNoLevelsOfIt) {
  Boot();
  // As a long list from elsewhere loads: the starting data leaves a list that long alone.
  Progress::game().Levels_Difficulty_2.assign(1000, true);
  // Twelve flags for the ten practice levels must read 10/10, not 12/10, just as the 1000 flags
  // above must stop at 280/280.
  Progress::game().Levels_Difficulty_1.assign(12, true);
  Reenter();
  EXPECT_EQ(CountOf("ButtonEASY"), "280/280");
  EXPECT_EQ(CountOf("ButtonPRACTICE"), "10/10");
  EXPECT_EQ(CountOf("ButtonNORMAL"), "0/280");
}

TEST_F(MenuTest, TheLabelsCountTheCompletedLevelsOfEachDifficulty) {
  Boot();
  Progress::Game& g = Progress::game();
  g.SetLevel(Difficulty::EASY, 0);
  g.SetLevel(Difficulty::EASY, 2);
  // SetLevel takes an index within the difficulty, counted from 0, so 289 is the last of ALIEN's
  // 290 levels.
  g.SetLevel(Difficulty::ALIEN, 289);
  for (int i = 0; i < 10; ++i) g.SetLevel(Difficulty::PRACTICE, i);
  g.LastLevelPlayed = 12;
  Reenter();
  EXPECT_EQ(CountOf("ButtonPRACTICE"), "10/10");
  EXPECT_EQ(CountOf("ButtonEASY"), "2/280");
  EXPECT_EQ(CountOf("ButtonNORMAL"), "0/280");
  EXPECT_EQ(CountOf("ButtonALIEN"), "1/290");
  // Once a level has been played the menu offers to continue it.
  EXPECT_FALSE(Shown("FirstTimePanel"));
  EXPECT_TRUE(Shown("AllTimePanel"));
  EXPECT_TRUE(Shown("ButtonCurrentLevel"));
}

// One way of going back, by the button or by the device's back key.
struct BackWay {
  // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores and must differ between the cases.
  const char* name;
  bool key;
};
// googletest finds this by argument lookup and uses it in its messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const BackWay& way, std::ostream* out) {
  *out << way.name;
}

// Each test of this suite runs once per BackWay, so the button and the key are held to the same
// behaviour.
class MenuBackTest : public MenuTest, public ::testing::WithParamInterface<BackWay> {
 protected:
  void Back() {
    if (GetParam().key)
      game->PressKey(Key::Back);
    else
      game->PressButton("ButtonBack");
  }
  // The extra 0.05 seconds carries the clock past the end of the slide, so the outgoing panel has
  // been hidden by then.
  void WaitSlides() { game->RunSeconds(MenuController::kSlideSeconds + 0.05f); }
};

TEST_P(MenuBackTest, LevelsThenADifficultyThenBackTwiceReturnsToTheMainMenu) {
  Boot();
  game->PressButton("ButtonLevels");
  EXPECT_TRUE(Shown("ButtonBack"));
  EXPECT_TRUE(Shown("PanelMenu")) << "the main menu slides away, hidden only at the end";
  EXPECT_TRUE(Shown("PanelChooseDifficulty"));
  WaitSlides();
  EXPECT_FALSE(Shown("PanelMenu"));
  EXPECT_EQ(X("PanelMenu"), -1300);
  EXPECT_EQ(X("PanelChooseDifficulty"), 0);
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::ChooseDifficulty);

  game->PressButton("ButtonHARD");
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::HARD);
  // The list replaces the choice at once, so these checks need no wait after the press.
  EXPECT_TRUE(Shown("PanelLevels"));
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  EXPECT_TRUE(Shown("ButtonBack"));
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::Levels);

  // From the list back to the choice without a slide.
  Back();
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::ChooseDifficulty);
  EXPECT_TRUE(Shown("PanelChooseDifficulty"));
  EXPECT_FALSE(Shown("PanelLevels"));
  EXPECT_EQ(X("PanelChooseDifficulty"), 0);
  // A position of 0 alone would not rule out a slide that has only just begun; having no active
  // tween does.
  EXPECT_EQ(game->engine().tweens().active_count(), 0u);

  // From the choice back to the main menu with a slide, the back button hidden at once.
  Back();
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::Menu);
  EXPECT_FALSE(Shown("ButtonBack"));
  EXPECT_TRUE(Shown("PanelMenu"));
  EXPECT_TRUE(Shown("PanelChooseDifficulty"));
  WaitSlides();
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  EXPECT_EQ(X("PanelMenu"), 0);
  EXPECT_EQ(X("PanelChooseDifficulty"), 1300);

  // On the main menu the back key does nothing (the button is hidden there).
  game->PressKey(Key::Back);
  // A slide started by mistake would have moved the panels by the end of these frames.
  game->RunFrames(5);
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::Menu);
  EXPECT_TRUE(Shown("PanelMenu"));
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  EXPECT_EQ(X("PanelMenu"), 0);
  EXPECT_EQ(scene(), "Menu");
}

TEST_P(MenuBackTest, PressesWhileThePanelsSlideAreIgnored) {
  Boot();
  game->PressButton("ButtonLevels");
  game->RunSeconds(0.3f);
  Back();  // mid-slide: ignored
  // Waiting a whole slide after the ignored press also catches a press that was queued instead of
  // dropped: the stage would have changed by then.
  WaitSlides();
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::ChooseDifficulty);
  EXPECT_FALSE(Shown("PanelMenu"));
  EXPECT_TRUE(Shown("PanelChooseDifficulty"));
  EXPECT_EQ(X("PanelChooseDifficulty"), 0);
  EXPECT_TRUE(Shown("ButtonBack"));

  Back();
  game->RunSeconds(0.5f);
  game->PressButton("ButtonLevels");  // the main menu is still sliding in: ignored
  WaitSlides();
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::Menu);
  EXPECT_TRUE(Shown("PanelMenu"));
  EXPECT_EQ(X("PanelMenu"), 0);
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  EXPECT_FALSE(Shown("ButtonBack"));

  // Once the slides have ended the same press goes through.
  game->PressButton("ButtonLevels");
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::ChooseDifficulty);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuBackTest,
                         ::testing::Values(BackWay{"Button", false}, BackWay{"Key", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ADifficultyPressedWhileTheChoiceSlidesAwayOpensNoList) {
  Boot();
  game->PressButton("ButtonLevels");
  game->RunSeconds(MenuController::kSlideSeconds + 0.05f);
  game->PressButton("ButtonBack");
  game->RunSeconds(0.15f);
  game->PressButton("ButtonEASY");  // still on screen, sliding out to the right
  game->RunSeconds(MenuController::kSlideSeconds);
  EXPECT_EQ(Menu(*game).Stage(), MenuStage::Menu);
  EXPECT_FALSE(Shown("PanelLevels"));
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
  // Nothing in this test has chosen a difficulty, so the selection still holds PRACTICE; EASY here
  // would mean the press got through.
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::PRACTICE);
}

TEST_F(MenuTest, TheDifficultyButtonsActOncePerPressAfterBeingHiddenAndShownAgain) {
  Boot();
  game->PressButton("ButtonLevels");
  game->RunSeconds(MenuController::kSlideSeconds + 0.05f);
  for (const char* name : {"ButtonEASY", "ButtonALIEN", "ButtonPRACTICE"}) {
    game->PressButton(name);
    EXPECT_EQ(Menu(*game).Stage(), MenuStage::Levels) << name;
    // Dropping the six letters of "Button" leaves the difficulty's name: "ButtonEASY" gives
    // "EASY".
    EXPECT_EQ(DifficultyName(GameManager::CurrentDifficulty), std::string(name).substr(6));
    // Returns to the choice without a slide, so the next name can be pressed at once. Each round
    // also hides and shows the choice panel again.
    game->PressButton("ButtonBack");
  }
}

struct LogoCase {
  int width;
  int height;
  float y;
};
void PrintTo(const LogoCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height << " -> " << c.y;
}

class MenuLogoTest : public MenuTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(MenuLogoTest, TheLogoSitsLowerOnWiderScreens) {
  // Set before Boot, which passes the size to the platform before the menu loads.
  screen = {GetParam().width, GetParam().height};
  Boot();
  EXPECT_FLOAT_EQ(Object("MainLogo").RequireComponent<RectTransform>().anchored_position().y,
                  GetParam().y);
}

// The border is a width to height ratio of 0.65, itself counted as wide: 1300 / 2000 = 0.65 puts
// the logo at 316, while 1299 / 2000 = 0.6495 leaves it at 407.32.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLogoTest,
                         ::testing::Values(LogoCase{1080, 1920, 407.32f},  // 0.5625
                                           LogoCase{1536, 2048, 316},      // 0.75
                                           LogoCase{1300, 2000, 316},      // exactly 0.65
                                           LogoCase{1299, 2000, 407.32f},  // just under
                                           LogoCase{1440, 1440, 316}),
                         [](const auto& info) {
                           // Gives names such as 1080x1920, built only from characters googletest
                           // accepts in a test name.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(MenuTest, TheMusicSwitchMutesAndUnmutesAndIsKept) {
  Boot();
  AudioSource& music = SoundController::Instance()->BackgroundMusic();
  game->PressButton("ButtonMusic");
  EXPECT_FALSE(Progress::settings().IsMusic);
  EXPECT_TRUE(music.mute());
  EXPECT_TRUE(Shown("MusicOff"));
  EXPECT_FALSE(Shown("MusicOn"));
  // Looks in the saved XML text, so the switch is known to be stored and not just changed in
  // memory. A missing entry becomes an empty string, which fails the check instead of throwing.
  EXPECT_NE(game->store()
                .GetString("Progress+Settings+_settings")
                .value_or("")
                .find("<IsMusic>false</IsMusic>"),
            std::string::npos);
  // The menu entered again keeps the switch as it was left.
  Reenter();
  EXPECT_TRUE(Shown("MusicOff"));
  // This reference was taken before Reenter, so the check relies on the same audio source living
  // on across the scene change.
  EXPECT_TRUE(music.mute());
  game->PressButton("ButtonMusic");
  EXPECT_TRUE(Progress::settings().IsMusic);
  EXPECT_FALSE(music.mute());
  EXPECT_TRUE(Shown("MusicOn"));
  EXPECT_FALSE(Shown("MusicOff"));
}

TEST_F(MenuTest, ThePromotionLogsItsEventOpensThePromotedPageAndEndsTheRateUsDetour) {
  Boot();
  game->PressButton("ButtonPromo");
  ASSERT_EQ(game->platform().analytics_events().size(), 1u);
  EXPECT_EQ(game->platform().analytics_events()[0],
            (RecordingPlatform::AnalyticsEvent{"Promo", "Click", std::string("1")}));
  EXPECT_EQ(game->platform().opened_urls(),
            std::vector<std::string>{std::string(GameLinks::kPromotedAppPage)});
  EXPECT_TRUE(Progress::game().IsRateUs);
  // With this selection the detour would come if IsRateUs were still false, as the next test
  // shows.
  GameManager::CurrentDifficulty = Difficulty::EASY;
  GameManager::CurrentLevel = 15;
  EXPECT_FALSE(LevelNavigation::IsRateUsLevel());
  EXPECT_EQ(scene(), "Menu");
}

// With no browser to show the page the detour stays: the rate-us panel still comes.
TEST_F(MenuTest, APromotedPageThatCannotOpenKeepsTheRateUsDetour) {
  Boot();
  game->platform().SetOpenUrlFails(true);
  game->PressButton("ButtonPromo");
  ASSERT_EQ(game->platform().analytics_events().size(), 1u);
  // The attempt is recorded even though opening fails, so IsRateUs has to follow the result of the
  // opening and not the press.
  EXPECT_EQ(game->platform().opened_urls(),
            std::vector<std::string>{std::string(GameLinks::kPromotedAppPage)});
  EXPECT_FALSE(Progress::game().IsRateUs);
  GameManager::CurrentDifficulty = Difficulty::EASY;
  GameManager::CurrentLevel = 15;
  EXPECT_TRUE(LevelNavigation::IsRateUsLevel());
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(MenuTest, StartPlaysTheFirstPracticeLevel) {
  Boot();
  game->PressButton("ButtonStart");
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::PRACTICE);
  EXPECT_EQ(GameManager::CurrentLevel, 0);
  EXPECT_FALSE(GameManager::IsDailyLevel);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 0);
}

// Coming home from a level of another difficulty or from the daily level, the selection points
// at a level that PRACTICE does not have.
TEST_F(MenuTest, StartPlaysPracticeAfterAnotherDifficultyOrTheDailyLevel) {
  struct Case {
    Difficulty difficulty;
    int level;
    bool daily;
    int played;
  };
  // PRACTICE has levels 0 to 9, so 14 and the daily level's 45 are out of its range and Start
  // falls back to 0. Level 3 is in range and is kept.
  for (const Case c :
       {Case{Difficulty::EASY, 14, false, 0}, Case{Difficulty::PRACTICE, 45, true, 0},
        Case{Difficulty::PRACTICE, 3, false, 3}}) {
    Boot();
    GameManager::CurrentDifficulty = c.difficulty;
    GameManager::CurrentLevel = c.level;
    GameManager::IsDailyLevel = c.daily;
    game->PressButton("ButtonStart");
    EXPECT_EQ(scene(), "GameLevel");
    EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::PRACTICE);
    EXPECT_EQ(GameManager::CurrentLevel, c.played) << c.level;
    EXPECT_FALSE(GameManager::IsDailyLevel);
    EXPECT_EQ(game->log().Count("no completion flag"), 0u);
    // The fixture resets the selection only when the whole test ends, so each case clears its own
    // before the next Boot.
    GameManager::ResetSelection();
  }
}

TEST_F(MenuTest, ContinueResumesTheLastLevelPlayed) {
  Boot();
  // Levels are numbered from 0 through all the difficulties in turn: PRACTICE takes 0 to 9 and
  // EASY 10 to 289, so 300 is index 10 of NORMAL, shown as 11.
  Progress::game().LastLevelPlayed = 300;  // NORMAL 11
  // Needed before the press: on a first start ButtonCurrentLevel is hidden, and it appears once
  // the menu has read that a level was played.
  Reenter();
  game->PressButton("ButtonCurrentLevel");
  EXPECT_EQ(scene(), "GameLevel");
  // CurrentLevel keeps the running number, not the index 10 within NORMAL.
  EXPECT_EQ(GameManager::CurrentLevel, 300);
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::NORMAL);
  EXPECT_FALSE(GameManager::IsDailyLevel);
  EXPECT_EQ(GameManager::GetLevelName(), "NORMAL 11");
}

}  // namespace
}  // namespace torva::testing
