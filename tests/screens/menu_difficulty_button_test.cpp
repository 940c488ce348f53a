// The difficulty button on its own: which button it listens to, and one action per press
// however often it was hidden and shown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "screens/button_choose_difficulty.h"

namespace torva {
namespace {

// Drives the difficulty button component on a headless engine and collects the difficulties its
// action reports. Make adds the component to an object, sets its difficulty and gives Init an
// action that appends to chosen, so the vector shows both how many presses got through and what
// they carried. The action captures the Scene's address, so the Scene must outlive the clicks.
struct Scene {
  HeadlessGame game;
  std::vector<Difficulty> chosen;

  ButtonChooseDifficulty& Make(GameObject& object, Difficulty d) {
    auto& choose = object.AddComponent<ButtonChooseDifficulty>();
    choose.difficulty = d;
    choose.Init([this](Difficulty picked) { chosen.push_back(picked); });
    return choose;
  }
};

TEST(ButtonChooseDifficultyTest, ActsOncePerPressAfterBeingHiddenAndShownAgain) {
  Scene s;
  GameObject& o = s.game.engine().CreateObject("ButtonHARD");
  Button& button = o.AddComponent<Button>();
  s.Make(o, Difficulty::HARD);
  // A handler added on each show but not removed on each hide would make the single click below
  // report HARD several times.
  for (int i = 0; i < 3; ++i) {
    o.SetActive(false);
    o.SetActive(true);
  }
  button.Click();
  EXPECT_EQ(s.chosen, std::vector<Difficulty>{Difficulty::HARD});
  o.SetActive(false);
  EXPECT_EQ(button.on_click().count(), 0u) << "a hidden button keeps no handler of it";
}

TEST(ButtonChooseDifficultyTest, ListensToTheButtonItIsGivenElseToItsOwn) {
  Scene s;
  GameObject& own = s.game.engine().CreateObject("Own");
  Button& ownButton = own.AddComponent<Button>();
  GameObject& other = s.game.engine().CreateObject("Other");
  Button& otherButton = other.AddComponent<Button>();
  auto& choose = own.AddComponent<ButtonChooseDifficulty>();
  choose.button = MakeRef(otherButton);
  choose.difficulty = Difficulty::SUPER;
  choose.Init([&](Difficulty d) { s.chosen.push_back(d); });
  // button was assigned after the component was added, so one round of hiding and showing comes
  // before the clicks.
  own.SetActive(false);
  own.SetActive(true);
  ownButton.Click();
  EXPECT_TRUE(s.chosen.empty());
  otherButton.Click();
  EXPECT_EQ(s.chosen, std::vector<Difficulty>{Difficulty::SUPER});

  // The default difficulty, and no action yet: a press does nothing.
  GameObject& plain = s.game.engine().CreateObject("Plain");
  Button& plainButton = plain.AddComponent<Button>();
  auto& fresh = plain.AddComponent<ButtonChooseDifficulty>();
  EXPECT_EQ(fresh.difficulty, Difficulty::EASY);
  plainButton.Click();
  // The one entry is still SUPER from otherButton.
  EXPECT_EQ(s.chosen.size(), 1u);
}

}  // namespace
}  // namespace torva
