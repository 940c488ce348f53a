// The level list in a whole run of the game: a difficulty chosen on the menu, the list dragged
// by the pointer down to its last level, that level opened, and continued after a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "screens/level_item.h"
#include "tests/e2e/whole_game_fixture.h"
#include "util/xml.h"

namespace torva::testing {
namespace {

class LevelListFlow : public WholeGameTest {
 protected:
  // From the main menu to the list of that difficulty, built and settled.
  void OpenList(const std::string& difficulty) {
    game->PressButton("ButtonLevels");
    WaitSlides();
    game->PressButton("Button" + difficulty);
    game->RunSeconds(1);
    ASSERT_TRUE(Shown("PanelLevels"));
  }
  Vector2 ScreenCentre(const GameObject& o) const {
    const auto* rt = o.GetComponent<RectTransform>();
    return rt->canvas()->CanvasToScreen(rt->canvas_rect().Center());
  }
  // Where a finger presses the list's button of level number n: the button's centre, when a
  // press there reaches that button (it is in the list's view); none otherwise.
  std::optional<Vector2> WhereLevelIs(int n) const {
    for (Button* b : game->engine().FindComponents<Button>()) {
      if (b->game_object().name().rfind("buttonLevel", 0) != 0) continue;
      const Text* number = b->game_object().GetComponentInChildren<Text>();
      if (number == nullptr || number->text() != std::to_string(n)) continue;
      const Vector2 at = ScreenCentre(b->game_object());
      const Graphic* hit = game->engine().CanvasHit(at);
      for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
           t = t->parent())
        if (const auto* reached = t->game_object().GetComponent<Button>())
          return reached == b ? std::optional<Vector2>(at) : std::nullopt;
    }
    return std::nullopt;
  }
  // Drags the list up, a slow pull at a time (so it barely coasts), until level n is in view.
  void ScrollTo(int n, int max_pulls = 40) {
    const Vector2 list = ScreenCentre(*game->engine().Find("ScrollLevels"));
    for (int pull = 0; !WhereLevelIs(n); ++pull) {
      ASSERT_LT(pull, max_pulls) << "level " << n << " never came into view";
      game->Press({list.x + 40, list.y - 500});
      game->DragTo({list.x + 40, list.y + 500}, 30);
      game->RunFrames(10);  // held still: the release throws nothing
      game->Release();
      game->RunSeconds(0.6f);
    }
  }
  // Level n's button as the player reads it: its number, "*" when the completed mark shows,
  // then its stars ('*' filled, 'o' empty), then " crown" on a perfect solve.
  std::string MarksOf(int n) const {
    for (Button* b : game->engine().FindComponents<Button>()) {
      const std::string& name = b->game_object().name();
      if (name.rfind("buttonLevel", 0) != 0) continue;
      const Text* number = b->game_object().GetComponentInChildren<Text>();
      if (number == nullptr || number->text() != std::to_string(n)) continue;
      const std::string k = name.substr(std::string("buttonLevel").size());
      std::string out = number->text();
      if (b->transform().Find("Confirm" + k)->game_object().active_self()) out += '*';
      out += ' ';
      const LevelItem& row = *b->transform().parent()->game_object().GetComponent<LevelItem>();
      for (const Ref<Image>& star : row.Stars[static_cast<std::size_t>(std::stoi(k) - 1)])
        if (star->game_object().active_self())
          out += star->sprite()->name == "StarFilled" ? '*' : 'o';
      if (b->transform().Find("Perfect" + k)->game_object().active_self()) out += " crown";
      return out;
    }
    return "no level " + std::to_string(n);
  }
  std::string PerfectOn(const std::string& difficulty) const {
    Transform* label =
        game->engine().Find("Button" + difficulty)->transform().Find("Image/Perfect");
    return label->game_object().GetComponent<Text>()->text();
  }
  // Two slides that leave the board as it was: a block there and back.
  void WasteTwoMoves() {
    for (std::size_t i = 1; i < controller().GameBoard().BlockCount(); ++i) {
      const LevelPlay::Reach reach = controller().Level().ReachOf(i);
      const Block& block = BoardBlock(i);
      const std::int32_t at = block.IsHorizontal() ? block.Column : block.Row;
      const float by = reach.Highest > at ? 1.0f : reach.Lowest < at ? -1.0f : 0.0f;
      if (by == 0) continue;
      Slide(i, by);
      Slide(i, -by);
      return;
    }
    FAIL() << "no block can move: " << Notation();
  }
};

TEST_F(LevelListFlow, TheListScrollsToTheLastLevelOfADifficultyAndOpensIt) {
  const struct {
    const char* difficulty;
    int last;
    int global;
  } cases[] = {{"EASY", 280, 289}, {"ALIEN", 290, 1699}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Install();
    Start();
    ASSERT_NO_FATAL_FAILURE(OpenList(c.difficulty));
    EXPECT_TRUE(WhereLevelIs(1)) << "the list opens at its top";
    EXPECT_FALSE(WhereLevelIs(c.last));
    ASSERT_NO_FATAL_FAILURE(ScrollTo(c.last));
    EXPECT_FALSE(WhereLevelIs(c.last + 1)) << "nothing after the last level";
    ASSERT_NO_FATAL_FAILURE(TapAndLoad(*WhereLevelIs(c.last), "GameLevel"));
    EXPECT_EQ(GameManager::CurrentLevel, c.global);
    EXPECT_EQ(HudLevelLabel(), std::string(c.difficulty) + " " + std::to_string(c.last));
    EXPECT_EQ(Progress::game().LastLevelPlayed, c.global);
  }
}

TEST_F(LevelListFlow, ALevelChosenFromTheListIsTheOneContinueResumesAfterARestart) {
  Install(Storage::Sqlite);
  Start();
  ASSERT_NO_FATAL_FAILURE(OpenList("NORMAL"));
  ASSERT_TRUE(WhereLevelIs(3));
  ASSERT_NO_FATAL_FAILURE(TapAndLoad(*WhereLevelIs(3), "GameLevel"));
  ASSERT_EQ(HudLevelLabel(), "NORMAL 3");
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  PressAndLoad("ButtonPanelHome", "Menu");

  Restart();
  ASSERT_NO_FATAL_FAILURE(OpenList("NORMAL"));
  // The list marks the level completed.
  GameObject* mark = nullptr;
  for (Button* b : game->engine().FindComponents<Button>())
    if (const Text* n = b->game_object().GetComponentInChildren<Text>();
        n != nullptr && n->text() == "3" && b->game_object().name() == "buttonLevel3")
      if (Transform* t = b->transform().Find("Confirm3")) mark = &t->game_object();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->active_self());
  game->PressButton("ButtonBack");  // back from the list to the difficulties, no slide
  EXPECT_FALSE(Shown("PanelLevels"));
  EXPECT_EQ(CountOn("NORMAL"), "1/280");
  game->PressButton("ButtonBack");
  WaitSlides();
  PressAndLoad("ButtonCurrentLevel", "GameLevel");
  EXPECT_EQ(HudLevelLabel(), "NORMAL 3");
}

