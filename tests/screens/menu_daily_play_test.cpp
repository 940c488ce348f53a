// The daily level played from the menu to its end: back on the menu the countdown to the next
// one shows, and on the next day it is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/headless/headless_game.h"
#include "engine/text.h"
#include "persistence/progress.h"
#include "scenes/game_scenes.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

class MenuDailyPlayTest : public GameSceneTest {
 protected:
  void BootMenu(LocalDateTime now) {
    HeadlessGame::Options options;
    options.resources_root = TORVA_RESOURCES_DIR;
    game = std::make_unique<HeadlessGame>(options);
    game->platform().SetNow(now);
    RegisterGameScenes(game->engine().scenes());
    for (const char* other : {"RateUs", "Startup"})
      if (!game->engine().scenes().IsRegistered(other)) game->RegisterScene(other, [](Engine&) {});
    game->Boot("Menu");
    game->RunFrames(1);
  }
  GameObject& Countdown() const {
    for (Text* t : game->engine().FindComponents<Text>(true))
      if (t->game_object().name() == "TextTimeToNextDaily") return t->game_object();
    throw std::runtime_error("no countdown label");
  }
};

TEST_F(MenuDailyPlayTest, CompletingTheDailyLevelShowsTheCountdownUntilMidnight) {
  BootMenu({2024, 3, 5, 18, 36, 59});  // day 65
  EXPECT_FALSE(Countdown().active_in_hierarchy());
  game->PressButton("ButtonDailyLevel");
  game->RunFrames(2);
  ASSERT_EQ(scene(), "GameLevel");
  ASSERT_TRUE(GameManager::IsDailyLevel);
  FollowHintToTheExit(80);
  ASSERT_TRUE(controller().LevelCompleted());
  game->RunSeconds(1);
  game->PressButton("ButtonPanelHome");
  game->RunFrames(1);
  ASSERT_EQ(scene(), "Menu");
  EXPECT_TRUE(Countdown().active_in_hierarchy());
  EXPECT_EQ(Countdown().RequireComponent<Text>().text(), "resets in 05:23");
  EXPECT_EQ(Progress::game().DailyLevelCompletedDay, 65);

  // The next morning the menu counts nothing down, and today's daily level is offered.
  game->platform().SetNow({2024, 3, 6, 7, 0, 0});
  game->engine().scenes().LoadScene("Menu");
  game->RunUntilSceneLoaded("Menu");
  EXPECT_FALSE(Countdown().active_in_hierarchy());
  EXPECT_FALSE(Progress::game().DailyLevelCompleted);
}

}  // namespace
}  // namespace torva::testing
