// The pop-up panel stops presses and drags on the world objects behind it while it is shown.
#include "screens/pop_up.h"

#include <gtest/gtest.h>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/headless/headless_game.h"
#include "engine/sprite_renderer.h"
#include "screens/sprite_button.h"

namespace torva {
namespace {

// Counts what the pointer brings to a world object, as a block's drag would hear it.
class PointerCount : public Component {
 public:
  int downs = 0;
  int drags = 0;

 protected:
  void OnPointerDown(const PointerEvent&) override { ++downs; }
  void OnPointerDrag(const PointerEvent&) override { ++drags; }
};

class PopUpTest : public ::testing::Test {
 protected:
  PopUpTest() {
    Engine& e = game.engine();
    GameObject& camera = e.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    button = &WorldObject("Button", {0, 0}).AddComponent<SpriteButton>();
    button->OnButtonClick = [this] { ++presses; };
    block = &WorldObject("Block", {2, 0}).AddComponent<PointerCount>();
    // The panel has no hit area of its own and covers nothing: all it has is the rule.
    panel = &e.CreateObject("Panel");
    panel->AddComponent<PopUp>();
    panel->SetActive(false);
    game.RunFrames(1);
  }

  GameObject& WorldObject(const char* name, Vector2 at) {
    GameObject& o = game.engine().CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<SpriteRenderer>().SetSprite(Sprite{name, 100, 100});
    o.AddComponent<BoxHitArea2D>();
    return o;
  }
  Vector2 Centre(const Component& c) {
    const Vector2 p = c.GetComponent<BoxHitArea2D>()->bounds().Center();
    return game.ScreenPointOfWorld({p.x, p.y, 0});
  }
  // A press on the button, and a drag across the block.
  void TouchBoth() {
    game.Tap(Centre(*button));
    game.Press(Centre(*block));
    game.DragTo(Centre(*block) + Vector2{40, 0}, 4);
    game.Release();
  }
  bool Enabled(const Component& c) { return c.GetComponent<BoxHitArea2D>()->enabled(); }

  HeadlessGame game;
  SpriteButton* button = nullptr;
  PointerCount* block = nullptr;
  GameObject* panel = nullptr;
  int presses = 0;
};

TEST_F(PopUpTest, NothingBehindAShownPanelTakesThePointerAndAllOfItWorksOnceItHides) {
  TouchBoth();
  ASSERT_EQ(presses, 1);
  ASSERT_EQ(block->downs, 1);
  ASSERT_GT(block->drags, 0);

  panel->SetActive(true);
  const int drags = block->drags;
  TouchBoth();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(block->downs, 1);
  EXPECT_EQ(block->drags, drags);
  EXPECT_EQ(game.engine().RayCast2D({0.5f, -0.5f}), nullptr) << "the ray cast finds nothing";

  panel->SetActive(false);
  TouchBoth();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(block->downs, 2);
  EXPECT_GT(block->drags, drags);
}

TEST_F(PopUpTest, HidingEnablesEveryShownAreaAndLeavesHiddenObjectsAlone) {
  // An area switched off before the panel shows comes back on with the rest.
  button->GetComponent<BoxHitArea2D>()->SetEnabled(false);
  // A hidden object's area is not one of the shown objects'; the panel does not touch it.
  GameObject& hidden = WorldObject("Hidden", {-2, 0});
  hidden.GetComponent<BoxHitArea2D>()->SetEnabled(false);
  hidden.SetActive(false);

  panel->SetActive(true);
  EXPECT_FALSE(Enabled(*button));
  EXPECT_FALSE(Enabled(*block));
  panel->SetActive(false);
  EXPECT_TRUE(Enabled(*button));
  EXPECT_TRUE(Enabled(*block));
  EXPECT_FALSE(hidden.GetComponent<BoxHitArea2D>()->enabled());

  // Shown again: the same rule a second time.
  panel->SetActive(true);
  game.Tap(Centre(*button));
  EXPECT_EQ(presses, 0);
  panel->SetActive(false);
  game.Tap(Centre(*button));
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace torva
