// The level list in a whole run of the game: a difficulty chosen on the menu, the list dragged
// by the pointer down to its last level, that level opened, and continued after a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "tests/e2e/whole_game_fixture.h"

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

}  // namespace
}  // namespace torva::testing
