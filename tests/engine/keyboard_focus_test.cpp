// The keyboard focus on the headless engine, moved with Tab and the arrows as a player without a
// pointer would: which buttons and world stops it reaches and in what order, what Enter and
// Space press, what puts it away, and the ring it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/focus_ring.h"
#include "engine/focus_stop.h"
#include "engine/headless/headless_game.h"
#include "engine/keyboard_focus.h"
#include "tests/engine/scene_fixtures.h"

namespace torva {
namespace {

using namespace torva::testing;

// A world stop that slides with Left and Right and hears Enter.
class SlidingStop : public FocusStop {
 public:
  int focus_order() const override { return order; }
  bool OnArrow(Key arrow) override {
    if (arrow != Key::Left && arrow != Key::Right) return false;
    arrows.push_back(arrow);
    return true;
  }
  void OnPress() override { ++presses; }

  int order = 0;
  std::vector<Key> arrows;
  int presses = 0;
};

class KeyboardFocusTest : public ::testing::Test {
 protected:
  // Canvas units are screen pixels on the default 1080 x 1920 screen. Rows of buttons from the
  // top: A and B (B a little lower, still A's row), then C; D cannot be pressed, E lies off the
  // screen, F under a cover, G is hidden. Two world stops, the second first in order.
  void SetUp() override {
    game.RegisterScene("Keys", [this](Engine& e) {
      AddCamera(e);
      GameObject& canvas = AddCanvas(e);
      const auto button = [&](const char* name, Vector2 at) -> Button& {
        GameObject& o = AddWidget(e, canvas, name, at, {200, 100});
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.on_click().Add([this, name] { clicks.push_back(name); });
        return b;
      };
      button("B", {600, -130});
      button("A", {100, -100});
      button("C", {100, -400});
      button("D", {400, -400}).SetInteractable(false);
      button("E", {1200, -400});
      button("F", {100, -700});
      button("G", {400, -700}).game_object().SetActive(false);
      AddWidget(e, canvas, "Cover", {50, -650}, {300, 200}).AddComponent<Image>();
      for (const auto& [name, order] : {std::pair{"Second", 2}, std::pair{"First", 1}}) {
        GameObject& block = AddBlock(e, name, {static_cast<float>(order) - 2, -3, 0});
        block.AddComponent<SlidingStop>().order = order;
      }
      e.CreateObject("KeyboardFocus").AddComponent<KeyboardFocus>();
    });
    game.Boot("Keys");
    game.RunFrames(1);
  }

  KeyboardFocus& focus() { return *game.engine().FindComponent<KeyboardFocus>(); }
  FocusRing& ring() { return *game.engine().FindComponent<FocusRing>(); }
  SlidingStop& Stop(const char* name) {
    return *game.engine().Find(name)->GetComponent<SlidingStop>();
  }
  std::string Focused() {
    const GameObject* o = focus().focused();
    return o != nullptr ? o->name() : "";
  }
  // The names the focus visits, one key at a time.
  std::vector<std::string> Visit(Key key, int presses) {
    std::vector<std::string> seen;
    for (int i = 0; i < presses; ++i) {
      game.PressKey(key);
      seen.push_back(Focused());
    }
    return seen;
  }

