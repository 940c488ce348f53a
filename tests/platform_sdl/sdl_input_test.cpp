// Input reaches the game as SDL delivers it: mouse presses and fingers at window points through
// the letterbox, the back key and the developer keys, focus changes and closing the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/key.h"
#include "engine/rect_transform.h"
#include "platform/sdl/sdl_events.h"
#include "scenes/game_scenes.h"
#include "tests/platform_sdl/sdl_fixture.h"

namespace torva::testing {
namespace {

// Records what the application and the keyboard told the game.
class Listener : public Component {
 public:
  // Keys are scanned in the order of the Key enum, so keys that go down in the same frame are
  // recorded in enum order, whatever order they were pressed in. Tests that care about press order
  // run a frame after each press.
  void Update() override {
    for (int k = 0; k < kKeyCount; ++k)
      if (engine().input().KeyWentDown(static_cast<Key>(k))) keys.push_back(static_cast<Key>(k));
    if (engine().input().pointer_went_down()) downs.push_back(engine().input().pointer_position());
    if (engine().input().pointer_went_up()) ++ups;
    // This keeps the highest count seen in any frame and does not fall when fingers lift. For the
    // current count a test asks the input itself.
    touches = std::max(touches, engine().input().touch_count());
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  // Counted rather than flagged, so a second quit call would show up in a test.
  void OnApplicationQuit() override { ++quits; }

  std::vector<Key> keys;
  std::vector<Vector2> downs;
  int ups = 0;
  int touches = 0;
  std::vector<bool> pauses;
  int quits = 0;
};

class SdlInputTest : public SdlGameTest {
 protected:
  // Boots a scene holding one Listener and runs a frame before handing it out. The builder lambda
  // sets the pointer, which is null until the scene has been built. The engine owns the component,
  // so the returned reference is good only while the game and this scene live.
  Listener& StartListening(bool offscreen = false) {
    Start(offscreen);
    game->engine().scenes().Register(
        "Listen", [this](Engine& e) { listener = &e.CreateObject("L").AddComponent<Listener>(); });
    game->Boot("Listen");
    game->RunFrames(1);
    return *listener;
  }
  // The menu after the start-up scene, its opening slides done.
  void StartMenu(bool offscreen = false) {
    Start(offscreen);
    RegisterGameScenes(game->engine().scenes());
    game->Boot("Startup");
    game->RunFrames(60);
    // A fatal assertion needs a function returning void, so this helper hands nothing back. A
    // failure here returns from the helper, not from the calling test.
    ASSERT_EQ(game->engine().scenes().current_scene(), "Menu");
  }
  // The search takes in inactive objects too, so a hidden panel gives false while a name that no
  // object bears throws. A misspelt name therefore can't pass as "not shown".
  bool Shown(std::string_view name) {
    for (RectTransform* rt : game->engine().FindComponents<RectTransform>(true))
      if (rt->game_object().name() == name) return rt->game_object().active_in_hierarchy();
    throw std::runtime_error("no object " + std::string(name));
  }
  Listener* listener = nullptr;
};

// A window of each shape, on screen or not; the press goes to the window point over the button.
struct WindowCase {
  const char* name;
  bool offscreen;
  int width, height;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its failure messages
// instead of dumping the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class SdlMenuPressTest : public SdlInputTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SdlMenuPressTest, AClickOnLevelsSlidesTheMenuToTheDifficulties) {
  StartMenu(GetParam().offscreen);
  game->ResizeWindow(GetParam().width, GetParam().height);
  game->RunFrames(1);
  ASSERT_EQ(game->window_size(),
            Vector2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
  // The button's centre is in canvas units and must be converted after the resize, since the same
  // button lies under a different window point in each shape. At 540 x 960 the canvas is drawn at
  // half size.
  const Vector2 at = game->WindowPointOfCanvas(ButtonCentre("ButtonLevels"));
  // Down and up queued together, as a quick click arrives between two frames.
  PushMouseMotion(at);
  PushMouseButton(at, true);
  PushMouseButton(at, false);
  game->RunFrames(3);
  // Shown asks whether an object is active, not where it is, so a few frames are enough and the
  // slide need not have finished.
  EXPECT_TRUE(Shown("PanelChooseDifficulty"));
  EXPECT_TRUE(Shown("ButtonBack"));
}

// The portrait windows have the canvas's own 9:16 shape and so no bars. At 1600 x 900 the scale is
// 900 / 1920 = 0.46875, which makes the canvas 506.25 wide with about 547 of bar on each side.
INSTANTIATE_TEST_SUITE_P(Windows, SdlMenuPressTest,
                         ::testing::Values(WindowCase{"Portrait", false, 540, 960},
                                           WindowCase{"Landscape", false, 960, 540},
                                           WindowCase{"OffScreenPortrait", true, 540, 960},
                                           WindowCase{"OffScreenWide", true, 1600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlInputTest, AClickInTheBarsBesideTheCanvasPressesNothing) {
  StartMenu();
  game->ResizeWindow(960, 540);
  game->RunFrames(1);
  ASSERT_EQ(game->window_size(), Vector2(960, 540));
  const Vector2 button = game->WindowPointOfCanvas(ButtonCentre("ButtonLevels"));
  // At 960 x 540 the scale is 540 / 1920 = 0.28125, so the canvas is 303.75 wide and the left bar
  // runs from 0 to about 328. An x of 40 is well inside it.
  const Vector2 bar{40, button.y};  // level with the button, in the left bar
  PushMouseButton(bar, true);
  PushMouseButton(bar, false);
  game->RunFrames(3);
  EXPECT_FALSE(Shown("PanelChooseDifficulty"));
}

TEST_F(SdlInputTest, AFingerOnLevelsPressesItAsTheMouseDoes) {
  StartMenu();
  const Vector2 at = game->WindowPointOfCanvas(ButtonCentre("ButtonLevels"));
  const Vector2 size = game->window_size();
  // Fingers are given as fractions of the window, 0 to 1 on each axis, unlike the mouse's window
  // points.
  const Vector2 normalized{at.x / size.x, at.y / size.y};
  // The 7 is the finger's id. Down and Up must carry the same one to be a single touch.
  PushFinger(FingerPhase::Down, 7, normalized);
  PushFinger(FingerPhase::Up, 7, normalized);
  game->RunFrames(3);
  EXPECT_TRUE(Shown("PanelChooseDifficulty"));
}

TEST_F(SdlInputTest, FingersAreCountedAndTheFirstIsThePointer) {
  Listener& l = StartListening();
  PushFinger(FingerPhase::Down, 1, {0.5f, 0.5f});
  // A move without any distance must not count as another press, which the single entry in downs
  // checks below.
  PushFinger(FingerPhase::Move, 1, {0.5f, 0.5f});
  game->RunFrames(1);
  PushFinger(FingerPhase::Down, 2, {0.1f, 0.1f});
  game->RunFrames(1);
  EXPECT_EQ(l.touches, 2);
  ASSERT_EQ(l.downs.size(), 1u);
  // The window's middle is the canvas's middle whatever the bars, so 0.5, 0.5 lands at half of
  // 1080 x 1920.
  EXPECT_NEAR(l.downs[0].x, 540, 1);
  EXPECT_NEAR(l.downs[0].y, 960, 1);
  // The second finger lifting leaves the first one down.
  PushFinger(FingerPhase::Up, 2, {0.1f, 0.1f});
  game->RunFrames(1);
  EXPECT_TRUE(game->engine().input().pointer_held());
  EXPECT_EQ(game->engine().input().touch_count(), 1);
  PushFinger(FingerPhase::Up, 1, {0.5f, 0.5f});
  game->RunFrames(1);
  EXPECT_FALSE(game->engine().input().pointer_held());
  EXPECT_EQ(game->engine().input().touch_count(), 0);
  // The second finger's lift did not count as the pointer going up.
  EXPECT_EQ(l.ups, 1);
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyAreBackDigitsAndEndAreTheirKeys) {
  Listener& l = StartListening();
  for (const char* name : {"Escape", "AC Back", "End", "0", "7", "Keypad 3", "A", "F1"}) {
    PushKeyPress(name);
    game->RunFrames(1);
  }
  const std::vector<Key> expected{Key::Back,   Key::Back,   Key::End,
                                  Key::Digit0, Key::Digit7, Key::Digit3};
  // Eight presses give six keys, because A and F1 have no key in the game and are passed over.
  EXPECT_EQ(l.keys, expected);
  EXPECT_THROW(PushKeyPress("NoSuchKeyAtAll"), std::invalid_argument);
}

TEST_F(SdlInputTest, TheKeysOfPlayWithoutAPointerReachTheGame) {
  Listener& l = StartListening();
  struct Case {
    const char* name;
    bool shift;
    Key key;
  };
  // Shift changes Tab into a key of its own, while End and Escape stay the same with it held.
  const Case cases[] = {{"Tab", false, Key::Tab},
                        {"Tab", true, Key::ShiftTab},
                        {"Left", false, Key::Left},
                        {"Right", false, Key::Right},
                        {"Up", false, Key::Up},
                        {"Down", false, Key::Down},
                        {"Return", false, Key::Enter},
                        {"Keypad Enter", false, Key::Enter},
                        {"Space", false, Key::Space},
                        {"PageUp", false, Key::PageUp},
                        {"PageDown", false, Key::PageDown},
                        {"Home", false, Key::Home},
                        {"End", true, Key::End},
                        {"Escape", true, Key::Back}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.shift ? " with Shift" : ""));
    l.keys.clear();
    PushKeyPress(c.name, c.shift);
    game->RunFrames(1);
    EXPECT_EQ(l.keys, std::vector<Key>{c.key});
  }
}

TEST_F(SdlInputTest, TwoPressesOfAKeyBetweenTwoFramesAreSeenInTwoFrames) {
  Listener& l = StartListening();
  PushKeyPress("Tab");
  PushKeyPress("Down");
  PushKeyPress("Tab");  // typed quickly, before the game's next frame
  game->RunFrames(1);
  // The second Tab waits for the next frame, since a key can go down just once in a frame and
  // merging the two would lose a press. Down, queued between them, still arrives in the first.
  EXPECT_EQ(l.keys, (std::vector<Key>{Key::Tab, Key::Down}));
  game->RunFrames(1);
  EXPECT_EQ(l.keys, (std::vector<Key>{Key::Tab, Key::Down, Key::Tab}));
}

TEST_F(SdlInputTest, AWheelScrollsByNotchesTowardsTheEndWhenTurnedDown) {
  StartListening();
  PushMouseWheel(-2);  // two notches down the page
  game->RunFrames(1);
  const float down = game->engine().input().scroll();
  EXPECT_GT(down, 0);
  PushMouseWheel(0.5f);  // a touchpad's short stroke up
  game->RunFrames(1);
  // Half a notch up is a quarter of two notches down with the sign reversed. The test fixes this
  // proportion, not the distance a notch scrolls.
  EXPECT_FLOAT_EQ(game->engine().input().scroll(), -down / 4);
  game->RunFrames(1);
  EXPECT_EQ(game->engine().input().scroll(), 0) << "a scroll lasts one frame";
}

TEST_F(SdlInputTest, AGameControllersButtonsAreTheArrowsEnterBackAndTab) {
  // SDL gives controller events to a focused window only; the dummy driver's never is.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  Listener& l = StartListening();
  // Being local to the test body, the pad is destroyed before the fixture destroys the game.
  VirtualController pad;
  game->RunFrames(1);  // the game hears the controller arrive and opens it
  struct Case {
    const char* button;
    std::vector<Key> keys;
  };
  const Case cases[] = {{"dpleft", {Key::Left}},
                        {"dpright", {Key::Right}},
                        {"dpup", {Key::Up}},
                        {"dpdown", {Key::Down}},
                        {"a", {Key::Enter}},
                        {"b", {Key::Back}},
                        {"leftshoulder", {Key::ShiftTab}},
                        {"rightshoulder", {Key::Tab}},
                        {"x", {}},
                        {"start", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    l.keys.clear();
    // Press and release get a frame each, and the keys are compared after both, so a release that
    // produced a key would fail the case.
    pad.SetButton(c.button, true);
    game->RunFrames(1);
    pad.SetButton(c.button, false);
    game->RunFrames(1);
    EXPECT_EQ(l.keys, c.keys);
  }
  EXPECT_THROW(pad.SetButton("nosuchbutton", true), std::invalid_argument);
}

TEST_F(SdlInputTest, LosingAndRegainingFocusPausesAndResumesOnce) {
  Listener& l = StartListening();
  PushWindowFocus(false);
  // The repeated loss of focus must not give a second pause.
  PushWindowFocus(false);
  game->RunFrames(1);
  PushWindowFocus(true);
  game->RunFrames(1);
  EXPECT_EQ(l.pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsTheGameAndRunReturnsZero) {
  Listener& l = StartListening();
  // Queued before Run starts, so that its loop finds the quit waiting and comes to an end.
  PushQuit();
  EXPECT_EQ(game->Run(), 0);
  EXPECT_EQ(l.quits, 1);
  EXPECT_TRUE(game->engine().quit_requested());
}

}  // namespace
}  // namespace torva::testing
