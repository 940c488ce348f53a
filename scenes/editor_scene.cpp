// Scene data of "Editor".
#include "scenes/editor_scene.h"

#include <string>
#include <utility>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/keyboard_focus.h"
#include "engine/rect_transform.h"
#include "scenes/game_level_scene.h"
#include "scenes/scene_widgets.h"
#include "screens/editor_controller.h"
#include "screens/level_tint.h"
#include "sound/button_click_sound.h"

namespace torva {
namespace {

// Builds the editor's scene from code: a backdrop, then one canvas with a press layer, the board,
// the palette, the buttons and, last, the panel of saved puzzles. The EditorController sits on the
// press layer, and the builders fill its Ref fields and lists with the widgets it works on.
// Control goes the other way through click handlers, each holding a Ref to that controller. The
// order of creation matters: what is made later on the canvas lies over what was made before.
// Positions are offsets from the centre of the parent, except for the exit mark.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kMenuButton{1, 0.8f, 0.3f, 1};
constexpr Vector2 kBoardAt{0, 180};
constexpr float kPaletteCell = 80;
constexpr Color kRemoveButton{1, 0.55f, 0.5f, 1};  // a removal looks unlike the rest

// Joins a button to a controller method that takes no arguments. The Ref and the method pointer
// are copied into the handler, so it does not depend on the builder's locals; handlers that need a
// row or a step are written out as lambdas instead.
template <class Handler>
void Bind(Button& button, const Ref<EditorController>& editor, Handler handler) {
  button.on_click().Add([editor, handler] { ((*editor).*handler)(); });
}

// The caption serves as both the text first shown and the key for its translation, so this suits
// only buttons whose key is their English text.
Button& EditorButton(Engine& e, GameObject& parent, std::string name, Vector2 at, Vector2 size,
                     const char* caption) {
  Button& button = MakeButton(e, parent, std::move(name), kCentre, at, size, caption, kMenuButton);
  Localize(button, caption);
  return button;
}

// Each item a button on the input layer: a tap or Enter puts its piece on the board, and a drag
// from it goes on to the layer, which carries the piece.
void BuildPalette(Engine& e, GameObject& input, EditorController& editor) {
  const auto px = static_cast<int>(GameLevelLayout::kBoxSize);
  // The x values are centres chosen with the widths at 80 units a cell. The car, 160 wide at -370,
  // covers -450 to -290, and the wall, 80 wide at 410, ends at 450, so the row is even about the
  // middle. The gaps between items are 60 to 75 units; a new item or another cell size means
  // placing them all again.
  const struct {
    const char* name;
    Block shape;
    const char* art;
    float x;
  } kinds[] = {
      {"PaletteCar", {BlockOrientation::Horizontal, 0, 0, 2}, "C2a", -370},
      {"PaletteTruck", {BlockOrientation::Horizontal, 0, 0, 3}, "T3a", -95},
      {"PaletteUprightCar", {BlockOrientation::Vertical, 0, 0, 2}, "V2a", 130},
      {"PaletteUprightTruck", {BlockOrientation::Vertical, 0, 0, 3}, "W3a", 270},
      {"PaletteWall", {BlockOrientation::Horizontal, 0, 0, 1}, "Stone", 410},
  };
  for (const auto& kind : kinds) {
    // The length runs along the piece's own direction: a lying truck is 240 x 80 units, an upright
    // one 80 x 240. The art is asked for by the same rule in the board's pixels, so the sprite
    // also fits a piece on the board.
    const int along = kind.shape.Length;
    const bool lying = kind.shape.IsHorizontal();
    const Sprite sprite = Art(e, kind.art, lying ? along * px : px, lying ? px : along * px);
    const Vector2 size = lying ? Vector2{kPaletteCell * along, kPaletteCell}
                               : Vector2{kPaletteCell, kPaletteCell * along};
    GameObject& o = Widget(e, input, kind.name, kCentre, {kind.x, -420}, size);
    o.AddComponent<Image>().SetSprite(sprite);
    // The index is read before the push_back at the end of the loop, so it is the place this very
    // item will take. Keep one push for each button, in this order, or a tap picks another piece.
    const std::size_t item = editor.Palette.size();
    o.AddComponent<Button>().on_click().Add(
        [editor = MakeRef(editor), item] { editor->OnPaletteItem(item); });
    o.AddComponent<ButtonClickSound>();
    editor.Palette.push_back({kind.shape, sprite, MakeRef(o.RequireComponent<RectTransform>())});
  }
}

void BuildPuzzlesPanel(Engine& e, GameObject& canvas, const Ref<EditorController>& editor) {
  GameObject& panel = Stretch(e, canvas, "PuzzlesPanel");
  panel.AddComponent<Image>().SetColor({0.10f, 0.13f, 0.20f, 1});  // takes every press
  Localize(Label(e, panel, "TextPuzzlesTitle", kCentre, {0, 800}, {960, 110}, "MY PUZZLES", 72),
           "MY PUZZLES");
  Text& empty =
      Label(e, panel, "TextPuzzlesEmpty", kCentre, {0, 400}, {900, 120}, "NO PUZZLES YET", 48);
  // The key differs from the English text here, so it is given by itself.
  Localize(empty, "Editor no puzzles");
  editor->TextPuzzlesEmpty = MakeRef(empty);
  for (std::size_t row = 0; row < EditorController::kPuzzlesPerPage; ++row) {
    // Rows go down from 620 in steps of 135: 620, 485, 350 and so on. With buttons 110 high, 25
    // units stay free between two rows.
    const float y = 620 - 135.0f * static_cast<float>(row);
    // The puzzle's button covers x from -430 to 290 and its remove button 320 to 440, which leaves
    // 30 units between opening a puzzle and removing it.
    Button& entry = MakeButton(e, panel, "ButtonEditorPuzzle" + std::to_string(row + 1), kCentre,
                               {-70, y}, {720, 110}, " ", kMenuButton, 0, 28);
    // One face for every row, not one image per row's name.
    entry.game_object().RequireComponent<Image>().SetSprite(Art(e, "ButtonEditorPuzzle", 720, 110));
    // Handlers count rows from 0 while object names count from 1: ButtonEditorPuzzle1 calls
    // OnPuzzle(0). Both lists are filled once per row, so the same index finds a row's two
    // buttons.
    entry.on_click().Add([editor, row] { editor->OnPuzzle(row); });
    editor->PuzzleButtons.push_back(MakeRef(entry));
    Button& remove = MakeButton(e, panel, "ButtonEditorRemove" + std::to_string(row + 1), kCentre,
                                {380, y}, {120, 110}, "\u00D7", kRemoveButton, 0, 64);
    remove.game_object().RequireComponent<Image>().SetSprite(
        Art(e, "ButtonEditorRemove", 120, 110));
    remove.on_click().Add([editor, row] { editor->OnRemovePuzzle(row); });
    editor->RemoveButtons.push_back(MakeRef(remove));
  }
  Button& previous = MakeButton(e, panel, "ButtonEditorPagePrev", kCentre, {-300, -520}, {150, 110},
                                "<", kMenuButton, 0, 48);
  previous.on_click().Add([editor] { editor->OnPuzzlesPage(-1); });
  Button& next = MakeButton(e, panel, "ButtonEditorPageNext", kCentre, {300, -520}, {150, 110}, ">",
                            kMenuButton, 0, 48);
  next.on_click().Add([editor] { editor->OnPuzzlesPage(1); });
  editor->TextPuzzlesPage =
      MakeRef(Label(e, panel, "TextPuzzlesPage", kCentre, {0, -520}, {300, 80}, "1 / 1", 44));
  Bind(EditorButton(e, panel, "ButtonEditorClose", {0, -720}, {320, 120}, "CLOSE"), editor,
       &EditorController::OnClosePuzzles);
  // Panel and question are both left active here; the controller gets a Ref to each.
  editor->PuzzlesPanel = MakeRef(panel);

  // The question before a removal covers the list, so nothing under it takes a press; its
  // buttons lie clear of the remove buttons, so a second tap there answers nothing.
  GameObject& ask = Stretch(e, panel, "PuzzleRemoveAsk");
  ask.AddComponent<Image>().SetColor({0.05f, 0.07f, 0.12f, 0.94f});
  Localize(Label(e, ask, "TextRemoveAsk", kCentre, {0, 200}, {960, 140}, "REMOVE THIS PUZZLE?", 56),
           "Editor remove ask");
  editor->TextRemoveAskCode =
      MakeRef(Label(e, ask, "TextRemoveAskCode", kCentre, {0, 80}, {960, 80}, "", 44));
  // This button covers x from -390 to -30, well left of the remove buttons' column, which begins
  // at 320, so a double tap on a remove button cannot confirm the removal.
  Button& yes = MakeButton(e, ask, "ButtonEditorRemoveYes", kCentre, {-210, -100}, {360, 130},
                           "REMOVE", kRemoveButton);
  Localize(yes, "REMOVE");
  Bind(yes, editor, &EditorController::OnConfirmRemove);
  Bind(EditorButton(e, ask, "ButtonEditorRemoveNo", {210, -100}, {360, 130}, "KEEP"), editor,
       &EditorController::OnKeepPuzzle);
  editor->RemoveAsk = MakeRef(ask);
}

}  // namespace

// Runs when the scene is built. The controller must exist before the board, palette and buttons,
// since each of them is either stored in it or bound to it.
void BuildEditorScene(Engine& e) {
  MakeBackdrop(e, LevelTint::kScreens);

  GameObject& canvas = e.CreateObject("EditorCanvas");
  canvas.AddComponent<RectTransform>();
  auto& canvasComponent = canvas.AddComponent<Canvas>();

  // The layer that takes presses on the board and the palette; the buttons lie over it.
  GameObject& input = Stretch(e, canvas, "EditorInput");
  // Fully transparent, so the layer paints nothing, yet its Image still takes presses as long as
  // its raycast target stays on.
  input.AddComponent<Image>().SetColor({0, 0, 0, 0});
  auto& editor = input.AddComponent<EditorController>();
  editor.RootCanvas = MakeRef(canvasComponent);
  const Ref<EditorController> ref = MakeRef(editor);

  Localize(Label(e, canvas, "TextEditorTitle", kCentre, {0, 860}, {960, 100}, "EDITOR", 72),
           "EDITOR");
  editor.TextStatus =
      MakeRef(Label(e, canvas, "TextEditorStatus", kCentre, {0, 760}, {1000, 80}, "", 52));
  editor.TextCode =
      MakeRef(Label(e, canvas, "TextEditorCode", kCentre, {0, 680}, {1000, 70}, "", 40));

  // The game scene's board: its art, its cells and the exit mark right of the player's row.
  const float cells = 6 * EditorController::kCell;
  // The frame goes round all four sides, so it counts twice in each direction.
  const float framed = cells + 2 * EditorController::kFrame;
  GameObject& board = Widget(e, canvas, "EditorBoard", kCentre, kBoardAt, {framed, framed});
  auto& back = board.AddComponent<Image>();
  back.SetSprite(Art(e, "BoardBack", 480, 480));
  // The board lies over the press layer, so its images must let presses through, or no piece could
  // be moved on it.
  back.SetRaycastTarget(false);
  GameObject& area = Widget(e, board, "EditorCells", kCentre, {}, {cells, cells});
  editor.BoardArea = MakeRef(area.RequireComponent<RectTransform>());
  // Anchored to the top right corner of the cells, with its own top left corner as pivot: it
  // starts just outside the right edge and two cells down, beside the third row from the top.
  GameObject& exit = Widget(e, area, "EditorExit", {1, 1}, {0, -2 * EditorController::kCell},
                            {46, EditorController::kCell}, {0, 1});
  auto& exitImage = exit.AddComponent<Image>();
  exitImage.SetSprite(Art(e, "ExitMark", 24, 76));
  exitImage.SetRaycastTarget(false);
  const auto px = static_cast<int>(GameLevelLayout::kBoxSize);
  editor.PlayerSprite = Art(e, "Red", 2 * px, px);

  BuildPalette(e, input, editor);

  // Three buttons 320 wide at -340, 0 and 340 leave gaps of 20 and reach from -500 to 500, inside
  // the canvas's 1080. Their top edge, -585, stays below the upright truck of the palette, which
  // ends at -540.
  Bind(EditorButton(e, canvas, "ButtonEditorPlay", {-340, -650}, {320, 130}, "PLAY"), ref,
       &EditorController::OnPlay);
  Bind(EditorButton(e, canvas, "ButtonEditorShare", {0, -650}, {320, 130}, "SHARE"), ref,
       &EditorController::OnShare);
  Bind(EditorButton(e, canvas, "ButtonEditorSave", {340, -650}, {320, 130}, "SAVE"), ref,
       &EditorController::OnSave);
  Bind(EditorButton(e, canvas, "ButtonEditorPuzzles", {-100, -810}, {560, 130}, "MY PUZZLES"), ref,
       &EditorController::OnShowPuzzles);
  Button& home = MakeButton(e, canvas, "ButtonBack", kCentre, {340, -810}, {160, 160}, "BACK",
                            {0.95f, 0.95f, 0.95f, 1}, 60, 30);
  Localize(home, "BACK");
  Bind(home, ref, &EditorController::OnHome);

  // Built after the other widgets of the canvas, so that the panel covers them and its opaque
  // image takes their presses while it shows.
  BuildPuzzlesPanel(e, canvas, ref);
  e.CreateObject("KeyboardFocus").AddComponent<KeyboardFocus>();
}

// Hands over the builder without running it; the scene is then asked for by this name.
void RegisterEditorScene(SceneManager& scenes) {
  scenes.Register(EditorController::kSceneName, BuildEditorScene);
}

}  // namespace torva
