// Pointer input on world hit areas: the ray cast's topmost pick and the hooks a script causes.
#include <gtest/gtest.h>

#include "engine/headless/headless_game.h"
#include "tests/engine/scene_fixtures.h"
#include "tests/engine/test_components.h"

namespace torva {
namespace {

using namespace torva::testing;
using Journal = std::vector<std::string>;

// Checks which object a point lands on and which hooks a pointer gesture causes. The first tests
// ask the engine directly, with ray casts against hit areas and camera conversions. The
// PointerHooks tests then script taps, presses and drags over two blocks whose Probe components
// write into one shared journal, which is compared line by line with the expected order. Where
// only the gesture matters, a frame runs and the journal is cleared first, so that startup hooks
// don't mix in. The last test polls the input state from inside Update.
TEST(RayCast, PicksTheTopmostEnabledHitArea) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& low = AddBlock(e, "low", {0, 0, 0}, -1);
  GameObject& first = AddBlock(e, "first", {0, 0, 0}, 0);
  GameObject& second = AddBlock(e, "second", {0.5f, 0, 0}, 0);
  // A 100 pixel sprite covers one world unit and hangs down from its top-left corner. Low and
  // first span x 0 to 1, second spans 0.5 to 1.5, so this point lies in all three.
  const Vector2 overlap{0.75f, -0.5f};
  auto picked = [&]() -> std::string {
    BoxHitArea2D* h = e.RayCast2D(overlap);
    return h != nullptr ? h->game_object().name() : "none";
  };
  EXPECT_EQ(picked(), "second");  // equal orders: the one made last is on top
  first.GetComponent<SpriteRenderer>()->SetSortingOrder(5);
  EXPECT_EQ(picked(), "first");
  first.GetComponent<BoxHitArea2D>()->SetEnabled(false);
  EXPECT_EQ(picked(), "second");
  second.SetActive(false);
  EXPECT_EQ(picked(), "low");
  e.Destroy(low);
  game.RunFrames(1);
  EXPECT_EQ(picked(), "none");
  // Edges count: a point on the border hits.
  first.GetComponent<BoxHitArea2D>()->SetEnabled(true);
  EXPECT_EQ(e.RayCast2D({1, -1})->game_object().name(), "first");
  // Second would reach to x = 1.5 and cover this point, but it is still inactive and low is
  // destroyed, so first's right edge at x = 1 decides.
  EXPECT_EQ(e.RayCast2D({1.01f, -1}), nullptr);
}

TEST(RayCast, HitAreaFollowsSpriteSizeScaleAndOffset) {
  HeadlessGame game;
  GameObject& o = AddBlock(game.engine(), "wide", {1, 2, 0}, 0, 300, 100);
  const auto* area = o.GetComponent<BoxHitArea2D>();
  EXPECT_EQ(area->bounds(), (Rect{1, 1, 3, 1}));
  o.transform().SetLocalScale({2, 0.5f, 1});
  // The top-left corner (1, 2) stays put under scaling: the width becomes 3 * 2 = 6, the height 1
  // * 0.5, and the bottom edge rises to 2 - 0.5 = 1.5.
  EXPECT_EQ(area->bounds(), (Rect{1, 1.5f, 6, 0.5f}));
}

TEST(Camera, ConvertsBetweenScreenPixelsAndWorldUnits) {
  HeadlessGame game;
  Camera& cam = AddCamera(game.engine());
  EXPECT_EQ(cam.ScreenToWorldPoint({540, 960, 0}), (Vector3{0, 0, 0}));
  // Screen y grows upwards, so 384 pixels below the centre is 384 / 192 = 2 units down.
  EXPECT_EQ(cam.ScreenToWorldPoint({540 + 192, 960 - 384, 0}), (Vector3{1, -2, 0}));
  cam.transform().SetPosition({10, 0, -10});
  EXPECT_EQ(cam.WorldToScreenPoint({11, 0, 0}), (Vector3{540 + 192, 960, 0}));
  EXPECT_EQ(cam.view_rect(), (Rect{10 - 2.8125f, -5, 5.625f, 10}));
  EXPECT_THROW(cam.SetOrthographicSize(0), std::invalid_argument);
}

class PointerHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    AddCamera(game.engine());
    GameObject& block = AddBlock(game.engine(), "block", {0, 0, 0});
    block.AddComponent<Probe>(&journal);
    AddBlock(game.engine(), "other", {2, 0, 0}).AddComponent<Probe>(&journal, "other");
  }
  Vector2 Screen(float x, float y) { return game.ScreenPointOfWorld({x, y, 0}); }

  HeadlessGame game;
  Journal journal;
};

