// A board opened from a share code, as the player who follows a link plays it: its par is the
// fewest slides, it has no level before or after it, and its best is kept under its code.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/board_notation.h"
#include "core/share_code.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/text.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// Two slides solve it: block 1 down, then the car out; block 2 lies in the top row, out of the
// way, for extra moves.
constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

class SharedBoardTest : public GameSceneTest {
 protected:
  void PlayShared(const std::string& code) {
    GameManager::SharedCode = code;
    Play(Difficulty::EASY, 14);  // a selection the shared board must not disturb
  }
  std::string TextOf(const char* object) const {
    return game->engine().Find(object)->GetComponent<Text>()->text();
  }
  const std::string code = ShareCode(ParseBoardNotation(kTwoMoves));
};

TEST_F(SharedBoardTest, PlaysToTheEndAndKeepsItsBestUnderItsCode) {
  shared_store = std::make_shared<MemoryKeyValueStore>();
  PlayShared(code);
  ASSERT_EQ(scene(), "GameLevel");
  EXPECT_EQ(controller().GameBoard(), BoardFromShareCode(code));
  EXPECT_EQ(TextOf("TextLevel"), "SHARED BOARD");
  EXPECT_EQ(TextOf("TextMoves"), "0 / 2") << "the fewest slides are its par";
  EXPECT_FALSE(controller().previousbtn->active_self());
  EXPECT_FALSE(controller().Nextbtn->active_self());

  // The code lists the pieces in reading order: block 1 is the top row's car, 2 the standing
  // one. A slide taken back counts no more.
  Slide(1, -1);
  game->PressButton("ButtonUndo");
  game->RunFrames(2);
  EXPECT_EQ(controller().PlayerMoves(), 0);
  Slide(1, -1);
  Slide(2, 2);
  Slide(0, 5);
  ASSERT_TRUE(controller().LevelCompleted()) << Notation() << " " << controller().PlayerMoves();
  game->RunSeconds(2);
  EXPECT_FALSE(controller().HUD->PanelLevelComplete->ButtonNext->game_object().active_self())
      << "a shared board has no next level";
  const std::optional<SharedBoardBest> best = Progress::records().FindShared(code);
  ASSERT_TRUE(best);
  EXPECT_EQ(*best, (SharedBoardBest{code, 3, 2}));
  EXPECT_TRUE(Progress::records().Bests(Difficulty::EASY)->empty()) << "no catalogue level";
  EXPECT_FALSE(Progress::game().GetLevel(Difficulty::EASY, 4)) << "no completion flag";
  game->engine().Quit();

  // The next run on the same storage, along the hint: at par, a new best.
  PlayShared(code);
  int steps = 0;
  ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(10, &steps));
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(Progress::records().FindShared(code), (SharedBoardBest{code, 2, 3}));
  EXPECT_TRUE(controller().Result()->newBest);
}

TEST_F(SharedBoardTest, OpensOverAnyLevelAndStaysUntilAnotherIsChosen) {
  WriteLevel(14, "H 2 0 2");
  Play(Difficulty::EASY, 14);
  LevelNavigation::LoadSharedBoard(code);
  game->RunFrames(3);
  ASSERT_EQ(controller().GameBoard(), BoardFromShareCode(code));
  // Next, previous and restart keep to the shared board.
  for (auto step : {&LevelNavigation::LoadNextLevel, &LevelNavigation::LoadPrevLevel,
                    &LevelNavigation::RestartLevel}) {
    step();
    game->RunFrames(3);
    EXPECT_EQ(GameManager::SharedCode, code);
    EXPECT_EQ(controller().GameBoard(), BoardFromShareCode(code));
  }
  EXPECT_EQ(GameManager::CurrentLevel, 14);

  // A bad code changes nothing; a catalogue level ends the shared board.
  std::string bad = code;
  bad.back() = bad.back() == 'A' ? 'B' : 'A';
  EXPECT_THROW(LevelNavigation::LoadSharedBoard(bad), ShareCodeError);
  EXPECT_EQ(GameManager::SharedCode, code);
  LevelNavigation::LoadLevel(Difficulty::EASY, 14);
  game->RunFrames(3);
  EXPECT_FALSE(GameManager::IsSharedBoard());
  EXPECT_EQ(Notation(), "H 2 0 2");
  EXPECT_TRUE(controller().Nextbtn->active_self());
}

TEST_F(SharedBoardTest, TheTitleIsInThePlayersLanguage) {
  for (const auto& [lang, title] :
       {std::pair{"Ukrainian", "НАДІСЛАНЕ ПОЛЕ"}, std::pair{"Russian", "ПРИСЛАННОЕ ПОЛЕ"}}) {
    language = lang;
    PlayShared(code);
    EXPECT_EQ(TextOf("TextLevel"), title);
    game->engine().Quit();
  }
}

}  // namespace
}  // namespace torva::testing
