// The start-up scene: the reminders on the first start only, in the player's language, and the
// menu in the first frame either way.
#include "scenes/startup_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/headless/headless_game.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/key.h"
#include "persistence/progress.h"
#include "screens/developer_keys.h"
#include "screens/init_controller.h"

namespace torva {
namespace {

// StoredGame reads the saved progress as raw text under this key, so a test can check what was
// written and not only what is held in memory.
constexpr const char* kGameKey = "Progress+Game+_game";

// Each Start makes a new HeadlessGame on the fixture's store, so two Starts in one test act as two
// runs on one device: the second finds what the first saved. A test that wants a fresh device puts
// a new store in place first.
class StartupSceneTest : public ::testing::Test {
 protected:
  // One run of the game from "Startup" on the test's storage, up to the end of its first frame.
  // The menu is an empty stand-in that notes the frame it was built in.
  std::unique_ptr<HeadlessGame> Start(const std::string& language = "English") {
    HeadlessGame::Options options;
    options.external_store = store;
    auto game = std::make_unique<HeadlessGame>(options);
    // Language and clock are set before Boot, because the start-up scene picks the message and the
    // reminder times from them as it runs.
    game->platform().SetSystemLanguage(language);
    game->platform().SetNow({2024, 3, 5, 12, 0, 0});
    RegisterStartupScene(game->engine().scenes());
    // Back to -1, so that a frame noted by an earlier run can't pass for this one's.
    menu_frame = -1;
    // The builder holds the fixture's pointer, so the game must not outlive the fixture. The tests
    // keep it in a local variable, which goes first.
    game->RegisterScene(
        "Menu", [this](Engine& e) { menu_frame = static_cast<int>(e.time().frame_count()); });
    game->Boot("Startup");
    game->RunFrames(1);
    return game;
  }
  // A key that was never written reads as empty text, so a search in it finds nothing and the
  // check fails without an exception.
  std::string StoredGame() const { return store->GetString(kGameKey).value_or(""); }

  // Shared with each game through its options, so the contents stay when a game is destroyed.
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  int menu_frame = -1;
};

// German stands for a language without texts of its own: it gets the English ones. The first
// reminder carries one message and the last the other.
TEST_F(StartupSceneTest, TheFirstStartSchedulesTheRemindersOnceAndTheMenuFollowsInTheSameFrame) {
  const struct {
    const char* language;
    const char* message;
    const char* message2;
  } cases[] = {
      {"English", "Daily level is waiting for you! Come and play faster!",
       "Time to solve some interesting puzzles. Come and play now!"},
      {"Ukrainian", "Щоденний рівень очікує Вас! Скоріше заходьте та грайте!",
       "Час вирішувати цікаві пазли. Заходьте та грайте зараз!"},
      {"Russian", "Ежедневный уровень ожидает Вас! Скорей заходите и играйте!",
       "Время решать интересные паззлы. Заходите и играйте сейчас!"},
      {"German", "Daily level is waiting for you! Come and play faster!",
       "Time to solve some interesting puzzles. Come and play now!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // A new store for each language. On the old one the second case would be a later start, which
    // schedules nothing.
    store = std::make_shared<MemoryKeyValueStore>();
    auto game = Start(c.language);
    EXPECT_EQ(game->engine().scenes().current_scene(), "Menu");
    EXPECT_EQ(menu_frame, 1) << "the menu is built at the end of the first frame";

    const auto& pending = game->platform().pending_notifications();
    // An assertion that stops the test, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(pending.size(), 21u);  // at noon: no reminder this evening
    EXPECT_EQ(game->platform().channels().count("default_channel"), 1u);
    EXPECT_EQ(pending.front().notification.title, "TORVA");
    EXPECT_EQ(pending.front().notification.text, c.message);
    EXPECT_EQ(pending.back().notification.text, c.message2);
    EXPECT_TRUE(Progress::game().SetupNotifications);
    // The progress keeps the identifier of the last reminder in the series, not of the first.
    EXPECT_EQ(Progress::game().NotificationID, pending.back().id);
    // Written at the menu's load, the first save moment.
    EXPECT_NE(StoredGame().find("<SetupNotifications>true</SetupNotifications>"),
              std::string::npos);
    EXPECT_NE(StoredGame().find("<NotificationID>" + std::to_string(pending.back().id) +
                                "</NotificationID>"),
              std::string::npos);
  }
}

// Three runs on one store. The later ones use another language, which must not bring a new series
// either.
TEST_F(StartupSceneTest, ALaterStartSchedulesNothingAndGoesStraightToTheMenu) {
  // Declared outside the block, which destroys the first game before the next one starts on the
  // same store.
  int first_id = 0;
  {
    auto first = Start();
    first_id = Progress::game().NotificationID;
    ASSERT_EQ(first->platform().pending_notifications().size(), 21u);
  }
  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE("start " + std::to_string(run));
    auto game = Start("Ukrainian");
    EXPECT_EQ(game->engine().scenes().current_scene(), "Menu");
    EXPECT_EQ(menu_frame, 1);
    // These lists belong to the new game's own platform: empty means that this run scheduled
    // nothing. The count of cancellations below shows that it didn't clear an earlier series
    // either.
    EXPECT_TRUE(game->platform().pending_notifications().empty());
    EXPECT_TRUE(game->platform().channels().empty());
    EXPECT_EQ(game->platform().cancel_all_count(), 0);
    EXPECT_EQ(Progress::game().NotificationID, first_id) << "the first series' identifier stays";
  }
}

TEST_F(StartupSceneTest, AProgressResetBringsAFreshSeriesAtTheNextStart) {
  {
    auto first = Start();
    // The reset also has to undo the mark that the reminders were set up. With that mark still
    // stored, the next Start would schedule none.
    Progress::ResetProgress();
  }
  auto game = Start();
  EXPECT_EQ(game->platform().pending_notifications().size(), 21u);
  EXPECT_TRUE(Progress::game().SetupNotifications);
}

// This game gets no external store, as the test is about one run that passes through the start-up
// scene twice.
TEST_F(StartupSceneTest, TheDeveloperKeysArePlacedOnceAndActInEveryLaterScene) {
  HeadlessGame::Options options;
  options.developer_mode = true;
  HeadlessGame game(options);
  RegisterStartupScene(game.engine().scenes());
  game.RegisterScene("Menu", [](Engine&) {});
  game.Boot("Startup");
  game.RunUntilSceneLoaded("Menu");
  game.engine().scenes().LoadScene("Startup");  // a second start-up scene adds no second one
  game.RunUntilSceneLoaded("Menu");
  EXPECT_EQ(game.engine().FindComponents<DeveloperKeys>().size(), 1u);
  // Any value other than 1 would do: the 1 expected below can then come only from the key press.
  Progress::game().EndedLevels = 40;
  game.PressKey(Key::End);
  EXPECT_EQ(Progress::game().EndedLevels, 1) << "End wiped the progress in the menu";
}

TEST_F(StartupSceneTest, TheCameraShowsTwelveWorldUnitsOfHeight) {
  HeadlessGame game;
  RegisterStartupScene(game.engine().scenes());
  game.RegisterScene("Menu", [](Engine&) {});
  game.Boot("Startup");
  // Built, before its first frame leaves for the menu.
  ASSERT_NE(game.engine().main_camera(), nullptr);
  // The orthographic size is half the height of the view, so 6 gives the twelve units.
  EXPECT_EQ(game.engine().main_camera()->orthographic_size(), 6.0f);
  EXPECT_NE(game.engine().Find("InitController"), nullptr);
}

}  // namespace
}  // namespace torva
