// User-interface widgets on the canvas: layout, buttons, toggles and the scroll view.
#include <gtest/gtest.h>

#include <functional>

#include "engine/button.h"
#include "engine/headless/headless_game.h"
#include "engine/scroll_view.h"
#include "engine/subscriptions.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "tests/engine/scene_fixtures.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(CanvasLayout, AnchorsPivotsAndScalesPlaceRectangles) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& canvas = AddCanvas(e);
  GameObject& panel = AddWidget(e, canvas, "panel", {100, -200}, {300, 100});
  // Canvas y grows upward and the widget hangs from the top left corner: 1920 - 200 - 100 puts its
  // bottom edge at 1620.
  EXPECT_EQ(panel.GetComponent<RectTransform>()->canvas_rect(), (Rect{100, 1620, 300, 100}));

  // Centred in the panel, half size through its scale.
  GameObject& dot = e.CreateObject("dot", panel);
  auto& rt = dot.AddComponent<RectTransform>();
  rt.SetSizeDelta({100, 40});
  dot.transform().SetLocalScale({0.5f, 0.5f, 1});
  // The panel's centre is (250, 1670). Half of 100 by 40 is 50 by 20, so the lower left corner is
  // (225, 1660).
  EXPECT_EQ(rt.canvas_rect(), (Rect{225, 1660, 50, 20}));

  // Stretched over the panel with a 10-unit margin.
  GameObject& fill = e.CreateObject("fill", panel);
  auto& f = fill.AddComponent<RectTransform>();
  f.SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners the size delta is added to the parent's size: 300 - 20 =
  // 280 and 100 - 20 = 80. The centred pivot splits the difference into 10 on each side.
  f.SetSizeDelta({-20, -20});
  EXPECT_EQ(f.canvas_rect(), (Rect{110, 1630, 280, 80}));
  EXPECT_EQ(f.size(), (Vector2{280, 80}));

  // A wider screen keeps 1920 units of height and widens the canvas.
  game.platform().SetScreenSize({1440, 1920});
  EXPECT_EQ(canvas.GetComponent<Canvas>()->size(), (Vector2{1440, 1920}));
}

// A panel at the canvas's top-right corner; under it an object with no rectangle holds a dot
// at the bottom-left corner of the nearest rectangle above; another widget stands by.
struct LayoutScene {
  LayoutScene() {
    Engine& e = game.engine();
    canvas = &AddCanvas(e);
    panel = &e.CreateObject("panel", *canvas);
    auto& p = panel->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the top right, so the position measures from corner to corner.
    // On a canvas of 1080 by 1920 the panel's corner is at (980, 1720), its rectangle is (680,
    // 1620, 300, 100), and the dot starts at (690, 1640).
    p.SetAnchors({1, 1}, {1, 1});
    p.SetPivot({1, 1});
    p.SetAnchoredPosition({-100, -200});
    p.SetSizeDelta({300, 100});
    // The holder gets no RectTransform, so the dot is laid out against the panel two levels up.
    // One change below gives the holder a rectangle, which then takes the panel's place as the
    // dot's reference.
    holder = &e.CreateObject("holder", *panel);
    dot = &e.CreateObject("dot", *holder);
    auto& d = dot->AddComponent<RectTransform>();
    d.SetAnchors({0, 0}, {0, 0});
    d.SetPivot({0, 0});
    d.SetAnchoredPosition({10, 20});
    d.SetSizeDelta({40, 30});
    dot->AddComponent<Image>();
    other = &AddWidget(e, *canvas, "other", {0, -1000}, {500, 500});
  }
  // The component is looked up at each call and dereferenced unchecked. After the change that
  // destroys the panel's rectangle this must not be called again.
  RectTransform& Panel() const { return *panel->GetComponent<RectTransform>(); }
  RectTransform& Dot() const { return *dot->GetComponent<RectTransform>(); }

  HeadlessGame game;
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* holder = nullptr;
  GameObject* dot = nullptr;
  GameObject* other = nullptr;
};

// The change is applied to two separate scenes, so it may touch only the scene it is handed and
// must have the same effect on both. The text names the case in a failure.
struct LayoutChange {
  const char* what;
  std::function<void(LayoutScene&)> apply;
};

