// The game playing itself on the headless engine from "Startup", as torva --autoplay does it
// in the window: levels completed by the pointer alone, kept in the SQLite store, and a second
// run going on from where the first stopped.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "gameplay/game_controller.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "scenes/game_scenes.h"
#include "tests/app/stored_progress.h"
#include "tests/persistence/refusing_store.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

// The game from the shipped resources on the given store, played with a mouse.
HeadlessGame::Options MouseGameOn(std::shared_ptr<KeyValueStore> store) {
  HeadlessGame::Options options;
  options.resources_root = TORVA_RESOURCES_DIR;
  options.external_store = std::move(store);
  options.touch_screen = false;
  return options;
}

class AutoplayTest : public ::testing::Test {
 protected:
  ~AutoplayTest() override { GameManager::ResetSelection(); }

  // A run of the whole game on the store file: the autoplay of `levels` levels, the frames it
  // took, then the quit that saves.
  int PlayRun(int levels) {
    HeadlessGame game(
        MouseGameOn(std::make_shared<SqliteKeyValueStore>(data.path() / "progress.db")));
    RegisterGameScenes(game.engine().scenes());
    game.Boot("Startup");
    Autoplay autoplay(game.engine(), levels);
    int frames = 0;
    for (; !autoplay.done() && frames < 4000 * levels; ++frames) {
      autoplay.BeforeFrame();
      game.RunFrames(1);
    }
    EXPECT_EQ(autoplay.completed(), levels);
    completed = autoplay.completed_levels();
    const GameController* c = GameController::GameControllerObj();
    EXPECT_TRUE(c != nullptr && c->LevelCompleted())
        << "the last level stays on its completion panel";
    std::cout << "[ frames   ] " << frames << " for " << levels << " levels\n";
    game.engine().Quit();
    GameManager::ResetSelection();
    return frames;
  }

  std::vector<bool> StoredPractice() {
    return testing::StoredPractice(data.path() / "progress.db");
  }

  testing::TempFolder data;
  std::vector<Autoplay::CompletedLevel> completed;  // by the last run
};

TEST_F(AutoplayTest, LevelsPlayedFromTheMenuAreCompletedInTheStoreAndASecondRunGoesOn) {
  const int frames = PlayRun(2);
  EXPECT_LT(frames, 3000) << "two practice levels in well under a minute of game time";
  EXPECT_EQ(StoredPractice(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(completed, (std::vector<Autoplay::CompletedLevel>{{Difficulty::PRACTICE, 0},
                                                              {Difficulty::PRACTICE, 1}}));

  // The menu now offers to continue the last level played; the next one after it is new.
  PlayRun(2);
  EXPECT_EQ(StoredPractice(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(AutoplayTest, TheRateUsDetourIsDeclinedAndPlayGoesOn) {
  // EASY 6, the sixteenth level, comes after the rate-us scene.
  PlayRun(17);
  const Progress::Game stored = testing::StoredGame(data.path() / "progress.db");
  for (int level = 0; level < 7; ++level)
    EXPECT_TRUE(stored.GetLevel(Difficulty::EASY, level)) << "EASY " << level + 1;
  EXPECT_FALSE(stored.GetLevel(Difficulty::EASY, 7));
  EXPECT_FALSE(stored.IsRateUs) << "declined, not rated";
}

// Storage that takes no write, as on a full disk: each level still completes and shows its
// panel, and the refusal is one line for the whole run.
TEST_F(AutoplayTest, LevelsCompleteWhenNoSaveCanBeWritten) {
  auto store = std::make_shared<testing::RefusingStore>();
  store->refuse_write = [](std::string_view) { return true; };
  HeadlessGame game(MouseGameOn(store));
  RegisterGameScenes(game.engine().scenes());
  game.Boot("Startup");
  Autoplay autoplay(game.engine(), 3);
  for (int frames = 0; !autoplay.done() && frames < 12000; ++frames) {
    autoplay.BeforeFrame();
    game.RunFrames(1);
  }
  EXPECT_EQ(autoplay.completed(), 3);
  game.engine().Quit();
  EXPECT_EQ(game.log().Count("Progress cannot be saved"), 1u);
  EXPECT_EQ(game.log().error_count(), 0u);
  EXPECT_TRUE(store->values().empty());
}

// The player who only follows the hint: HINT tapped where no hint shows (the first three
// practice levels open with it), the hinted car dragged onto its ghost, each level out at par.
TEST_F(AutoplayTest, ByHintEveryLevelEndsAtParWithOneHintEach) {
  constexpr int kLevels = 6;
  std::vector<std::string> results;
  {
    HeadlessGame game(
        MouseGameOn(std::make_shared<SqliteKeyValueStore>(data.path() / "progress.db")));
    RegisterGameScenes(game.engine().scenes());
    game.Boot("Startup");
    Autoplay autoplay(game.engine(), kLevels, Autoplay::Guide::Hint);
    for (int frames = 0; !autoplay.done() && frames < 4000 * kLevels; ++frames) {
      autoplay.BeforeFrame();
      game.RunFrames(1);
    }
    ASSERT_EQ(autoplay.completed(), kLevels);
    EXPECT_EQ(game.log().Count("Solution has"), static_cast<std::size_t>(kLevels))
        << "one hint a level, never asked again";
    for (const std::string& line : game.log().texts())
      if (line.starts_with("Autoplay by hint: ")) results.push_back(line);
    game.engine().Quit();
    GameManager::ResetSelection();
  }
  ASSERT_EQ(results.size(), static_cast<std::size_t>(kLevels));
  for (int k = 0; k < kLevels; ++k) {
    const std::string& line = results[static_cast<std::size_t>(k)];
    EXPECT_TRUE(line.starts_with("Autoplay by hint: PRACTICE " + std::to_string(k + 1) + " in "))
        << line;
    const std::size_t moves = line.find(" in ") + 4;
    const std::size_t par = line.find(", par ") + 6;
    EXPECT_EQ(line.substr(moves, line.find(' ', moves) - moves), line.substr(par)) << line;
  }
  EXPECT_EQ(StoredPractice(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(AutoplayTest, AtLeastOneLevel) {
  HeadlessGame game;
  EXPECT_THROW(Autoplay(game.engine(), 0), std::invalid_argument);
}

}  // namespace
}  // namespace torva