TEST_F(PointerHooks, TapOnTheBlockIsDownUpAndClick) {
  game.TapObject("block");
  EXPECT_EQ(WithoutFrames(journal),
            (Journal{"Awake", "OnEnable", "other.Awake", "other.OnEnable", "Start", "other.Start",
                     "OnPointerEnter", "OnPointerDown", "OnPointerUp", "OnPointerClick"}));
}

// The pressed block keeps the gesture: it hears the drags and the release even after
// OnPointerExit, but a click also needs the release to happen over it.
TEST_F(PointerHooks, DraggingOffTheBlockDragsEveryFrameAndReleasesWithoutAClick) {
  game.RunFrames(1);
  journal.clear();
  game.Press(Screen(0.5f, -0.5f));
  game.DragTo(Screen(1.5f, -2.5f), 2);  // off the block after the first step
  game.Release();
  EXPECT_EQ(WithoutFrames(journal), (Journal{"OnPointerEnter", "OnPointerDown", "OnPointerExit",
                                             "OnPointerDrag", "OnPointerDrag", "OnPointerUp"}));
}

// The other block spans x 2 to 3, so it is entered, but it never took the press and therefore
// hears neither the release nor a click.
TEST_F(PointerHooks, ReleaseOverAnotherBlockClicksNeither) {
  game.RunFrames(1);
  journal.clear();
  game.Press(Screen(0.5f, -0.5f));
  game.DragTo(Screen(2.5f, -0.5f));
  game.Release();
  EXPECT_EQ(WithoutFrames(journal),
            (Journal{"OnPointerEnter", "OnPointerDown", "OnPointerExit", "other.OnPointerEnter",
                     "OnPointerDrag", "OnPointerUp"}));
}

TEST_F(PointerHooks, DisabledComponentsAndMissesHearNothing) {
  game.RunFrames(1);
  game.engine().Find("block")->GetComponent<Probe>()->SetEnabled(false);
  // Cleared after the disabling, so that hooks caused by SetEnabled don't count as pointer hooks.
  journal.clear();
  game.TapObject("block");
  game.Tap(Screen(-3, 3));  // empty space
  EXPECT_TRUE(WithoutFrames(journal).empty()) << ::testing::PrintToString(journal);
  EXPECT_THROW(game.TapObject("nothing"), std::runtime_error);
}

TEST_F(PointerHooks, ACanvasBehindTheWorldTakesOnlyPressesThatMissTheWorld) {
  GameObject& back = AddCanvas(game.engine(), "backdrop");
  back.GetComponent<Canvas>()->SetSortOrder(-1);
  Image& image =
      AddWidget(game.engine(), back, "backdrop-image", {0, 0}, {1080, 1920}).AddComponent<Image>();
  game.RunFrames(1);
  const Vector2 on_block = Screen(0.5f, -0.5f), on_nothing = Screen(-2, 3);
  EXPECT_EQ(game.engine().CanvasHit(on_block), nullptr) << "it lies behind, not over";
  // With true as second argument, canvases behind the world are searched too; the image fills the
  // whole screen.
  EXPECT_EQ(game.engine().CanvasHit(on_nothing, true), &image);
  journal.clear();
  game.TapObject("block");
  EXPECT_EQ(WithoutFrames(journal),
            (Journal{"OnPointerEnter", "OnPointerDown", "OnPointerUp", "OnPointerClick"}));
}

TEST(Input, EdgesLastOneFrameAndKeysAreSeenOnce) {
  struct KeyWatcher : Component {
    std::vector<std::string> seen;
    void Update() override {
      const Input& in = engine().input();
      if (in.KeyWentDown(Key::Back)) seen.push_back("Back");
      if (in.KeyWentDown(Key::Digit2)) seen.push_back("2");
      if (in.pointer_went_down()) seen.push_back("down");
      if (in.pointer_went_up()) seen.push_back("up");
      if (in.touch_count() > 0) seen.push_back("touch");
    }
  };
  HeadlessGame game;
  auto& w = game.engine().CreateObject("w").AddComponent<KeyWatcher>();
  game.PressKey(Key::Back);
  game.RunFrames(1);
  game.Press({10, 10});
  game.RunFrames(1);
  game.Release();
  game.PressKey(Key::Digit2);
  // Press, Release and PressKey each run a frame of their own: "2" is seen although no RunFrames
  // follows it. The two "touch" entries are the frame of the press and the one after it, in which
  // "down" is already over.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"Back", "down", "touch", "touch", "up", "2"}));
}

}  // namespace
}  // namespace torva