// Each entry has to move or resize the dot, because the test rejects a change that leaves its
// rectangle as it was.
const LayoutChange kLayoutChanges[] = {
    {"the panel's anchored position",
     [](LayoutScene& s) {
       s.Panel().SetAnchoredPosition({-50, -300});
     }},
    {"the panel's anchored x", [](LayoutScene& s) { s.Panel().SetAnchoredX(-60); }},
    {"the panel's anchored y", [](LayoutScene& s) { s.Panel().SetAnchoredY(-260); }},
    {"the panel's size",
     [](LayoutScene& s) {
       // The top right corner stays put, so the panel grows to the left and downward: its lower
       // left corner goes to (580, 1570) and the dot to (590, 1590).
       s.Panel().SetSizeDelta({400, 150});
     }},
    {"the panel's anchors",
     [](LayoutScene& s) {
       // The same offset now counts from the canvas centre (540, 960), which puts the panel's top
       // right corner at (440, 760) and the dot at (150, 680).
       s.Panel().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
     }},
    {"the panel's pivot",
     [](LayoutScene& s) {
       // The point that was the panel's top right corner becomes its lower left one, (980, 1720),
       // so the dot moves to (990, 1740).
       s.Panel().SetPivot({0, 0});
     }},
    {"the panel's scale",
     [](LayoutScene& s) {
       // Scaling works around the pivot: the panel covers 600 by 200 to the left of and below
       // (980, 1720). The dot's offset and size double too, giving (400, 1560, 80, 60).
       s.panel->transform().SetLocalScale({2, 2, 1});
     }},
    {"the dot's own size",
     [](LayoutScene& s) {
       s.Dot().SetSizeDelta({80, 60});
     }},
    {"the holder put under another widget",
     [](LayoutScene& s) { s.holder->transform().SetParent(&s.other->transform(), false); }},
    {"a rectangle added to the holder",
     [](LayoutScene& s) { s.holder->AddComponent<RectTransform>(); }},
    {"the panel's rectangle destroyed", [](LayoutScene& s) { s.game.engine().Destroy(s.Panel()); }},
    {"a canvas added to the panel", [](LayoutScene& s) { s.panel->AddComponent<Canvas>(); }},
    {"a wider screen",
     [](LayoutScene& s) {
       // The panel is tied to the right edge, so 360 more units of width carry it and the dot 360
       // to the right.
       s.game.platform().SetScreenSize({1440, 1920});
     }},
    {"a shorter screen",
     [](LayoutScene& s) {
       s.game.platform().SetScreenSize({1080, 1280});
     }},
};

// Rectangles are cached between changes: after each change the dot's rectangle is the one a
// scene that never laid it out computes, right after the change and through the next frame.
TEST(CanvasLayout, ACachedRectangleFollowsEveryChangeThatMovesIt) {
  for (const LayoutChange& change : kLayoutChanges) {
    SCOPED_TRACE(change.what);
    LayoutScene warm;
    // Asking for the rectangle before the change fills the cache, and the frame after it lets the
    // engine's own walk do so too. Without this the warm scene would have nothing stale to give
    // back.
    const Rect before = warm.Dot().canvas_rect();
    warm.game.RunFrames(1);
    change.apply(warm);
    // The second scene gets the change before anything has asked it for a rectangle, so its answer
    // cannot come from an older layout.
    LayoutScene cold;
    change.apply(cold);
    const Rect after = cold.Dot().canvas_rect();
    // Guards the comparison below: if the change did nothing, a stale rectangle would match as
    // well.
    EXPECT_NE(after, before);
    EXPECT_EQ(warm.Dot().canvas_rect(), after);
    EXPECT_EQ(warm.Dot().size(), cold.Dot().size());
    EXPECT_EQ(warm.Dot().canvas_map().scale, cold.Dot().canvas_map().scale);
    // The next frame must neither bring the old rectangle back nor draw it, so the display list is
    // compared too.
    warm.game.RunFrames(1);
    EXPECT_EQ(warm.Dot().canvas_rect(), after);
    ASSERT_NE(warm.game.display_list().FindByObject("dot"), nullptr);
    EXPECT_EQ(warm.game.display_list().FindByObject("dot")->rect, after);
  }
}

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &AddCanvas(game.engine());
    GameObject& b = AddWidget(game.engine(), *canvas, "Play", {100, -100}, {200, 100});
    b.AddComponent<Image>();
    button = &b.AddComponent<Button>();
    // This listener stays on for every test in the fixture and adds 1 per click; tests that add
    // their own use another amount to tell them apart.
    button->on_click().Add([this] { ++clicks; });
  }
  HeadlessGame game;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(Buttons, PressingRunsTheListenersOnceAtTheRelease) {
  const ListenerId second = button->on_click().Add([this] { clicks += 10; });
  game.PressButton("Play");
  // Both listeners ran once: 1 + 10. After the removal only the fixture's own adds, so the next
  // press gives 12.
  EXPECT_EQ(clicks, 11);
  button->on_click().Remove(second);
  game.PressButton("Play");
  EXPECT_EQ(clicks, 12);
}

