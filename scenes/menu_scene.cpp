// Scene data of "Menu".
#include "scenes/menu_scene.h"

#include <string>

#include "engagement/analytics.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/keyboard_focus.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "levels/difficulty.h"
#include "scenes/level_list_panel.h"
#include "scenes/scene_widgets.h"
#include "screens/button_choose_difficulty.h"
#include "screens/level_tint.h"
#include "screens/menu_controller.h"
#include "screens/statistics_panel.h"

namespace torva {
namespace {

// Builds the menu's object tree and wires it to its controllers. BuildMenuScene puts a
// MenuController on the canvas first, then passes it to the panel builders, which create widgets
// and store references to them in the controller's public fields. Presses travel the other way: a
// click listener holds a reference to a controller and calls one of its handlers. The statistics
// panel has a component of its own that is filled in the same way. Creation order matters, since
// objects made later lie over earlier ones.
constexpr Vector2 kCentre{0.5f, 0.5f};
// Size of a sliding panel: the whole reference canvas, so a panel at x = 0 fills it.
constexpr Vector2 kScreen{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
constexpr Color kMenuButton{1, 0.8f, 0.3f, 1};

// Calls a handler of the menu, which lives as long as the scene's buttons.
template <class Handler>
void Bind(Button& button, const Ref<MenuController>& menu, Handler handler) {
  // Captures copies of the reference and the member pointer. The caller's own reference is a local
  // of BuildMainMenu and is gone by the time a press arrives, so capturing by reference would
  // dangle.
  button.on_click().Add([menu, handler] { ((*menu).*handler)(); });
}

// `x` is the offset of the panel's middle from the canvas's middle. It sets where the panel rests
// when the scene opens.
GameObject& Panel(Engine& e, GameObject& canvas, const char* name, float x) {
  return Widget(e, canvas, name, kCentre, {x, 0}, kScreen);
}

// Fills the controller's fields for the front panel. A widget that the controller has to change
// later needs its reference stored here; buttons that merely report a press, such as ButtonStart,
// need just a listener.
void BuildMainMenu(Engine& e, GameObject& panel, MenuController& menu) {
  const Ref<MenuController> m = MakeRef(menu);

  // Starts at the controller's narrow-screen height. The controller receives the RectTransform
  // rather than the object, which is what it needs to place the logo elsewhere.
  GameObject& logo =
      Widget(e, panel, "MainLogo", kCentre, {0, MenuController::kLogoYNarrow}, {860, 360});
  auto& logoImage = logo.AddComponent<Image>();
  logoImage.SetSprite(Art(e, "MainLogo", 860, 360));
  logoImage.SetRaycastTarget(false);
  menu.MainLogo = MakeRef(logo.RequireComponent<RectTransform>());

  // Before any level: start from practice. Afterwards: continue where the player left.
  GameObject& firstTime = Widget(e, panel, "FirstTimePanel", kCentre, {0, -40}, {700, 200});
  Button& start =
      MakeButton(e, firstTime, "ButtonStart", kCentre, {}, {560, 170}, "START", kMenuButton);
  Localize(start, "START");
  Bind(start, m, &MenuController::OnButtonStartClick);
  menu.FirstTimePanel = MakeRef(firstTime);

  // Takes exactly the place and size of FirstTimePanel, and both are created active, so one of
  // them must be hidden before the player sees the menu. Keep the two rectangles equal when moving
  // either.
  GameObject& allTime = Widget(e, panel, "AllTimePanel", kCentre, {0, -40}, {700, 200});
  Button& current = MakeButton(e, allTime, "ButtonCurrentLevel", kCentre, {}, {560, 170},
                               "CONTINUE", kMenuButton);
  Localize(current, "CONTINUE");
  Bind(current, m, &MenuController::OnButtonCurrentLevelClick);
  menu.buttonCurrentLevel = MakeRef(current);
  menu.AllTimePanel = MakeRef(allTime);

  Button& levels =
      MakeButton(e, panel, "ButtonLevels", kCentre, {0, -250}, {560, 150}, "LEVELS", kMenuButton);
  Localize(levels, "LEVELS");
  Bind(levels, m, &MenuController::OnbuttonLevelsClick);
  menu.buttonLevels = MakeRef(levels);

  Button& daily = MakeButton(e, panel, "ButtonDailyLevel", kCentre, {0, -440}, {560, 150},
                             "DAILY LEVEL", kMenuButton);
  Localize(daily, "DAILY LEVEL");
  Bind(daily, m, &MenuController::OnButtonDailyLevelClick);
  Text& countdown =
      Label(e, panel, "TextTimeToNextDaily", kCentre, {0, -560}, {700, 70}, "resets in 00:00", 40);
  menu.TextTimeToNextDaily = MakeRef(countdown);
  // Above the logo, where nothing else is: two lines at most in every language.
  Text& notice = Label(e, panel, "TextNotice", kCentre, {0, 780}, {960, 130}, "", 40);
  menu.TextNotice = MakeRef(notice);

  // The four square buttons of the bottom row have their centres at -300, -100, 100 and 300. At
  // 180 wide each, that leaves gaps of 20, and the outer edges at 390 stay inside the canvas's
  // half width of 540.
  const Color round{0.95f, 0.95f, 0.95f, 1};
  Button& music = MakeButton(e, panel, "ButtonMusic", kCentre, {-300, -760}, {180, 180}, "", round);
  // Both icons lie on the same spot of one button, so showing one and hiding the other switches
  // the picture. The name chooses the field: "MusicOn" goes to OnMusic, the other to OffMusic. The
  // std::string makes that test compare characters; two plain pointers would compare addresses.
  for (const char* icon : {"MusicOn", "MusicOff"}) {
    GameObject& o = Widget(e, music.game_object(), icon, kCentre, {}, {110, 110});
    auto& image = o.AddComponent<Image>();
    image.SetSprite(Art(e, icon, 110, 110));
    // The icon must not catch the press meant for the button under it.
    image.SetRaycastTarget(false);
    (std::string(icon) == "MusicOn" ? menu.OnMusic : menu.OffMusic) = MakeRef(o);
  }
  Bind(music, m, &MenuController::OnbuttonMusicClick);

  // An icon alone: the chart says what it opens in every language.
  Button& statistics =
      MakeButton(e, panel, "ButtonStatistics", kCentre, {-100, -760}, {180, 180}, "", round);
  Bind(statistics, m, &MenuController::OnButtonStatisticsClick);

  Button& promo =
      MakeButton(e, panel, "ButtonPromo", kCentre, {100, -760}, {180, 180}, "MORE", round, 50);
  Localize(promo, "MORE");
  Bind(promo, m, &MenuController::OnPromoBntClick);

  // An icon alone, as the chart: a board with a car and a plus opens the puzzle editor.
  Button& editor =
      MakeButton(e, panel, "ButtonEditor", kCentre, {300, -760}, {180, 180}, "", round);
  // Bypasses the MenuController: the button's own reference leads to the engine and its scene
  // manager at the time of the press. The scene is found by name, so the string has to match the
  // one the editor scene is registered under.
  editor.on_click().Add([b = MakeRef(editor)] { b->engine().scenes().LoadScene("Editor"); });
}

// Makes one button per difficulty by casting 0 to kDifficultyCount - 1, so the enumerators must
// run from 0 without gaps. The buttons are appended in that order, which makes a button's index in
// buttonsDifficulties the value of its difficulty.
void BuildDifficultyChoice(Engine& e, GameObject& panel, MenuController& menu) {
  Localize(Label(e, panel, "TextChooseDifficulty", kCentre, {0, 720}, {960, 110}, "DIFFICULTY", 72),
           "DIFFICULTY");
  for (int i = 0; i < kDifficultyCount; ++i) {
    const auto dif = static_cast<Difficulty>(i);
    const std::string name = DifficultyName(dif);
    // Rows step down by 170, at y = 520, 350, 180 and so on, leaving 30 between buttons 140 high.
    // The shift of -80 makes room for the count card: the button spans x -360 to 200 and the card
    // 230 to 450, so the pair sits near the middle.
    Button& button = MakeButton(e, panel, "Button" + name, kCentre, {-80, 520 - 170.0f * i},
                                {560, 140}, name, kMenuButton);
    Localize(button, name);
    button.game_object().AddComponent<ButtonChooseDifficulty>().difficulty = dif;
    // The card is a child of the button, anchored to its right edge. The controller is given just
    // the button, so code that fills in the counts has to reach these texts through the object
    // tree; keep the child names and their order when editing.
    GameObject& image = Widget(e, button.game_object(), "Image", {1, 0.5f}, {140, 0}, {220, 110});
    auto& countBack = image.AddComponent<Image>();
    countBack.SetColor({0.16f, 0.2f, 0.3f, 1});  // dark slate, so the white count reads on it
    countBack.SetRaycastTarget(false);
    // Completed of the total above, perfect solves (a star and their count) below.
    Label(e, image, "Text", kCentre, {0, 24}, {220, 56}, "0/0", 40);
    GameObject& star = Widget(e, image, "PerfectStar", kCentre, {-44, -26}, {44, 44});
    auto& starImage = star.AddComponent<Image>();
    starImage.SetSprite(Art(e, "StarFilled", 150, 150));
    starImage.SetRaycastTarget(false);
    Label(e, image, "Perfect", kCentre, {30, -26}, {120, 50}, "0", 36);
    menu.buttonsDifficulties.push_back(MakeRef(button));
  }
}

// A total on a card of its own: the number large, what it counts under it.
Ref<Text> StatisticCard(Engine& e, GameObject& panel, const char* name, Vector2 at,
                        const char* caption) {
  // `caption` serves as both the English text and the translation key. The returned reference is
  // to the number alone, as the caption needs no further updates from the panel.
  GameObject& card = Widget(e, panel, name, kCentre, at, {440, 230});
  auto& back = card.AddComponent<Image>();
  back.SetColor({0.16f, 0.2f, 0.3f, 1});  // dark slate, so the white texts read on it
  back.SetRaycastTarget(false);
  Text& value = Label(e, card, "Value", kCentre, {0, 34}, {420, 110}, "0", 84);
  Localize(Label(e, card, "Caption", kCentre, {0, -66}, {420, 70}, caption, 34), caption);
  return MakeRef(value);
}

// Fills the panel component's references: six totals in two columns, then the two transfer buttons
// and the line under them.
void BuildStatistics(Engine& e, GameObject& panel, StatisticsPanel& statistics) {
  Localize(Label(e, panel, "TextStatistics", kCentre, {0, 720}, {960, 110}, "STATISTICS", 72),
           "STATISTICS");
  // Column centres. Cards 440 wide reach from -455 to -15 and from 15 to 455, a gap of 30; the
  // rows, 260 apart with cards 230 high, leave the same gap.
  constexpr float kLeft = -235, kRight = 235;
  statistics.TextLevelsCompleted =
      StatisticCard(e, panel, "LevelsCompleted", {kLeft, 440}, "Levels completed");
  statistics.TextPerfectSolves =
      StatisticCard(e, panel, "PerfectSolves", {kRight, 440}, "Perfect solves");
  statistics.TextStars = StatisticCard(e, panel, "Stars", {kLeft, 180}, "Stars");
  statistics.TextHintsUsed = StatisticCard(e, panel, "HintsUsed", {kRight, 180}, "Hints used");
  statistics.TextDailyStreak = StatisticCard(e, panel, "DailyStreak", {kLeft, -80}, "Daily streak");
  statistics.TextLongestStreak =
      StatisticCard(e, panel, "LongestStreak", {kRight, -80}, "Longest streak");

  // These buttons report to the StatisticsPanel, which Bind cannot take, so each adds its own
  // listener with a copy of this reference.
  const Ref<StatisticsPanel> s = MakeRef(statistics);
  Button& exportButton = MakeButton(e, panel, "ButtonExport", kCentre, {kLeft, -360}, {420, 140},
                                    "EXPORT", kMenuButton);
  Localize(exportButton, "EXPORT");
  exportButton.on_click().Add([s] { s->OnButtonExportClick(); });
  statistics.buttonExport = MakeRef(exportButton);
  Button& importButton = MakeButton(e, panel, "ButtonImport", kCentre, {kRight, -360}, {420, 140},
                                    "IMPORT", kMenuButton);
  Localize(importButton, "IMPORT");
  importButton.on_click().Add([s] { s->OnButtonImportClick(); });
  statistics.buttonImport = MakeRef(importButton);
  // Starts empty and lies 40 below the buttons, whose lower edge is at -430.
  statistics.TextTransfer =
      MakeRef(Label(e, panel, "TextTransfer", kCentre, {0, -510}, {960, 80}, "", 40));
}

}  // namespace

void BuildMenuScene(Engine& e) {
  // One analytics object for the whole run; a later scene adds no second one.
  if (!Analytics::HasInstance())
    Analytics::SetInstance(&e.CreateObject("Analytics").AddComponent<Analytics>());

  MakeBackdrop(e, LevelTint::kScreens);
  GameObject& canvas = e.CreateObject("Menu");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  // Has to exist before the panels, since their builders write into its fields.
  auto& menu = canvas.AddComponent<MenuController>();

  GameObject& panelMenu = Panel(e, canvas, "PanelMenu", MenuController::kPanelFront);
  BuildMainMenu(e, panelMenu, menu);
  menu.panelMenu = MakeRef(panelMenu.RequireComponent<RectTransform>());

  // This panel and the statistics one wait at the same place on the right while the main menu
  // stands in front.
  GameObject& panelChoose = Panel(e, canvas, "PanelChooseDifficulty", MenuController::kPanelRight);
  BuildDifficultyChoice(e, panelChoose, menu);
  menu.panelChooseDifficulty = MakeRef(panelChoose.RequireComponent<RectTransform>());

  GameObject& panelStatistics = Panel(e, canvas, "PanelStatistics", MenuController::kPanelRight);
  // The component sits on the panel it serves and is added in the call itself, so it exists before
  // its fields are filled.
  BuildStatistics(e, panelStatistics, panelStatistics.AddComponent<StatisticsPanel>());
  menu.panelStatistics = MakeRef(panelStatistics.RequireComponent<RectTransform>());

  // Shown and hidden in place; it never slides.
  GameObject& panelLevels = Stretch(e, canvas, "PanelLevels");
  // The level list fills this panel (scenes/level_list_panel.h).
  BuildLevelList(e, panelLevels);
  menu.panelLevels = MakeRef(panelLevels.RequireComponent<RectTransform>());

  // Last, so it lies over every panel.
  Button& back = MakeButton(e, canvas, "ButtonBack", {0, 1}, {110, -110}, {160, 160}, "BACK",
                            {0.95f, 0.95f, 0.95f, 1}, 50, 30);
  Localize(back, "BACK");
  back.on_click().Add([m = MakeRef(menu)] { m->OnButtonBackClick(); });
  // Hidden at first, as the scene opens with the main menu in front and there is nothing to go
  // back to.
  back.game_object().SetActive(false);
  menu.buttonBack = MakeRef(back);

  e.CreateObject("KeyboardFocus").AddComponent<KeyboardFocus>();
}

void RegisterMenuScene(SceneManager& scenes) {
  // Stores the builder without running it; the objects are created when the scene is loaded by
  // this name.
  scenes.Register(MenuLayout::kSceneName, BuildMenuScene);
}

}  // namespace torva