TEST_F(LevelListFlow, AStoreOfTodayShowsItsLevelsWithoutStarsAndASolveAddsThem) {
  // A player of today: the first three practice levels completed, no bests kept yet.
  Install();
  Progress::Game today;
  today.Levels_Difficulty_1.assign(10, false);
  for (std::size_t i = 0; i < 3; ++i) today.Levels_Difficulty_1[i] = true;
  today.LastLevelPlayed = 2;
  store->SetString("Progress+Game+_game", XML::Serialize(today));
  Start();
  ASSERT_NO_FATAL_FAILURE(OpenList("PRACTICE"));
  EXPECT_EQ(game->log().Count("Stored record"), 0u) << "a store of today reads without a word";
  EXPECT_EQ(MarksOf(1) + "|" + MarksOf(3) + "|" + MarksOf(4), "1* |3* |4 ");

  // Level 4 solved in its par, level 5 with two slides to spare.
  ASSERT_NO_FATAL_FAILURE(TapAndLoad(*WhereLevelIs(4), "GameLevel"));
  ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(20));
  ASSERT_EQ(controller().PlayerMoves(), controller().PerfectMoves()) << "the hint meets the par";
  EXPECT_EQ(controller().Result()->stars, 3);
  PressAndLoad("ButtonNext", "GameLevel");
  ASSERT_NO_FATAL_FAILURE(WasteTwoMoves());
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  const int stars = controller().Result()->stars;
  EXPECT_LT(stars, 3);
  PressAndLoad("ButtonPanelHome", "Menu");

  game->PressButton("ButtonLevels");
  WaitSlides();
  EXPECT_EQ(CountOn("PRACTICE"), "5/10");
  EXPECT_EQ(PerfectOn("PRACTICE"), "1");
  EXPECT_EQ(PerfectOn("EASY"), "0");
  game->PressButton("ButtonPRACTICE");
  game->RunSeconds(1);
  EXPECT_EQ(MarksOf(3), "3* ") << "still no stars for a level completed before";
  EXPECT_EQ(MarksOf(4), "4* *** crown");
  EXPECT_EQ(MarksOf(5), "5* " + std::string(static_cast<std::size_t>(stars), '*') +
                            std::string(static_cast<std::size_t>(3 - stars), 'o'));
}

}  // namespace
}  // namespace torva::testing