TEST_F(Buttons, APressOnAChildGraphicReachesTheButton) {
  // The label covers the whole button, so the press lands on the label's graphic and has to be
  // passed up to the parent.
  GameObject& label = AddWidget(game.engine(), button->game_object(), "label", {0, 0}, {200, 100});
  label.AddComponent<Text>().SetText("PLAY");
  game.PressButton("Play");
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TheDriverSaysWhyAButtonCannotBePressed) {
  auto message = [&](const char* name) -> std::string {
    try {
      game.PressButton(name);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // Returned when the press went through. None of the expected texts occurs in it, so an
    // unexpected success fails the check.
    return "pressed";
  };
  EXPECT_NE(message("Quit").find("no active button named 'Quit'; active buttons: Play"),
            std::string::npos);
  button->SetInteractable(false);
  EXPECT_NE(message("Play").find("is not interactable"), std::string::npos);
  // The button is made usable again first; otherwise the driver could complain about that instead
  // of the popup.
  button->SetInteractable(true);
  // Added to the canvas after the button and as large as the canvas, the popup lies over it.
  AddWidget(game.engine(), *canvas, "Popup", {0, 0}, {1080, 1920}).AddComponent<Image>();
  EXPECT_NE(message("Play").find("covered by 'Popup'"), std::string::npos);
  button->game_object().SetActive(false);
  EXPECT_NE(message("Play").find("no active button"), std::string::npos);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, NonInteractableButtonsIgnoreRealPresses) {
  button->SetInteractable(false);
  const Vector2 centre = button->GetComponent<RectTransform>()->canvas_rect().Center();
  // A tap goes in as plain pointer input. PressButton would throw for this button, as the test
  // above shows, and never send the press.
  game.Tap(centre);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, AButtonMovedBetweenFramesIsDrawnAndHitWhereItIsNow) {
  game.RunFrames(1);
  RectTransform& rt = *button->GetComponent<RectTransform>();
  const Vector2 old_centre = rt.canvas_rect().Center();
  rt.SetAnchoredPosition({500, -900});
  // No frame runs between the move and this tap, so hit testing can't rely on the place the last
  // frame drew.
  game.Tap(old_centre);
  EXPECT_EQ(clicks, 0);
  game.Tap(rt.canvas_rect().Center());
  EXPECT_EQ(clicks, 1);
  // The new bottom edge is 1920 - 900 - 100 = 920.
  EXPECT_EQ(game.display_list().FindByObject("Play")->rect, (Rect{500, 920, 200, 100}));

  // Moved while hidden, where the frame's walk does not go: shown, it is at its new place.
  button->game_object().SetActive(false);
  game.RunFrames(1);
  rt.SetAnchoredPosition({100, -1500});
  button->game_object().SetActive(true);
  game.RunFrames(1);
  // 1920 - 1500 - 100 = 320, and the tap below aims at this rectangle's centre, (200, 370).
  EXPECT_EQ(game.display_list().FindByObject("Play")->rect, (Rect{100, 320, 200, 100}));
  game.Tap({200, 370});
  EXPECT_EQ(clicks, 2);
}

TEST(Toggles, AClickFlipsTheStateShowsTheMarkAndTellsListeners) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& canvas = AddCanvas(e);
  GameObject& t = AddWidget(e, canvas, "Star", {0, 0}, {100, 100});
  t.AddComponent<Image>();
  GameObject& mark = AddWidget(e, t, "mark", {0, 0}, {100, 100});
  mark.AddComponent<Image>().SetRaycastTarget(false);
  auto& toggle = t.AddComponent<Toggle>();
  // The toggle is off, and handing it the mark hides the mark at once, before any frame or click.
  toggle.SetCheckMark(MakeRef(mark));
  std::vector<bool> heard;
  toggle.on_value_changed().Add([&](bool on) { heard.push_back(on); });
  EXPECT_FALSE(mark.active_self());
  // The star fills (0, 1820, 100, 100), so this is its centre.
  game.Tap({50, 1870});
  EXPECT_TRUE(toggle.is_on());
  EXPECT_TRUE(mark.active_self());
  toggle.SetIsOn(true);  // no change, no event
  // The state changes and the mark is hidden, but the listeners aren't told, so only the click is
  // heard.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_FALSE(mark.active_self());
}

// A 1000-unit viewport at the top of the canvas over 3000 units of content with a button row.
class Scrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine& e = game.engine();
    GameObject& canvas = AddCanvas(e);
    GameObject& view = AddWidget(e, canvas, "List", {0, 0}, {1080, 1000});
    view.AddComponent<Image>();
    scroll = &view.AddComponent<ScrollView>();
    // Content of 3000 in a viewport of 1000 leaves 2000 units to scroll. The content's anchored y
    // runs from 0 at the top to 2000 at the bottom, while the normalized position runs the other
    // way, from 1 to 0.
    GameObject& content = AddWidget(e, view, "Content", {0, 0}, {1080, 3000});
    scroll->SetContent(MakeRef(*content.GetComponent<RectTransform>()));
    scroll->SetViewport(MakeRef(*view.GetComponent<RectTransform>()));
    GameObject& row = AddWidget(e, content, "Row", {0, -100}, {1080, 200});
    row.AddComponent<Image>();
    row.AddComponent<Button>().on_click().Add([this] { ++clicks; });
    scroll->on_value_changed().Add([this](Vector2 p) { heard.push_back(p.y); });
    // Runs before any test body, so the tests start from a view that has been through one frame.
    game.RunFrames(1);
  }
  float ContentY() const { return scroll->content()->anchored_position().y; }

  HeadlessGame game;
  ScrollView* scroll = nullptr;
  std::vector<float> heard;
  int clicks = 0;
};

