// The sprite button driven through the pointer: its looks, presses and double presses.
#include "screens/sprite_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/headless/headless_game.h"
#include "engine/sprite_renderer.h"

namespace torva {
namespace {

const Sprite kNormal{"Button_Next", 100, 100};
const Sprite kHover{"Button_Next_Pressed", 100, 100};

class SpriteButtonTest : public ::testing::Test {
 protected:
  explicit SpriteButtonTest(bool touch_screen = true)
      : game(HeadlessGame::Options{
            .resources_root = {}, .frame_seconds = 0.05f, .touch_screen = touch_screen}) {
    Engine& e = game.engine();
    GameObject& camera = e.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    GameObject& object = e.CreateObject("ButtonNext");
    renderer = &object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(kNormal);
    object.AddComponent<BoxHitArea2D>();
    button = &object.AddComponent<SpriteButton>();
    button->Hoverimg = kHover;
    button->OnButtonClick = [this] { ++presses; };
    button->OnDoubleClick = [this] { ++double_presses; };
    game.RunFrames(1);  // Start: the current image becomes the normal one
  }

  Vector2 OnButton() { return game.ScreenPointOfWorld({0.5f, -0.5f, 0}); }
  Vector2 OffButton() { return game.ScreenPointOfWorld({3, -3, 0}); }
  std::string Shown() const { return renderer->sprite() ? renderer->sprite()->name : "none"; }

  // Runs frames until the next frame ends at `seconds`, presses one frame before it and
  // releases over the button in that frame.
  void ReleaseAt(double seconds) {
    const auto now = [&] { return game.engine().time().precise_unscaled_time(); };
    while (now() + 2 * game.frame_seconds() < seconds - 1e-3) game.RunFrames(1);
    game.Tap(OnButton());
    ASSERT_NEAR(now(), seconds, 1e-3);
  }

  HeadlessGame game;
  SpriteRenderer* renderer = nullptr;
  SpriteButton* button = nullptr;
  int presses = 0;
  int double_presses = 0;
};

TEST_F(SpriteButtonTest, TouchShowsThePressedLookWhileHeldAndPressesOnRelease) {
  EXPECT_EQ(button->Normalimg, kNormal);
  game.Press(OnButton());
  EXPECT_EQ(Shown(), kHover.name);
  game.RunFrames(3);
  EXPECT_EQ(Shown(), kHover.name) << "the finger is still down";
  EXPECT_EQ(presses, 0);
  game.Release();
  EXPECT_EQ(Shown(), kNormal.name);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(double_presses, 0);
}

TEST_F(SpriteButtonTest, ReleasedElsewhereIsNoPressAndTheLookReturnsAtOnce) {
  game.Press(OnButton());
  game.DragTo(OffButton());
  EXPECT_EQ(Shown(), kNormal.name) << "leaving the area";
  game.Release();
  EXPECT_EQ(presses, 0);
  // Whatever showed the pressed look, the first frame without a finger restores the normal one.
  renderer->SetSprite(kHover);
  game.RunFrames(1);
  EXPECT_EQ(Shown(), kNormal.name);
}

struct DoublePressCase {
  const char* name;
  std::vector<double> releases;  // seconds since start-up
  int double_presses;
};

class DoublePressTable : public SpriteButtonTest,
                         public ::testing::WithParamInterface<DoublePressCase> {};

TEST_P(DoublePressTable, CountsPairsOfQuickReleases) {
  for (double t : GetParam().releases) ReleaseAt(t);
  EXPECT_EQ(double_presses, GetParam().double_presses);
  // Every release over the button is a press as well, the pair's two included.
  EXPECT_EQ(presses, static_cast<int>(GetParam().releases.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Releases, DoublePressTable,
    ::testing::Values(DoublePressCase{"Within0_25s", {1.0, 1.25}, 1},
                      DoublePressCase{"After0_35sRestartsTiming", {1.0, 1.35, 1.6}, 1},
                      DoublePressCase{"ThirdQuickReleaseStartsANewPair", {1.0, 1.2, 1.4}, 1},
                      DoublePressCase{"TwoPairs", {1.0, 1.2, 1.4, 1.6}, 2},
                      DoublePressCase{"SlowReleases", {1.0, 1.5, 2.0}, 0},
                      // The first release of a run is never the second of a pair.
                      DoublePressCase{"FirstReleaseRightAfterStartUp", {0.15}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteButtonTest, AReleaseOffTheButtonStillCountsTowardsADoublePress) {
  ReleaseAt(1.0);
  game.Press(OnButton());
  game.DragTo(OffButton());
  game.Release();
  EXPECT_EQ(double_presses, 1);
  EXPECT_EQ(presses, 1);
}

TEST_F(SpriteButtonTest, AnActionMayReplaceItselfWhileItRuns) {
  std::vector<std::string> calls;
  button->OnButtonClick = [&] {
    calls.push_back("first");
    button->OnButtonClick = [&] { calls.push_back("second"); };
  };
  game.TapObject("ButtonNext");
  game.RunFrames(10);
  game.TapObject("ButtonNext");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SpriteButtonTest, WithoutActionsOrPressedImageNothingChanges) {
  button->OnButtonClick = nullptr;
  button->OnDoubleClick = nullptr;
  button->Hoverimg.reset();
  game.Press(OnButton());
  EXPECT_EQ(Shown(), kNormal.name);
  game.Release();
  game.Tap(OnButton());
  EXPECT_EQ(Shown(), kNormal.name);
}

class SpriteButtonMouseTest : public SpriteButtonTest {
 protected:
  SpriteButtonMouseTest() : SpriteButtonTest(false) {}
};

TEST_F(SpriteButtonMouseTest, AHeldMouseButtonKeepsThePressedLook) {
  game.Press(OnButton());
  game.RunFrames(2);
  EXPECT_EQ(Shown(), kHover.name);
  game.Release();
  EXPECT_EQ(Shown(), kNormal.name);
  EXPECT_EQ(presses, 1);
  // Hovering without a press shows no pressed look on a desktop: there is no finger.
  game.MovePointer(OffButton());
  game.MovePointer(OnButton());
  EXPECT_EQ(Shown(), kNormal.name);
}

}  // namespace
}  // namespace torva
