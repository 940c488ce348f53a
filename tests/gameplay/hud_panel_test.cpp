// The HUD's labels and buttons and the level-complete panel, through the pointer.
#include "gameplay/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engagement/analytics.h"
#include "engine/text.h"
#include "gameplay/panel_level_complete.h"
#include "localisation/localization_manager.h"
#include "persistence/progress.h"
#include "sound/sound_controller.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// Block 0, the player's car, lies in row 2 on columns 1 and 2; block 1 stands in column 3 on rows
// 1 and 2, right in its way; block 2 fills row 0 above block 1, so block 1 can only go down.
constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

class HudPanelTest : public GameSceneTest {
 protected:
  // Looked up afresh on each call, because every Play and every restart brings a new scene.
  // controller() throws once the level scene is gone, so after a way home only scene() may be
  // read.
  HUD& hud() const { return *controller().HUD; }
  PanelLevelComplete& panel() const { return *hud().PanelLevelComplete; }
  std::string Label() const { return hud().TextLevel->text(); }
  std::string Moves() const { return hud().TextMoves->text(); }
  // Needs a level written from kTwoMoves and already started. Block 1 goes down from rows 1 and 2
  // to rows 3 and 4, which opens row 2; only then can the car go right. The pull of five cells is
  // longer than the way to the exit, and the count ends at 2 moves.
  void Solve() {
    Slide(1, 2);
    Slide(0, 5);
    // A fatal failure here returns from Solve alone; the calling test runs on unless it wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(controller().LevelCompleted());
  }
};

TEST_F(HudPanelTest, TheLabelsShowTheLevelAndTheMovesAgainstThePerfectCount) {
  WriteLevel(14, kTwoMoves, 2);
  Play(Difficulty::EASY, 14);
  // Level indices run through all difficulties from 0, while the label counts within one: EASY
  // begins at index 10, so 14 reads 14 - 10 + 1 = 5. PRACTICE begins at 0, so the same index reads
  // 15 further down.
  EXPECT_EQ(Label(), "EASY 5");
  EXPECT_EQ(Moves(), "0 / 2");
  Slide(1, 2);
  EXPECT_EQ(Moves(), "1 / 2");
  game->PressButton("ButtonUndo");
  EXPECT_EQ(Moves(), "0 / 2");
  // The label follows the catalogue every frame.
  GameManager::CurrentDifficulty = Difficulty::PRACTICE;
  game->RunFrames(1);
  EXPECT_EQ(Label(), "PRACTICE 15");
}

TEST_F(HudPanelTest, TheDailyLabelIsInThePlayersLanguageAndHasNoNextButton) {
  // The language and the day must be set before Play, which hands them to the platform ahead of
  // booting the scene.
  language = "Ukrainian";
  now = LocalDateTime{2024, 12, 25, 9, 0, 0};
  WriteDaily("Daily 01", kTwoMoves);
  Play(Difficulty::NORMAL, 0, /*daily=*/true);
  EXPECT_EQ(Label(), "ЩОДЕННИЙ РІВЕНЬ\n25 ГРУД");
  Solve();
  EXPECT_TRUE(panel().game_object().active_in_hierarchy());
  // The panel itself is up, so the button's own flag is what has to hide it.
  EXPECT_FALSE(panel().ButtonNext->game_object().active_self());
  EXPECT_EQ(panel().TextTitle->text(), "РІВЕНЬ ЗАВЕРШЕНИЙ !");
}

TEST_F(HudPanelTest, TheLevelLabelNamesTheDifficultyAndTheDailyDateInThePlayersLanguage) {
  struct Case {
    const char* language;
    bool daily;
    LocalDateTime day;
    const char* label;
  };
  // The daily cases share one level file, so only the clock and the language change their labels.
  // 31 May at 23:59 must still count as the 31st, and days below ten have no leading zero. The
  // last two cases leave the day at its default, since their labels hold no date.
  for (const Case& c :
       {Case{"English", true, {2025, 1, 3, 0, 0, 0}, "DAILY LEVEL\n3 JAN"},
        Case{"Russian", true, {2024, 5, 31, 23, 59, 0}, "ЕЖЕДНЕВНЫЙ УРОВЕНЬ\n31 МАЯ"},
        Case{"Ukrainian", true, {2024, 11, 9, 12, 0, 0}, "ЩОДЕННИЙ РІВЕНЬ\n9 ЛИСТ"},
        Case{"Ukrainian", false, {}, "ЛЕГКИЙ 5"}, Case{"Russian", false, {}, "ЛЁГКИЙ 5"}}) {
    SCOPED_TRACE(c.label);
    language = c.language;
    now = c.day;
    if (c.daily)
      WriteDaily("Daily 01", kTwoMoves);
    else
      WriteLevel(14, kTwoMoves, 2);
    Play(Difficulty::EASY, c.daily ? 0 : 14, c.daily);
    EXPECT_EQ(Label(), c.label);
  }
}

