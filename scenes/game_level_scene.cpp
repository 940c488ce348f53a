// Scene data of "GameLevel".
#include "scenes/game_level_scene.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engagement/analytics.h"
#include "engine/box_hit_area_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/keyboard_focus.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "gameplay/confetti.h"
#include "gameplay/game_controller.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "gameplay/tutorial_hand.h"
#include "levels/level_loader.h"
#include "scenes/scene_widgets.h"
#include "screens/camera_framing.h"
#include "screens/level_tint.h"
#include "screens/pop_up.h"
#include "screens/sprite_button.h"
#include "sound/button_click_sound.h"

namespace torva {
namespace {

GameObject& LevelStepButton(Engine& e, std::string name, const std::string& image) {
  GameObject& o = WorldSprite(e, std::move(name), Art(e, image, 64, 64), {}, 0);
  o.AddComponent<BoxHitArea2D>();
  auto& button = o.AddComponent<SpriteButton>();
  button.Hoverimg = Art(e, image + "_Pressed", 64, 64);
  return o;
}

void FillBlockImages(Engine& e, GameController& c) {
  const auto px = static_cast<int>(GameLevelLayout::kBoxSize);
  // Names of four characters or fewer move; longer names stay fixed.
  for (const char* n : {"Stone", "Rocks"}) c.Sprite1x.push_back(Art(e, n, px, px));
  for (const char* n : {"C2a", "C2b", "C2c"}) c.Sprite2x.push_back(Art(e, n, 2 * px, px));
  for (const char* n : {"T3a", "T3b"}) c.Sprite3x.push_back(Art(e, n, 3 * px, px));
  for (const char* n : {"V2a", "V2b", "V2c"}) c.Sprite2xVertical.push_back(Art(e, n, px, 2 * px));
  for (const char* n : {"W3a", "W3b"}) c.Sprite3xVertical.push_back(Art(e, n, px, 3 * px));
  c.PlayerSprite = Art(e, "Red", 2 * px, px);
  c.HintSprite = Art(e, "HintGhost", 2 * px, px);
  c.PlayerCarGlowSprite = Art(e, "PlayerGlow", 2 * px, px);
  c.HintArrowSprites = {Art(e, "ArrowRight", 64, 64), Art(e, "ArrowLeft", 64, 64),
                        Art(e, "ArrowUp", 64, 64), Art(e, "ArrowDown", 64, 64)};
}

PanelLevelComplete& BuildPanel(Engine& e) {
  GameObject& canvas = e.CreateObject("PanelCanvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>().SetSortOrder(10);

  // The backdrop takes every press on the screen, and the pop-up switches off the hit areas
  // of the blocks and sprite buttons behind it, so nothing under the panel moves while it shows.
  GameObject& panelObject = Stretch(e, canvas, "PanelLevelComplete");
  panelObject.AddComponent<Image>().SetColor({0, 0, 0, 0.75f});
  auto& panel = panelObject.AddComponent<PanelLevelComplete>();
  panelObject.AddComponent<PopUp>();

  GameObject& confetti = Stretch(e, panelObject, "Confetti");
  confetti.AddComponent<Confetti>();
  // The cars' palette (tools/art/palette.py): crimson, orange, sky blue, bluish green, yellow,
  // reddish purple.
  constexpr std::array<Color, 6> kColours{{{0.784f, 0.063f, 0.180f, 1},
                                           {0.902f, 0.624f, 0, 1},
                                           {0.337f, 0.706f, 0.914f, 1},
                                           {0, 0.620f, 0.451f, 1},
                                           {0.941f, 0.894f, 0.259f, 1},
                                           {0.800f, 0.475f, 0.655f, 1}}};
  for (int i = 0; i < 30; ++i) {
    GameObject& piece = Widget(e, confetti, "ConfettiPiece", {0.5f, 0.5f}, {}, {18, 30});
    auto& image = piece.AddComponent<Image>();
    image.SetColor(kColours[static_cast<std::size_t>(i) % kColours.size()]);
    image.SetRaycastTarget(false);
  }
  confetti.SetActive(false);

  panel.ObjConfetti = MakeRef(confetti);
  // No wider than the board under it, in the longest language too.
  panel.TextTitle = MakeRef(Label(e, panelObject, "TextLevelCompleted", {0.5f, 0.5f}, {0, 560},
                                  {900, 120}, "LEVEL COMPLETED !", 64));
  // The stars in a row under the title, then the moves against the par and the best.
  panel.StarFilled = Art(e, "StarFilled", 150, 150);
  panel.StarEmpty = Art(e, "StarEmpty", 150, 150);
  for (int k = 0; k < kMaxStars; ++k) {
    GameObject& o = Widget(e, panelObject, "Star" + std::to_string(k + 1), {0.5f, 0.5f},
                           {-190.0f + 190.0f * static_cast<float>(k), 380}, {150, 150});
    auto& star = o.AddComponent<Image>();
    star.SetSprite(panel.StarEmpty);
    star.SetRaycastTarget(false);
    panel.Stars[static_cast<std::size_t>(k)] = MakeRef(star);
  }
  panel.TextMoves =
      MakeRef(Label(e, panelObject, "TextResultMoves", {0.5f, 0.5f}, {0, 220}, {960, 80}, "", 52));
  panel.TextBest =
      MakeRef(Label(e, panelObject, "TextResultBest", {0.5f, 0.5f}, {0, 130}, {960, 80}, "", 52));
  panel.NewBestColour = {0.941f, 0.894f, 0.259f, 1};  // the stars' yellow
  const Color button{0.95f, 0.95f, 0.95f, 1};
  panel.ButtonNext = MakeRef(MakeButton(e, panelObject, "ButtonNext", {0.5f, 0.5f}, {0, -60},
                                        {460, 160}, "NEXT", {0.4f, 0.9f, 0.45f, 1}));
  Localize(*panel.ButtonNext, "NEXT");
  panel.ButtonHome = MakeRef(MakeButton(e, panelObject, "ButtonPanelHome", {0.5f, 0.5f},
                                        {-200, -320}, {200, 200}, "", button));
  Button& music =
      MakeButton(e, panelObject, "ButtonMusic", {0.5f, 0.5f}, {200, -320}, {200, 200}, "", button);
  panel.buttonMusic = MakeRef(music);
  for (const char* icon : {"MusicOn", "MusicOff"}) {
    GameObject& o = Widget(e, music.game_object(), icon, {0.5f, 0.5f}, {}, {120, 120});
    auto& image = o.AddComponent<Image>();
    image.SetSprite(Art(e, icon, 120, 120));
    image.SetRaycastTarget(false);
    (std::string(icon) == "MusicOn" ? panel.OnMusic : panel.OffMusic) = MakeRef(o);
  }
  panelObject.SetActive(false);
  return panel;
}

}  // namespace

void BuildGameLevelScene(Engine& e) {
  GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  auto& lens = camera.AddComponent<Camera>();
  lens.SetOrthographicSize(GameLevelLayout::kCameraSize);
  auto& framing = camera.AddComponent<CameraFraming>();
  framing.orthographic_size = GameLevelLayout::kCameraSize;
  framing.framed = GameLevelLayout::kFramed;
  framing.camera = MakeRef(lens);

  // One analytics object for the whole run: it persists, and registers so the next load of
  // this scene adds no second one.
  if (!Analytics::HasInstance())
    Analytics::SetInstance(&e.CreateObject("Analytics").AddComponent<Analytics>());
  e.CreateObject("LevelLoader").AddComponent<LevelLoader>();

  // Behind the board, in the colour of the level's difficulty.
  MakeBackdrop(e, LevelTint::kScreens).game_object().AddComponent<LevelTint>();

  // The board: a frame behind the cells and a mark at the exit of the player's row.
  const float cell = GameLevelLayout::kBoxSize / 100;
  const Vector2 top_left = GameLevelLayout::kBoardTopLeft;
  WorldSprite(e, "Board", Art(e, "BoardBack", 480, 480),
              {top_left.x - 0.12f, top_left.y + 0.12f, 0}, -5);
  WorldSprite(e, "Exit", Art(e, "ExitMark", 24, 76),
              {top_left.x + 6 * cell, top_left.y - 2 * cell, 0}, -4);

  GameObject& controllerObject = e.CreateObject(GameController::kObjectName);
  auto& controller = controllerObject.AddComponent<GameController>();
  controller.boxSize = GameLevelLayout::kBoxSize;
  controller.leftTopPos = top_left;
  FillBlockImages(e, controller);

  GameObject& arrow = e.CreateObject("HintArrow", controllerObject);
  arrow.transform().SetPosition(GameController::kOutOfSight);
  auto& arrowRenderer = arrow.AddComponent<SpriteRenderer>();
  arrowRenderer.SetSprite(controller.HintArrowSprites[0]);
  arrowRenderer.SetSortingOrder(3);
  controller.HintArrow = MakeRef(arrow);

  GameObject& prev = LevelStepButton(e, "PrevLevelButton", "Prev");
  GameObject& next = LevelStepButton(e, "NextLevelButton", "Next");
  controller.previousbtn = MakeRef(prev);
  controller.Nextbtn = MakeRef(next);
  // Beside the level label, above the board, as far either side of the screen's middle, which
  // the camera puts over the middle of the board and its exit.
  const float middle = GameLevelLayout::kFramed.Center().x;
  controller.LayoutObjects = {MakeRef(prev), MakeRef(next)};
  controller.LayoutPositions = {{middle - 2.6f, 3.9f, 0}, {middle + 1.96f, 3.9f, 0}};

  // The HUD canvas: labels above the board, buttons below it.
  GameObject& canvas = e.CreateObject("HUD");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  auto& hud = canvas.AddComponent<HUD>();
  hud.GameController = MakeRef(controller);
  // Two lines high, for the daily level's title and date; as wide as the board.
  hud.TextLevel = MakeRef(Label(e, canvas, "TextLevel", {0.5f, 1}, {0, -150}, {900, 150}, "", 60));
  hud.TextMoves = MakeRef(Label(e, canvas, "TextMoves", {0.5f, 1}, {0, -280}, {640, 80}, "", 48));
  const Color hudButton{1, 0.8f, 0.3f, 1};
  // The art draws each icon in the top 68 pixels; the caption goes under it, a size smaller
  // than the menu's so the longest word keeps its margin.
  const auto hudButtonAt = [&](std::string name, float x, const std::string& caption) {
    return MakeRef(MakeButton(e, canvas, std::move(name), {0.5f, 0}, {x, 260}, {200, 200}, caption,
                              hudButton, 68, 30));
  };
  hud.ButtonHint = hudButtonAt("ButtonHint", -360, "HINT");
  hud.ButtonUndo = hudButtonAt("ButtonUndo", -120, "UNDO");
  hud.ButtonRestart = hudButtonAt("ButtonRestart", 120, "RESTART");
  hud.ButtonHome = hudButtonAt("ButtonHome", 360, "HOME");

  for (const auto& [button, key] :
       {std::pair{hud.ButtonHint, "HINT"}, std::pair{hud.ButtonUndo, "UNDO"},
        std::pair{hud.ButtonRestart, "RESTART"}, std::pair{hud.ButtonHome, "HOME"}})
    Localize(*button, key);

  GameObject& solving =
      Label(e, canvas, "Solving", {0.5f, 0}, {0, 440}, {600, 90}, "SOLVING...", 48).game_object();
  solving.SetActive(false);
  controller.Solvingobj = MakeRef(solving);

  // Over the cars and the hint's arrow; it points, it takes no press.
  GameObject& tutorial = WorldSprite(e, "TutorialHand", Art(e, "TutorialHand", 160, 160),
                                     GameController::kOutOfSight, 6);
  tutorial.transform().SetLocalScale({0.6f, 0.6f, 1});
  tutorial.AddComponent<TutorialHand>().controller = MakeRef(controller);
  controller.ObjAnimation = MakeRef(tutorial);

  hud.PanelLevelComplete = MakeRef(BuildPanel(e));
  controller.HUD = MakeRef(hud);

  // Tab goes through the cars, then the HUD's buttons; the panel's buttons once it shows.
  e.CreateObject("KeyboardFocus").AddComponent<KeyboardFocus>();
}

void RegisterGameLevelScene(SceneManager& scenes) {
  scenes.Register(GameLevelLayout::kSceneName, BuildGameLevelScene);
}

}  // namespace torva
