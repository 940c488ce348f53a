// The developer's keys: End wipes all progress and the digits switch the language, in developer
// mode only; in normal play they do nothing.
#include "screens/developer_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "engine/key.h"
#include "localisation/localization_manager.h"
#include "persistence/progress.h"

namespace torva {
namespace {

const char* const kGameKey = "Progress+Game+_game";

// As the start-up scene places it.
void WithDeveloperKeys(HeadlessGame& game) {
  game.engine().CreateObject(DeveloperKeys::kObjectName).AddComponent<DeveloperKeys>();
}

TEST(LocalizationManagerKeys, InDeveloperModeDigitKeysSwitchTheLanguageAndTheLastOneWins) {
  HeadlessGame::Options options;
  options.developer_mode = true;
  HeadlessGame game(options);
  WithDeveloperKeys(game);
  LocalizationManager& manager = *LocalizationManager::Instance();
  // The start-up frames run before the listener is added and the log cleared, so the counts below
  // hold only what the keys cause.
  game.RunFrames(3);
  int raised = 0;
  manager.OnLanguageChanged.Add([&] { ++raised; });
  game.log().Clear();
  // This press goes straight to the input with no frame run after it, so it is still waiting when
  // Digit3 is pressed. Both are then handled in the order of pressing: two events, two log lines,
  // and Russian stays.
  game.engine().input().PressKey(Key::Digit2);
  game.PressKey(Key::Digit3);
  EXPECT_EQ(manager.CurrentLanguageId, "Russian");
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(game.log().texts(), (std::vector<std::string>{"Change Language -> Ukrainian",
                                                          "Change Language -> Russian"}));
  EXPECT_EQ(manager.GetLocalizedElement("YES"), "ДА");
  // The manager's current language and the stored setting are separate: the keys change the first
  // and leave the second at English.
  EXPECT_EQ(Progress::settings().LanguageId, "English") << "the switch is not stored";
  game.PressKey(Key::Digit1);
  EXPECT_EQ(manager.GetLocalizedElement("YES"), "YES");
}

TEST(LocalizationManagerKeys, InNormalPlayDigitKeysDoNothing) {
  HeadlessGame game;
  WithDeveloperKeys(game);
  // Starting in Ukrainian makes a wrongly obeyed key visible, as Digit1 would give English and
  // Digit3 Russian.
  game.platform().SetSystemLanguage("Ukrainian");
  LocalizationManager& manager = *LocalizationManager::Instance();
  game.RunFrames(3);
  int raised = 0;
  manager.OnLanguageChanged.Add([&] { ++raised; });
  game.log().Clear();
  for (const Key key : {Key::Digit1, Key::Digit2, Key::Digit3}) game.PressKey(key);
  // The same keys again, now two of them waiting for one frame, as in the developer mode test.
  game.engine().input().PressKey(Key::Digit1);
  game.engine().input().PressKey(Key::Digit3);
  game.RunFrames(1);
  EXPECT_EQ(manager.CurrentLanguageId, "Ukrainian");
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(game.log().texts().empty());
  EXPECT_EQ(manager.GetLocalizedElement("YES"), "ТАК");
}

TEST(ProgressKeys, TheEndKeyResetsInDeveloperModeOnlyAndOtherKeysNever) {
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "normal play");
    HeadlessGame::Options options;
    options.developer_mode = developer;
    HeadlessGame game(options);
    WithDeveloperKeys(game);
    // Any value other than 1 would do, since 1 is what the reset leaves; 40 shows whether the wipe
    // took place.
    Progress::game().EndedLevels = 40;
    // Puts the game record in the store, so that its key is there for End to remove. Saving does
    // not flush by itself: in normal play the flush count is still 0 at the end.
    Progress::Save();
    for (const Key key : {Key::Back, Key::Digit0, Key::Digit9}) game.PressKey(key);
    EXPECT_EQ(Progress::game().EndedLevels, 40);
    game.PressKey(Key::End);
    EXPECT_EQ(Progress::game().EndedLevels, developer ? 1 : 40);
    // In developer mode the wipe removes the record from the store as well as from memory, and
    // flushes once so that the removal is written out.
    EXPECT_EQ(game.store().HasKey(kGameKey), !developer);
    EXPECT_EQ(game.store().flush_count(), developer ? 1 : 0);
  }
}

}  // namespace
}  // namespace torva