TEST_F(HudPanelTest, TheLevelLabelFollowsAChangeOfLanguage) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  EXPECT_EQ(Label(), "PRACTICE 5");
  // Changed in the running scene with no reload, so one frame must be enough to rewrite the label.
  LocalizationManager::Instance()->ChangeLanguage("Russian");
  game->RunFrames(1);
  EXPECT_EQ(Label(), "ПРАКТИКА 5");
}

TEST_F(HudPanelTest, TheButtonCaptionsAreInThePlayersLanguage) {
  language = "Ukrainian";
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  // ButtonNext belongs to the level-complete panel, so the level is solved before its caption is
  // read.
  Solve();
  ASSERT_TRUE(panel().ButtonNext->game_object().active_in_hierarchy());
  EXPECT_EQ(game->engine().Find("ButtonNextText")->GetComponent<Text>()->text(), "ДАЛІ");
  EXPECT_EQ(game->engine().Find("ButtonHintText")->GetComponent<Text>()->text(), "ПОРАДА");
}

TEST_F(HudPanelTest, EveryHintPressLogsTheEventButOnlyTheFirstSearches) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  game->PressButton("ButtonHint");
  // Taken after the first press, so that the second can be shown to leave both the board and the
  // ghost where they are.
  const std::string board = Notation();
  const Vector3 ghost = controller().hintObj()->transform().position();
  game->PressButton("ButtonHint");
  EXPECT_EQ(Notation(), board);
  EXPECT_EQ(controller().hintObj()->transform().position(), ghost);
  // The solver's log line stands for a search: two presses leave one such line but two analytics
  // events.
  EXPECT_EQ(game->log().Count("Solution has"), 1u);
  EXPECT_EQ(game->log().Count("[Analytics Log] -> [name=Hint_Used] [parameterName=Click] "
                              "[parameterValue=1]"),
            2u);
  EXPECT_EQ(game->platform().analytics_events().size(), 2u);
  EXPECT_EQ(Progress::records().HintsUsed, 1) << "one hint, however often it is asked while shown";
}

TEST_F(HudPanelTest, ButtonsClickWithTheirSound) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  // Drops the sounds of the scene's start, so the last event can only come from the press. Undo
  // clicks even with no move to take back.
  game->audio().ClearEvents();
  game->PressButton("ButtonUndo");
  ASSERT_FALSE(game->audio().events().empty());
  const auto& played = game->audio().events().back();
  EXPECT_EQ(played.clip, "Sounds/Click_1");
  EXPECT_FLOAT_EQ(played.volume, 0.85f);
  Slide(1, 2);
  EXPECT_EQ(game->audio().events().back().clip, "Sounds/Car_Click");
  EXPECT_FLOAT_EQ(game->audio().events().back().volume, 0.45f);
}

TEST_F(HudPanelTest, RestartAndHomeLeaveTheScene) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  Slide(1, 2);
  game->PressButton("ButtonRestart");
  game->RunFrames(1);
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_EQ(controller().PlayerMoves(), 0);
  // The slide had taken block 1 to row 3, so row 1 shows a board built anew.
  EXPECT_EQ(BoardBlock(1).Row, 1) << "the level starts over";
  EXPECT_EQ(game->engine().FindComponents<Analytics>().size(), 1u) << "one for the whole run";
  EXPECT_TRUE(game->platform().analytics_enabled());
  game->PressButton("ButtonHome");
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(HudPanelTest, TheMusicSwitchFlipsTheSettingAndItsIcon) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  // Started by hand so that there is a track for the switch to silence and bring back.
  SoundController::Instance()->PlayMusic("Orvalen - Borealis", 0.65f);
  Solve();
  ASSERT_TRUE(Progress::settings().IsMusic);
  EXPECT_TRUE(panel().OnMusic->active_self());
  game->PressButton("ButtonMusic");
  EXPECT_FALSE(Progress::settings().IsMusic);
  EXPECT_FALSE(panel().OnMusic->active_self());
  EXPECT_TRUE(panel().OffMusic->active_self());
  EXPECT_TRUE(game->audio().AudibleClips().empty());
  game->PressButton("ButtonMusic");
  EXPECT_TRUE(Progress::settings().IsMusic);
  EXPECT_TRUE(panel().OnMusic->active_self());
  EXPECT_FALSE(panel().OffMusic->active_self());
  game->RunSeconds(0.1f);  // the switch's own click ends
  EXPECT_EQ(game->audio().AudibleClips(), std::vector<std::string>{"Sounds/Orvalen - Borealis"});
}

