// The game from its start to a level by keys only, as a player with no pointer at all goes:
// Tab to a button, Enter or Space to press it, Escape to step back.
#include <gtest/gtest.h>

#include <string>

#include "engine/keyboard_focus.h"
#include "tests/e2e/whole_game_fixture.h"

namespace torva::testing {
namespace {

class KeysOnlyTest : public WholeGameTest {
 protected:
  std::string Focused() const {
    const auto* focus = game->engine().FindComponent<KeyboardFocus>();
    const GameObject* o = focus != nullptr ? focus->focused() : nullptr;
    return o != nullptr ? o->name() : "";
  }
  // Tab until the focus rests on the named button, then press it with `press`.
  void TabAndPress(const std::string& name, Key press = Key::Enter) {
    for (int i = 0; i < 30 && Focused() != name; ++i) game->PressKey(Key::Tab);
    ASSERT_EQ(Focused(), name) << "Tab never reached it";
    game->PressKey(press);
  }
};

TEST_F(KeysOnlyTest, MenuLevelsADifficultyAndALevelByKeysOnly) {
  Install();
  Start();
  TabAndPress("ButtonLevels");
  WaitSlides();
  TabAndPress("ButtonEASY", Key::Space);
  game->RunSeconds(1);  // the list builds
  // The first row's third button: level 3 of EASY.
  for (int i = 0; i < 3; ++i) game->PressKey(Key::Tab);
  const std::string before = Focused();
  ASSERT_EQ(before.rfind("buttonLevel", 0), 0u) << before;
  for (int i = 0; i < 30 && Focused() != "buttonLevel3"; ++i) game->PressKey(Key::Down);
  ASSERT_EQ(Focused(), "buttonLevel3");
  game->PressKey(Key::Enter);
  EXPECT_TRUE(game->log().Contains("Level 3 Click"));
  game->RunFrames(1);
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::EASY);

  // In the level, Tab starts at the red car.
  game->RunFrames(2);
  game->PressKey(Key::Tab);
  EXPECT_EQ(Focused(), "0");
}

}  // namespace
}  // namespace torva::testing
