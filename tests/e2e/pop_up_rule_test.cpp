// The pop-up rule in the game scene: while the level-complete panel shows, no block drags and
// no sprite button presses behind it; once it hides, both work again.
#include <gtest/gtest.h>

#include "engine/box_hit_area_2d.h"
#include "engine/image.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

class PopUpRuleTest : public GameSceneTest {
 protected:
  void SetUp() override {
    for (int level : {3, 4, 5}) WriteLevel(level, kTwoMoves);
    Play(Difficulty::PRACTICE, 4);
  }
  HUD& hud() const { return *controller().HUD; }
  GameObject& Panel() const { return hud().PanelLevelComplete->game_object(); }
  // The screen point at the middle of a world object's hit area, whether or not it is on.
  Vector2 CentreOf(const char* name) const {
    const Vector2 c = game->engine().Find(name)->GetComponent<BoxHitArea2D>()->bounds().Center();
    return Screen(c.x, c.y);
  }
  int Loads() const { return game->engine().scenes().load_count(); }
};

TEST_F(PopUpRuleTest, ThePanelStopsBlockDragsAndSpriteButtonsBehindItUntilItHides) {
  // With the backdrop taking presses as it ships, and with a backdrop that lets them through:
  // the hit areas behind the panel are off either way.
  for (const bool backdrop_takes_presses : {true, false}) {
    SCOPED_TRACE(backdrop_takes_presses ? "as shipped" : "backdrop lets presses through");
    Play(Difficulty::PRACTICE, 4);
    Panel().GetComponent<Image>()->SetRaycastTarget(backdrop_takes_presses);
    const std::string start = Notation();
    const int loads = Loads();

    hud().ShowLevelComplete(true);
    Slide(1, 2);
    EXPECT_EQ(Notation(), start) << "no block takes a drag";
    EXPECT_FALSE(Movement(1).IsPressed());
    for (const char* button : {"PrevLevelButton", "NextLevelButton"}) {
      game->Tap(CentreOf(button));
      game->RunFrames(1);
      EXPECT_EQ(Loads(), loads) << button << " is pressed behind the panel";
    }
    EXPECT_EQ(GameManager::CurrentLevel, 4);
    EXPECT_EQ(
        game->engine().RayCast2D(BlockObject(1).GetComponent<BoxHitArea2D>()->bounds().Center()),
        nullptr)
        << "no hit area answers behind the panel";

    hud().ShowLevelComplete(false);
    Slide(1, 2);
    EXPECT_EQ(controller().PlayerMoves(), 1) << "the block takes the drag again";
    EXPECT_NE(Notation(), start);
    game->Tap(CentreOf("NextLevelButton"));
    game->RunFrames(1);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(GameManager::CurrentLevel, 5);
    game->Tap(CentreOf("PrevLevelButton"));
    game->RunFrames(1);
    EXPECT_EQ(GameManager::CurrentLevel, 4);
  }
}

TEST_F(PopUpRuleTest, ASolvedLevelsPanelLeavesTheBoardAndTheStepButtonsAlone) {
  Slide(1, 2);
  Slide(0, 5);
  ASSERT_TRUE(controller().LevelCompleted());
  ASSERT_TRUE(Panel().active_in_hierarchy());
  const int loads = Loads();
  for (const char* button : {"PrevLevelButton", "NextLevelButton"}) {
    game->Tap(CentreOf(button));
    game->RunFrames(1);
  }
  EXPECT_EQ(Loads(), loads);
  EXPECT_EQ(GameManager::CurrentLevel, 4);
  // Its own buttons still work: the next level comes through the panel.
  game->PressButton("ButtonNext");
  EXPECT_EQ(GameManager::CurrentLevel, 5);
  game->RunFrames(1);
  EXPECT_FALSE(Panel().active_in_hierarchy());
  Slide(1, 2);
  EXPECT_EQ(controller().PlayerMoves(), 1) << "the new level's blocks take drags";
}

}  // namespace
}  // namespace torva::testing