  HeadlessGame game;
  std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, TheOrderIsTheStopsThenTheButtonsAPlayerCouldTapInReadingOrder) {
  std::vector<std::string> order;
  for (const GameObject* o : focus().Order()) order.push_back(o->name());
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second", "A", "B", "C"}));
}

TEST_F(KeyboardFocusTest, TabAndShiftTabGoRoundTheOrderFromEitherEnd) {
  EXPECT_EQ(Focused(), "");
  EXPECT_EQ(Visit(Key::Tab, 6),
            (std::vector<std::string>{"First", "Second", "A", "B", "C", "First"}));
  game.Tap({1000, 100});  // a press of the pointer puts the focus away
  EXPECT_EQ(Focused(), "");
  EXPECT_EQ(Visit(Key::ShiftTab, 6),
            (std::vector<std::string>{"C", "B", "A", "Second", "First", "C"}));
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheStopThatTakesThemElseMoveTheFocus) {
  game.PressKey(Key::Down);  // from nowhere: the first
  EXPECT_EQ(Focused(), "First");
  game.PressKey(Key::Right);
  game.PressKey(Key::Left);
  EXPECT_EQ(Stop("First").arrows, (std::vector<Key>{Key::Right, Key::Left}));
  EXPECT_EQ(Focused(), "First") << "the stop took them; the focus stays";
  EXPECT_EQ(Visit(Key::Down, 3), (std::vector<std::string>{"Second", "A", "B"}));
  EXPECT_EQ(Visit(Key::Right, 1), (std::vector<std::string>{"C"}));
  EXPECT_EQ(Visit(Key::Up, 2), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(Visit(Key::Left, 1), (std::vector<std::string>{"Second"}));
  EXPECT_TRUE(Stop("Second").arrows.empty()) << "Left went to the focus, not to a stop it left";
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressWhatTheFocusRestsOnOnce) {
  game.PressKey(Key::Enter);  // nothing focused: nothing pressed
  EXPECT_TRUE(clicks.empty());
  Visit(Key::Tab, 3);  // A
  game.PressKey(Key::Enter);
  game.PressKey(Key::Tab);
  game.PressKey(Key::Space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
  game.PressKey(Key::Home);  // no key of the focus
  EXPECT_EQ(clicks.size(), 2u);
  game.PressKey(Key::ShiftTab);
  game.PressKey(Key::ShiftTab);
  game.PressKey(Key::Space);
  EXPECT_EQ(Stop("Second").presses, 1);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(KeyboardFocusTest, AButtonThatCanNoLongerBeTappedLosesTheFocusAndItsRing) {
  struct Case {
    const char* what;
    void (*change)(GameObject& button);
  };
  const Case cases[] = {
      {"hidden", [](GameObject& b) { b.SetActive(false); }},
      {"made unpressable", [](GameObject& b) { b.GetComponent<Button>()->SetInteractable(false); }},
      {"moved off the screen",
       [](GameObject& b) { b.GetComponent<RectTransform>()->SetAnchoredX(-400); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.Tap({1000, 100});
    Visit(Key::Tab, 3);
    ASSERT_EQ(Focused(), "A");
    ASSERT_TRUE(ring().around());
    GameObject& a = *game.engine().Find("A");
    c.change(a);
    game.RunFrames(1);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(ring().around());
    // Put back for the next case.
    a.SetActive(true);
    a.GetComponent<Button>()->SetInteractable(true);
    a.GetComponent<RectTransform>()->SetAnchoredX(100);
    game.RunFrames(1);
  }
}

TEST_F(KeyboardFocusTest, TheRingGoesRoundTheFocusedInWhiteAndBlackAndTakesNoTap) {
  Visit(Key::Tab, 3);  // A: 100 .. 300 across, 1720 .. 1820 up (1920 - 100 - 100)
  game.RunFrames(1);
  ASSERT_TRUE(ring().around());
  EXPECT_EQ(*ring().around(), (Rect{100, 1720, 200, 100}));
  int white = 0, black = 0;
  const float out = FocusRing::kGap + 2 * FocusRing::kLine + FocusRing::kBand;
  const Rect outer{100 - out, 1720 - out, 200 + 2 * out, 100 + 2 * out};
  for (const DisplayItem& item : game.display_list().items()) {
    if (item.object != "FocusRingStrip") continue;
    EXPECT_EQ(item.order, KeyboardFocus::kRingSortOrder);
    EXPECT_TRUE(outer.Contains(item.rect.Center()));
    EXPECT_FALSE((Rect{100, 1720, 200, 100})
                     .Overlaps({item.rect.x + 0.5f, item.rect.y + 0.5f, item.rect.width - 1,
                                item.rect.height - 1}))
        << "the ring lies outside the button, over what surrounds it";
    (item.color == FocusRing::kBandColour ? white : black) += 1;
  }
  EXPECT_EQ(white, 4);
  EXPECT_EQ(black, 4);
  // A tap on the ring's edge over B's corner still reaches B.
  game.Tap({600 + 2, 1920 - 130 - 2});
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));

  // A world stop: the ring goes round its hit area on the screen (192 pixels a world unit).
  game.PressKey(Key::Tab);
  game.RunFrames(1);
  ASSERT_EQ(Focused(), "First");
  EXPECT_EQ(*ring().around(), (Rect{540 - 192, 960 - 3 * 192 - 192, 192, 192}));
}

}  // namespace
}  // namespace torva