TEST_F(Scrolling, NormalizedPositionMapsTheContentEnds) {
  EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(ContentY(), 2000);
  EXPECT_TRUE(heard.empty());  // listeners hear it in the frame's late update
  game.RunFrames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0], 0);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(ContentY(), 1000);
  // Only the first of these two frames sees a moved position, so a single event is added.
  game.RunFrames(2);
  EXPECT_EQ(heard.size(), 2u);  // once per frame that moved
}

TEST_F(Scrolling, AFlickCarriesOnAfterTheReleaseThenComesToRest) {
  game.Press({540, 1500});  // on the row's button
  game.DragTo({540, 1800}, 3);
  const float at_release = ContentY();
  game.Release();
  EXPECT_EQ(clicks, 0);        // the list took the drag over from the button
  // Moving the pointer up raises the content's anchored y, so the 300 pixels of the drag show up
  // as a positive offset.
  EXPECT_GT(at_release, 150);  // the drag counts from where it passed the threshold
  game.RunFrames(5);
  const float coasting = ContentY();
  EXPECT_GT(coasting, at_release);
  game.RunSeconds(5);
  // The speed has to become exactly 0, not just small; the frames after it check that the content
  // really stays put.
  EXPECT_EQ(scroll->velocity(), 0);
  const float rest = ContentY();
  game.RunFrames(3);
  EXPECT_EQ(ContentY(), rest);
  EXPECT_LE(rest, 2000);
  EXPECT_FALSE(heard.empty());
}

TEST_F(Scrolling, PullingPastTheTopStretchesThenSpringsBack) {
  game.Press({540, 1500});
  game.DragTo({540, 1000}, 5);  // 500 pixels down: past the top
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -480);  // the rubber band gives less than the pointer moved
  game.Release();
  game.RunSeconds(1);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  // The half unit allowed above is 0.5 / 2000 = 0.00025 of the range, well within this tolerance.
  EXPECT_NEAR(scroll->vertical_normalized_position(), 1, 1e-3);
}

TEST_F(Scrolling, ATapOnARowStillClicks) {
  game.PressButton("Row");
  EXPECT_EQ(clicks, 1);
}

TEST(Subscriptions, ClearTakesOffOnlyItsOwnListenersAndSkipsAButtonThatIsGone) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& canvas = AddCanvas(e);
  Button& kept = AddWidget(e, canvas, "kept", {0, 0}, {10, 10}).AddComponent<Button>();
  GameObject& gone = AddWidget(e, canvas, "gone", {0, 0}, {10, 10});
  Button& doomed = gone.AddComponent<Button>();
  int mine = 0, others = 0;
  // Added straight to the button, not through the subscriptions, so neither Clear nor their
  // destructor may take it off.
  kept.on_click().Add([&] { ++others; });
  {
    Subscriptions subscriptions;
    // Enabled twice without a clear between would act twice; a clear between acts once.
    subscriptions.Add(MakeRef(kept), &Button::on_click, [&] { ++mine; });
    subscriptions.Clear();
    subscriptions.Add(MakeRef(kept), &Button::on_click, [&] { ++mine; });
    subscriptions.Add(MakeRef(doomed), &Button::on_click, [&] { ++mine; });
    subscriptions.Add(Ref<Button>(), &Button::on_click, [&] { ++mine; });  // none: nothing
    kept.on_click().Invoke();
    EXPECT_EQ(mine, 1);
    e.Destroy(gone);
    // Gives the destruction a frame to go through. The Clear that follows still holds an entry for
    // the destroyed button and must pass over it.
    game.RunFrames(1);
    subscriptions.Clear();
    EXPECT_TRUE(subscriptions.empty());
    // Added after the Clear, so the destructor has a live listener to remove when the scope ends.
    subscriptions.Add(MakeRef(kept), &Button::on_click, [&] { ++mine; });
  }  // and the rest go with the subscriptions themselves
  kept.on_click().Invoke();
  EXPECT_EQ(mine, 1);
  // One call from each Invoke. The other counter stayed at 1, so the second Invoke reached only
  // this listener.
  EXPECT_EQ(others, 2);
  EXPECT_EQ(kept.on_click().count(), 1u);
}

}  // namespace
}  // namespace torva
