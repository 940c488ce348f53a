// Scene data of "RateUs".
#include "scenes/rate_us_scene.h"

#include <string>

#include "engagement/rate_us_panel.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/keyboard_focus.h"
#include "engine/rect_transform.h"
#include "engine/scene_manager.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "scenes/scene_widgets.h"
#include "screens/level_tint.h"

namespace torva {
namespace {

// Builds a full-screen dialog of two windows, a star rating and a request for feedback, placed on
// the same spot with the second hidden at first. BuildRateUsScene adds a RateUsPanel to the
// canvas, then the two view builders create the widgets and store references to them in it. No
// click listener is added here: the panel gets the buttons, stars and row markers and works with
// them itself.
constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kWindow{0.16f, 0.2f, 0.3f, 1};
const Color kYes{0.4f, 0.9f, 0.45f, 1};
const Color kNo{0.95f, 0.95f, 0.95f, 1};

// The key and the English text are separate because they can differ: the key "Rate Us Text" shows
// "ENJOYING TORVA?".
Text& LocalLabel(Engine& e, GameObject& parent, std::string name, Vector2 at, Vector2 size,
                 const std::string& key, const std::string& english, int font_size) {
  return Localize(Label(e, parent, std::move(name), kCentre, at, size, english, font_size), key);
}

// The key doubles as the English caption. The result of the search is dereferenced unchecked, so
// MakeButton must have put a Text under the button.
Button& LocalButton(Engine& e, GameObject& parent, std::string name, Vector2 at, Vector2 size,
                    const std::string& key, Color color) {
  Button& b = MakeButton(e, parent, std::move(name), kCentre, at, size, key, color);
  Localize(*b.game_object().GetComponentInChildren<Text>(), key);
  return b;
}

// Both windows come from here with the same centre and size, so they cover each other and one at a
// time should be active.
GameObject& Window(Engine& e, GameObject& parent, std::string name) {
  GameObject& o = Widget(e, parent, std::move(name), kCentre, {0, 0}, {920, 1180});
  o.AddComponent<Image>().SetColor(kWindow);
  return o;
}

// A rectangle of no size, so its position is exactly the anchor point on the row. It stays on that
// edge when the row moves or changes size.
GameObject& Marker(Engine& e, GameObject& row, std::string name, Vector2 anchor) {
  return Widget(e, row, std::move(name), anchor, {0, 0}, {0, 0});
}

// Creates the texts, the row of stars with its four edge markers, and the two answer buttons.
void BuildRatingView(Engine& e, GameObject& view, RateUsPanel& panel) {
  LocalLabel(e, view, "RateUsText", {0, 460}, {860, 120}, "Rate Us Text", "ENJOYING TORVA?", 64);
  LocalLabel(e, view, "RateUsText2", {0, 300}, {860, 180}, "Rate Us Text 2",
             "RATE THIS GAME SO WE CAN KEEP MORE UPDATES COMING", 44);
  LocalLabel(e, view, "TapTheStars", {0, 150}, {860, 80}, "Tap the stars", "Tap the stars", 40);

  const float star = RateUsLayout::kStarSize;
  // Exactly five stars wide, so the stars fill the row edge to edge and the left and right markers
  // bound them. Changing the number of stars means changing this factor and the loop together.
  GameObject& row = Widget(e, view, "StarRow", kCentre, RateUsLayout::kStarRowAt, {5 * star, star});
  for (int i = 0; i < 5; ++i) {
    const std::string name = "Star" + std::to_string(i + 1);
    // Offsets count from the row's left edge to a star's centre: half a star for the first, four
    // and a half for the fifth, which ends flush with the right edge.
    GameObject& o =
        Widget(e, row, name, {0, 0.5f}, {(static_cast<float>(i) + 0.5f) * star, 0}, {star, star});
    o.AddComponent<Image>().SetSprite(
        Art(e, "StarOff", static_cast<int>(star), static_cast<int>(star)));
    // The lit picture covers the unlit one completely and is the toggle's check mark, so turning a
    // star on shows it and turning it off uncovers the picture below.
    GameObject& on = Stretch(e, o, name + "On");
    auto& lit = on.AddComponent<Image>();
    lit.SetSprite(Art(e, "StarOn", static_cast<int>(star), static_cast<int>(star)));
    lit.SetRaycastTarget(false);
    auto& toggle = o.AddComponent<Toggle>();
    // The panel alone sets the stars, from where the finger is along the row.
    toggle.SetInteractable(false);
    toggle.SetCheckMark(MakeRef(on));
    // Added from left to right, so index 0 is the leftmost star.
    panel.Stars.push_back(MakeRef(toggle));
  }
  // Together the markers give the panel the row's bounds as objects, without it having to know the
  // layout's numbers.
  panel.LeftMarker = MakeRef(Marker(e, row, "LeftMarker", {0, 0.5f}));
  panel.RightMarker = MakeRef(Marker(e, row, "RightMarker", {1, 0.5f}));
  panel.TopMarker = MakeRef(Marker(e, row, "TopMarker", {0.5f, 1}));
  panel.BottomMarker = MakeRef(Marker(e, row, "BottomMarker", {0.5f, 0}));

  panel.ButtonRateYes =
      MakeRef(LocalButton(e, view, "ButtonRateYes", {0, -220}, {460, 150}, "RATE", kYes));
  panel.ButtonRateNo =
      MakeRef(LocalButton(e, view, "ButtonRateNo", {0, -420}, {460, 120}, "NOT NOW", kNo));
}

void BuildFeedbackView(Engine& e, GameObject& view, RateUsPanel& panel) {
  LocalLabel(e, view, "FeedbackTitle", {0, 320}, {860, 120}, "FEEDBACK", "FEEDBACK", 72);
  // One string is both key and English text, so rewording it also changes the key that
  // translations are looked up by.
  const std::string ask = "PLEASE LEAVE YOUR FEEDBACK SO WE CAN IMPROVE OUR APP";
  LocalLabel(e, view, "FeedbackText", {0, 120}, {860, 220}, ask, ask, 44);
  panel.ButtonFeedbackYes =
      MakeRef(LocalButton(e, view, "ButtonFeedbackYes", {-210, -240}, {360, 150}, "YES", kYes));
  panel.ButtonFeedbackNo =
      MakeRef(LocalButton(e, view, "ButtonFeedbackNo", {210, -240}, {360, 150}, "NO", kNo));
}

}  // namespace

void BuildRateUsScene(Engine& e) {
  GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  MakeBackdrop(e, LevelTint::kScreens);
  GameObject& canvas = e.CreateObject("RateUsCanvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  // Added before the views, because their builders fill its fields.
  auto& panel = canvas.AddComponent<RateUsPanel>();

  // The backdrop takes every press, so nothing behind the panel reacts.
  GameObject& root = Stretch(e, canvas, "Root");
  // Black at three quarters opacity: what lies behind stays faintly visible.
  root.AddComponent<Image>().SetColor({0, 0, 0, 0.75f});
  GameObject& rootRate = Stretch(e, root, "RootRate");
  panel.Root = MakeRef(root);
  panel.RootRate = MakeRef(rootRate);

  GameObject& rating = Window(e, rootRate, "ObjRateUs");
  BuildRatingView(e, rating, panel);
  panel.ObjRateUs = MakeRef(rating);

  GameObject& feedback = Window(e, rootRate, "ObjFeedback");
  BuildFeedbackView(e, feedback, panel);
  // The dialog opens on the rating; the feedback window would otherwise cover it, being created
  // later on the same spot.
  feedback.SetActive(false);
  panel.ObjFeedback = MakeRef(feedback);

  e.CreateObject("KeyboardFocus").AddComponent<KeyboardFocus>();
}

void RegisterRateUsScene(SceneManager& scenes) {
  scenes.Register(RateUsLayout::kSceneName, BuildRateUsScene);
}

}  // namespace torva
