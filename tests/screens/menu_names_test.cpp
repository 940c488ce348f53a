// The menu names the difficulties in the player's language: the difficulty buttons and the
// level list's title; and the list's completed tick stands out from the face it sits on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/image.h"
#include "levels/difficulty.h"
#include "screens/level_item.h"
#include "tests/screens/menu_fixture.h"

namespace torva::testing {
namespace {

// Checks the booted menu's texts against the chosen language, and the colours of a completed
// level's tick against the faces it can sit on. For the colours, Linear turns an sRGB channel from
// 0 to 1 into linear light (0.5 becomes about 0.214), Luminance weighs the three channels and
// Contrast compares two results.
double Linear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The contrast ratio of two colours, 1 to 21.
double Contrast(const Color& a, const Color& b) {
  // The 0.05 keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21, equal
  // colours give 1. Taking max and min makes the order of the arguments irrelevant.
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MenuTest, TheDifficultiesAreNamedInThePlayersLanguage) {
  struct Case {
    const char* language;
    Difficulty difficulty;
    const char* name;
  };
  for (const Case& c : {Case{"English", Difficulty::MONSTER, "MONSTER"},
                        Case{"Ukrainian", Difficulty::HARD, "СКЛАДНИЙ"},
                        Case{"Ukrainian", Difficulty::ALIEN, "ПРИБУЛЕЦЬ"},
                        Case{"Russian", Difficulty::PRACTICE, "ПРАКТИКА"},
                        Case{"Russian", Difficulty::NORMAL, "СРЕДНИЙ"}}) {
    SCOPED_TRACE(c.name);
    // Set before Boot, which hands the language to the new platform before the menu loads.
    language = c.language;
    Boot();
    const std::string button = "Button" + DifficultyName(c.difficulty);
    game->PressButton("ButtonLevels");
    // Lets the slide finish, as presses during a slide are ignored.
    game->RunFrames(60);
    EXPECT_EQ(TextOf(button + "Text"), c.name);
    game->PressButton(button);
    game->RunFrames(60);
    ASSERT_TRUE(Shown("TextLevelListTitle"));
    EXPECT_EQ(TextOf("TextLevelListTitle"), c.name);
  }
}

TEST_F(MenuTest, TheCompletedTickStandsOutFromItsLevelsFace) {
  Boot();
  Progress::game().SetLevel(Difficulty::EASY, 0);
  Reenter();
  game->PressButton("ButtonLevels");
  game->RunFrames(60);
  game->PressButton("ButtonEASY");
  game->RunFrames(60);
  GameObject* tick = nullptr;
  // Hidden objects are left out, so a tick that exists but is not shown leaves the pointer null.
  for (Image* image : game->engine().FindComponents<Image>(false))
    if (image->game_object().name() == "Confirm1") tick = &image->game_object();
  ASSERT_NE(tick, nullptr) << "no completed tick shown";
  const Color mark = tick->RequireComponent<Image>().color();
  const Color face = tick->transform().parent()->game_object().RequireComponent<Image>().color();
  EXPECT_GE(Contrast(mark, face), 3.0) << "on the plain face";
  // A perfect solve's face is the yellow one.
  const LevelItem* item = nullptr;
  // Keeps the last row found, whichever level it lists; only its PerfectColour is read.
  for (LevelItem* row : game->engine().FindComponents<LevelItem>(false)) item = row;
  ASSERT_NE(item, nullptr);
  EXPECT_GE(Contrast(mark, item->PerfectColour), 3.0) << "on a perfect solve's face";
}

}  // namespace
}  // namespace torva::testing
