// The puzzle editor as a player uses it: from the menu, a board built by taps and drags with the
// count after each change, saved into MY PUZZLES, opened from there, shared and played.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/board_notation.h"
#include "core/share_code.h"
#include "engine/canvas.h"
#include "engine/key.h"
#include "engine/keyboard_focus.h"
#include "engine/rect_transform.h"
#include "gameplay/block_movement.h"
#include "gameplay/car_drive_out.h"
#include "gameplay/game_controller.h"
#include "levels/game_manager.h"
#include "menu_fixture.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "screens/editor_controller.h"
#include "util/xml.h"

namespace torva::testing {
namespace {

class EditorSceneTest : public MenuTest {
 protected:
  void OpenEditor() {
    Boot();
    game->PressButton("ButtonEditor");
    game->RunFrames(2);
    ASSERT_EQ(scene(), EditorController::kSceneName);
  }
  EditorController& Editor() const {
    return Object("EditorInput").RequireComponent<EditorController>();
  }
  Rect Cells() const {
    return Object("EditorCells").RequireComponent<RectTransform>().canvas_rect();
  }
  // The centre of a cell; the reference screen's canvas is its pixels.
  Vector2 Cell(int row, int column) const {
    const Rect r = Cells();
    const float cell = EditorController::kCell;
    return {r.Left() + cell * (static_cast<float>(column) + 0.5f),
            r.Top() - cell * (static_cast<float>(row) + 0.5f)};
  }
  // Where the middle of a piece of this shape lies when its top-left cell is (row, column).
  Vector2 Middle(int row, int column, int length, bool lying) const {
    const Vector2 first = Cell(row, column);
    const float reach = EditorController::kCell * static_cast<float>(length - 1) / 2;
    return lying ? Vector2{first.x + reach, first.y} : Vector2{first.x, first.y - reach};
  }
  Vector2 CentreOf(std::string_view name) const {
    return Object(name).RequireComponent<RectTransform>().canvas_rect().Center();
  }
  void DragAlong(Vector2 from, Vector2 to) {
    game->Drag({from, from + (to - from) * 0.5f, to});
    game->Release();
    game->RunFrames(1);
  }
  std::string Board() const { return ToBoardNotation(torva::Board(Editor().Draft().Pieces())); }
  std::vector<std::string> FocusOrder() const {
    std::vector<std::string> names;
    for (const GameObject* o :
         game->engine().Find("KeyboardFocus")->RequireComponent<KeyboardFocus>().Order())
      names.push_back(o->name());
    return names;
  }
  void FocusOn(std::string_view name) {
    for (int i = 0; i < 40; ++i) {
      game->PressKey(Key::Tab);
      const GameObject* focused =
          game->engine().Find("KeyboardFocus")->RequireComponent<KeyboardFocus>().focused();
      if (focused != nullptr && focused->name() == name) return;
    }
    FAIL() << "Tab never reached " << name;
  }
  // In the game scene, by keys: the red car (block "0") a cell right a press until it is out,
  // then its drive off the board.
  void DriveRedCarOut() {
    FocusOn("0");
    for (int i = 0;
         i < torva::Board::Width && !GameController::GameControllerObj()->LevelCompleted(); ++i) {
      game->PressKey(Key::Right);
      game->RunSeconds(BlockMovement::kGlideSeconds + 0.05f);
    }
    ASSERT_TRUE(GameController::GameControllerObj()->LevelCompleted());
    game->RunSeconds(CarDriveOut::kSeconds);
  }
  LevelRecords StoredRecords() const {
    return XML::Deserialize<LevelRecords>(*game->store().GetString("Progress+Records+_records"));
  }
};

TEST_F(EditorSceneTest, ABoardBuiltByTapsAndDragsIsCountedSavedSharedAndPlayed) {
  OpenEditor();
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 1") << "the red car alone";

  // A tap on the standing truck puts it on the first free cells: across the lane.
  game->Tap(CentreOf("PaletteUprightTruck"));
  game->RunFrames(1);
  EXPECT_EQ(Board(), "H 2 0 2, V 0 2 3");
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 2");

  // A car dragged from the palette into the lane ahead: no way out.
  DragAlong(CentreOf("PaletteCar"), Middle(2, 4, 2, true));
  EXPECT_EQ(Board(), "H 2 0 2, V 0 2 3, H 2 4 2");
  EXPECT_EQ(TextOf("TextEditorStatus"), "NO SOLUTION");

  // Dragged off the board, it is gone.
  DragAlong(Cell(2, 5), CentreOf("ButtonEditorShare"));
  EXPECT_EQ(Board(), "H 2 0 2, V 0 2 3");

  // The truck moved down one cell onto nothing, then over the red car: the fault is named.
  DragAlong(Cell(0, 2), Cell(1, 2));
  EXPECT_EQ(Board(), "H 2 0 2, V 1 2 3");
  DragAlong(Cell(1, 2), Cell(1, 1));
  EXPECT_EQ(TextOf("TextEditorStatus"), "PIECES OVERLAP");
  EXPECT_EQ(Editor().LastVerdict(), EditorController::Verdict::Illegal);
  EXPECT_FALSE(Editor().Code());

  // The red car keeps to its row however it is dragged; here past the truck, clear again.
  DragAlong(Cell(2, 0), Cell(4, 3));
  EXPECT_EQ(Board(), "H 2 3 2, V 1 1 3");
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 1");

  // A wall dragged in under the exit's column and the truck across the lane there: the wall
  // holds it, until the wall moves aside.
  DragAlong(CentreOf("PaletteWall"), Cell(5, 5));
  DragAlong(Cell(1, 1), Cell(0, 5));
  EXPECT_EQ(Board(), "H 2 3 2, V 0 5 3, H 5 5 1");
  EXPECT_EQ(TextOf("TextEditorStatus"), "NO SOLUTION");
  DragAlong(Cell(5, 5), Cell(5, 4));
  const std::string board = "H 2 3 2, V 0 5 3, H 5 4 1";
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 2");
  const std::string code = ShareCode(ParseBoardNotation(board));

  game->PressButton("ButtonEditorSave");
  EXPECT_EQ(Progress::records().Own_Puzzles, (std::vector<OwnPuzzle>{{code, 2}}));
  EXPECT_EQ(TextOf("TextEditorCode"), "SAVED IN MY PUZZLES");
  game->PressButton("ButtonEditorShare");
  EXPECT_EQ(game->platform().clipboard(), code);
  EXPECT_EQ(TextOf("TextEditorCode"), "CODE " + code + "  COPIED") << "and on the screen";

  // Another board, then the saved one again from MY PUZZLES.
  game->Tap(CentreOf("PaletteWall"));
  game->RunFrames(1);
  EXPECT_NE(Board(), board);
  game->PressButton("ButtonEditorPuzzles");
  ASSERT_TRUE(Shown("PuzzlesPanel"));
  EXPECT_TRUE(Shown("ButtonEditorPuzzle1"));
  EXPECT_FALSE(Shown("ButtonEditorPuzzle2"));
  EXPECT_FALSE(Shown("TextPuzzlesEmpty"));
  EXPECT_EQ(TextOf("ButtonEditorPuzzle1Text"), code + "   PAR 2");
  game->PressButton("ButtonEditorPuzzle1");
  EXPECT_FALSE(Shown("PuzzlesPanel"));
  EXPECT_EQ(ShareCode(Editor().Draft().ToBoard()), code);
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 2");

  game->PressButton("ButtonEditorPlay");
  game->RunFrames(2);
  EXPECT_EQ(scene(), "GameLevel");
  EXPECT_EQ(GameManager::SharedCode, code) << "played as a shared board";

  // Home goes back to the editor, which holds the board just played.
  game->PressButton("ButtonHome");
  game->RunFrames(2);
  ASSERT_EQ(scene(), EditorController::kSceneName);
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 2");
}

// A puzzle leaves MY PUZZLES only when the player says so twice: its remove button asks, KEEP
// and Back leave it, REMOVE takes it out and saves at once; by pointer and by keys.
TEST_F(EditorSceneTest, APuzzleLeavesMyPuzzlesOnlyOnceTheRemovalIsConfirmed) {
  const std::string two = ShareCode(ParseBoardNotation("H 2 1 2, V 2 3 2"));
  const std::string one = ShareCode(ParseBoardNotation("H 2 0 2"));
  OpenEditor();
  ASSERT_TRUE(Progress::records().SaveOwn(two, 2));
  ASSERT_TRUE(Progress::records().SaveOwn(one, 1));
  game->PressButton("ButtonEditorPuzzles");
  EXPECT_TRUE(Shown("ButtonEditorRemove2"));
  EXPECT_FALSE(Shown("ButtonEditorRemove3")) << "only beside a puzzle";
  EXPECT_FALSE(Shown("PuzzleRemoveAsk"));

  game->PressButton("ButtonEditorRemove1");
  ASSERT_TRUE(Shown("PuzzleRemoveAsk"));
  EXPECT_EQ(TextOf("TextRemoveAsk"), "REMOVE THIS PUZZLE?");
  EXPECT_EQ(TextOf("TextRemoveAskCode"), two);
  EXPECT_ANY_THROW(game->PressButton("ButtonEditorRemove1")) << "the question covers the list";
  game->PressButton("ButtonEditorRemoveNo");
  EXPECT_FALSE(Shown("PuzzleRemoveAsk"));
  EXPECT_EQ(Progress::records().Own_Puzzles.size(), 2u) << "kept";

  game->PressButton("ButtonEditorRemove1");
  game->PressButton("ButtonEditorRemoveYes");
  EXPECT_FALSE(Shown("PuzzleRemoveAsk"));
  EXPECT_TRUE(Shown("PuzzlesPanel"));
  EXPECT_EQ(Progress::records().Own_Puzzles, (std::vector<OwnPuzzle>{{one, 1}}));
  EXPECT_EQ(TextOf("ButtonEditorPuzzle1Text"), one + "   PAR 1");
  EXPECT_FALSE(Shown("ButtonEditorPuzzle2"));
  EXPECT_FALSE(Shown("ButtonEditorRemove2"));
  EXPECT_EQ(StoredRecords().Own_Puzzles, Progress::records().Own_Puzzles) << "saved at once";
  EXPECT_EQ(StoredRecords().Own_Removed, (std::vector<RemovedPuzzle>{{two, 0}}));

  // By keys: while it asks, Tab reaches only its answers; Back keeps the puzzle, Enter on
  // REMOVE takes it.
  FocusOn("ButtonEditorRemove1");
  game->PressKey(Key::Enter);
  ASSERT_TRUE(Shown("PuzzleRemoveAsk"));
  EXPECT_EQ(FocusOrder(),
            (std::vector<std::string>{"ButtonEditorRemoveYes", "ButtonEditorRemoveNo"}));
  game->PressKey(Key::Back);
  EXPECT_FALSE(Shown("PuzzleRemoveAsk"));
  EXPECT_TRUE(Shown("PuzzlesPanel")) << "Back answered the question only";
  EXPECT_EQ(Progress::records().Own_Puzzles.size(), 1u);
  FocusOn("ButtonEditorRemove1");
  game->PressKey(Key::Enter);
  FocusOn("ButtonEditorRemoveYes");
  game->PressKey(Key::Enter);
  EXPECT_TRUE(Progress::records().Own_Puzzles.empty());
  EXPECT_TRUE(Shown("TextPuzzlesEmpty"));
  EXPECT_FALSE(Shown("ButtonEditorRemove1"));
}

// The last puzzle of the last page removed: the list shows the page before, not an empty one.
TEST_F(EditorSceneTest, RemovingThePuzzleAloneOnTheLastPageShowsThePageBefore) {
  OpenEditor();
  for (std::size_t i = 0; i <= EditorController::kPuzzlesPerPage; ++i)
    ASSERT_TRUE(Progress::records().SaveOwn("1code" + std::to_string(i), 3));
  game->PressButton("ButtonEditorPuzzles");
  game->PressButton("ButtonEditorPageNext");
  ASSERT_EQ(TextOf("TextPuzzlesPage"), "2 / 2");
  game->PressButton("ButtonEditorRemove1");
  game->PressButton("ButtonEditorRemoveYes");
  EXPECT_EQ(TextOf("TextPuzzlesPage"), "1 / 1");
  EXPECT_TRUE(Shown("ButtonEditorPuzzle8"));
  EXPECT_EQ(TextOf("ButtonEditorPuzzle1Text"), "1code0   PAR 3");
}

// Every way back from a board the editor's PLAY started leads to the editor, holding that
// board to change and try again; a board opened from a code goes back to the menu as before.
TEST_F(EditorSceneTest, TheWayBackFromABoardTheEditorPlayedIsTheEditor) {
  const std::string board = "H 2 0 2, H 0 0 1";
  const struct {
    const char* what;
    bool fromEditor;
    std::function<void()> back;
    const char* to;
  } cases[] = {
      {"HOME", true, [this] { game->PressButton("ButtonHome"); }, "Editor"},
      {"Back", true, [this] { game->PressKey(Key::Back); }, "Editor"},
      {"RESTART, then HOME", true,
       [this] {
         game->PressButton("ButtonRestart");
         game->RunFrames(2);
         ASSERT_EQ(scene(), "GameLevel");
         game->PressButton("ButtonHome");
       },
       "Editor"},
      {"solved, the panel's home", true,
       [this] {
         ASSERT_NO_FATAL_FAILURE(DriveRedCarOut());
         game->PressButton("ButtonPanelHome");
       },
       "Editor"},
      {"a code's board, HOME", false, [this] { game->PressButton("ButtonHome"); }, "Menu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager::ResetSelection();
    OpenEditor();
    game->Tap(CentreOf("PaletteWall"));
    game->RunFrames(1);
    ASSERT_EQ(Board(), board);
    if (c.fromEditor) {
      game->PressButton("ButtonEditorPlay");
    } else {
      game->PressButton("ButtonBack");
      game->RunFrames(2);
      LevelNavigation::LoadSharedBoard(ShareCode(ParseBoardNotation(board)));
    }
    game->RunFrames(2);
    ASSERT_EQ(scene(), "GameLevel");
    c.back();
    game->RunFrames(2);
    EXPECT_EQ(scene(), c.to);
    if (scene() == EditorController::kSceneName) {
      EXPECT_EQ(Board(), board);
      EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 1");
    }
  }
}

TEST_F(EditorSceneTest, SaveAndPlayWaitForABoardThatIsALevel) {
  OpenEditor();
  game->PressButton("ButtonEditorPuzzles");
  EXPECT_TRUE(Shown("TextPuzzlesEmpty"));
  EXPECT_FALSE(Shown("ButtonEditorPuzzle1"));
  game->PressButton("ButtonEditorClose");

  game->Tap(CentreOf("PaletteWall"));  // at (0, 0)
  game->RunFrames(1);
  DragAlong(Cell(0, 0), Cell(2, 3));  // in the lane: no way out
  EXPECT_EQ(TextOf("TextEditorStatus"), "NO SOLUTION");
  game->PressButton("ButtonEditorSave");
  EXPECT_EQ(TextOf("TextEditorCode"), "ONLY A BOARD WITH A SOLUTION IS SAVED");
  EXPECT_TRUE(Progress::records().Own_Puzzles.empty());

  DragAlong(Cell(2, 3), Cell(2, 1));  // onto the red car
  EXPECT_EQ(TextOf("TextEditorStatus"), "PIECES OVERLAP");
  game->PressButton("ButtonEditorShare");
  EXPECT_EQ(game->platform().clipboard(), std::nullopt);
  EXPECT_EQ(TextOf("TextEditorCode"), "FIX THE BOARD FIRST");
  game->PressButton("ButtonEditorPlay");
  game->RunFrames(3);
  EXPECT_EQ(scene(), EditorController::kSceneName);

  game->PressButton("ButtonBack");
  game->RunFrames(2);
  EXPECT_EQ(scene(), "Menu");
}

// On a phone's shape, narrow or wide, every part of the editor is on the screen and the board
// clear of the palette and the buttons.
TEST_F(EditorSceneTest, EveryPartIsOnTheScreenOnEveryShape) {
  for (const ScreenSize shape :
       {ScreenSize{1080, 1920}, ScreenSize{1080, 2340}, ScreenSize{1080, 2520},
        ScreenSize{1440, 1920}, ScreenSize{720, 1280}}) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    screen = shape;
    OpenEditor();
    const float scale = static_cast<float>(Canvas::ScaleFor(shape.width, shape.height));
    const Rect whole{0, 0, static_cast<float>(shape.width) / scale,
                     static_cast<float>(shape.height) / scale};
    const Rect board = Object("EditorBoard").RequireComponent<RectTransform>().canvas_rect();
    for (const char* name :
         {"TextEditorTitle", "TextEditorStatus", "TextEditorCode", "EditorBoard", "EditorExit",
          "PaletteCar", "PaletteTruck", "PaletteUprightCar", "PaletteUprightTruck", "PaletteWall",
          "ButtonEditorPlay", "ButtonEditorShare", "ButtonEditorSave", "ButtonEditorPuzzles",
          "ButtonBack"}) {
      const Rect r = Object(name).RequireComponent<RectTransform>().canvas_rect();
      EXPECT_TRUE(whole.Contains({r.Left(), r.Bottom()}) && whole.Contains({r.Right(), r.Top()}))
          << name;
      if (std::string_view(name).starts_with("Palette") ||
          std::string_view(name).starts_with("Button"))
        EXPECT_LT(r.Top(), board.Bottom()) << name << " under the board";
    }
  }
}

// Without a pointer: Tab reaches the palette and the buttons, Enter puts a piece on the board
// and saves it.
TEST_F(EditorSceneTest, KeysAloneAddPiecesAndSave) {
  OpenEditor();
  FocusOn("PaletteUprightTruck");
  game->PressKey(Key::Enter);
  game->RunFrames(1);
  EXPECT_EQ(Board(), "H 2 0 2, V 0 2 3");
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 2");

  // The arrows move the focused piece a cell a press and keep it on the board; the red car
  // keeps to its row. An arrow that moves nothing moves the focus on.
  const auto focusedName = [&] {
    const GameObject* focused =
        game->engine().Find("KeyboardFocus")->RequireComponent<KeyboardFocus>().focused();
    return focused != nullptr ? focused->name() : std::string();
  };
  FocusOn("Piece1");
  for (int i = 0; i < 3; ++i) game->PressKey(Key::Down);
  EXPECT_EQ(Board(), "H 2 0 2, V 3 2 3");
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 1");
  EXPECT_EQ(focusedName(), "Piece1") << "the piece keeps the focus as it moves";
  game->PressKey(Key::Down);
  EXPECT_EQ(Board(), "H 2 0 2, V 3 2 3") << "the edge";
  EXPECT_NE(focusedName(), "Piece1");
  FocusOn("Piece0");
  game->PressKey(Key::Right);
  EXPECT_EQ(Board(), "H 2 1 2, V 3 2 3");
  game->PressKey(Key::Up);
  EXPECT_EQ(Board(), "H 2 1 2, V 3 2 3") << "not out of its row";
  FocusOn("Piece1");
  game->PressKey(Key::Up);
  EXPECT_EQ(Board(), "H 2 1 2, V 2 2 3");
  EXPECT_EQ(TextOf("TextEditorStatus"), "PIECES OVERLAP");
  game->PressKey(Key::Up);
  game->PressKey(Key::Up);
  FocusOn("Piece0");
  game->PressKey(Key::Left);
  EXPECT_EQ(Board(), "H 2 0 2, V 0 2 3");
  EXPECT_EQ(TextOf("TextEditorStatus"), "FEWEST SLIDES: 2");
  FocusOn("ButtonEditorSave");
  game->PressKey(Key::Enter);
  EXPECT_EQ(Progress::records().Own_Puzzles.size(), 1u);

  // Back closes MY PUZZLES, then leaves for the menu.
  FocusOn("ButtonEditorPuzzles");
  game->PressKey(Key::Enter);
  EXPECT_TRUE(Shown("PuzzlesPanel"));
  game->PressKey(Key::Back);
  EXPECT_FALSE(Shown("PuzzlesPanel"));
  EXPECT_EQ(scene(), EditorController::kSceneName);
  game->PressKey(Key::Back);
  game->RunFrames(2);
  EXPECT_EQ(scene(), "Menu");
}

}  // namespace
}  // namespace torva::testing