TEST_F(HudPanelTest, NextGoesOnThroughTheNavigation) {
  struct Case {
    Difficulty difficulty;
    int level;
    const char* scene;
    int next;
  };
  const Case cases[] = {
      {Difficulty::PRACTICE, 4, "GameLevel", 5},
      {Difficulty::EASY, 14, "RateUs", 15},     // every tenth level asks for a rating
      {Difficulty::ALIEN, 1699, "Menu", 1699},  // the last level has no next
  };
  for (const Case& c : cases) {
    WriteLevel(c.level, kTwoMoves);
    // The following level's file exists in every case, so staying on 1699 is the navigation's
    // choice and not the result of a missing file.
    WriteLevel(c.level + 1, kTwoMoves);
    Play(c.difficulty, c.level);
    Solve();
    game->PressButton("ButtonNext");
    EXPECT_EQ(scene(), c.scene) << c.level;
    // The selection has already moved on to 15 while the rating scene shows.
    EXPECT_EQ(GameManager::CurrentLevel, c.next) << c.level;
  }
}

TEST_F(HudPanelTest, ThePanelCoversTheBoardAndItsHomeButtonGoesToTheMenu) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  Solve();
  EXPECT_TRUE(panel().ObjConfetti->active_in_hierarchy());
  EXPECT_THROW(game->PressButton("ButtonUndo"), std::runtime_error) << "covered by the panel";
  game->Tap(Grip(2));
  // Still the two slides of Solve: the tap on block 2 adds none.
  EXPECT_EQ(controller().PlayerMoves(), 2);
  game->PressButton("ButtonPanelHome");
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(HudPanelTest, BackInALevelDoesWhatItsHomeButtonDoes) {
  // What one way home leaves behind: the scene, the log lines and the clips played.
  struct WayHome {
    std::string scene;
    std::vector<std::string> log;
    std::vector<std::string> clips;
  };
  // Clears the log and the sound events first, so a WayHome holds only what the press and the two
  // frames after it cause.
  auto goHome = [this](const std::function<void()>& press) {
    game->log().Clear();
    game->audio().ClearEvents();
    press();
    game->RunFrames(2);
    WayHome way{scene(), game->log().texts(), {}};
    for (const auto& played : game->audio().events()) way.clips.push_back(played.clip);
    return way;
  };
  struct Case {
    bool solved;
    const char* home;  // the button Back stands for
  };
  for (const Case& c : {Case{false, "ButtonHome"}, Case{true, "ButtonPanelHome"}}) {
    SCOPED_TRACE(c.home);
    WriteLevel(4, kTwoMoves);
    // With level 5 present, a Back that went on to the next level would find it, and the check on
    // CurrentLevel would show it.
    WriteLevel(5, kTwoMoves);
    // Starts a whole new game for each way home, so both are measured from the same state. The
    // assertions leave only this lambda when they fail.
    auto reach = [&] {
      Play(Difficulty::PRACTICE, 4);
      if (c.solved) ASSERT_NO_FATAL_FAILURE(Solve());
      ASSERT_EQ(panel().game_object().active_in_hierarchy(), c.solved);
    };
    reach();
    const WayHome byButton = goHome([&] { game->PressButton(c.home); });
    reach();
    const WayHome byBack = goHome([&] { game->PressKey(Key::Back); });
    EXPECT_EQ(byBack.scene, "Menu");
    EXPECT_EQ(GameManager::CurrentLevel, 4) << "home, not the next level";
    EXPECT_EQ(byBack.log, byButton.log);
    EXPECT_EQ(byBack.clips, byButton.clips);
    // Two empty clip lists would also compare equal, so the click itself is looked for.
    EXPECT_NE(std::find(byBack.clips.begin(), byBack.clips.end(), "Sounds/Click_1"),
              byBack.clips.end())
        << "the button's click";
  }
}

}  // namespace
}  // namespace torva::testing
