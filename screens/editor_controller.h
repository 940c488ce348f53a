// The puzzle editor's screen: a view over a BoardDraft. Pieces come from a palette by tap or
// drag, move by drag and leave by a drag off the board; after every change the fewest slides,
// "no solution" or the fault is shown. PLAY, SHARE, SAVE and MY PUZZLES act on the board; a
// puzzle leaves MY PUZZLES by its remove button once the player confirms. It opens on the
// shared board played last, if any (the one PLAY left for), else the red car alone.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/block.h"
#include "core/board_draft.h"
#include "core/fewest_slides.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/key.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "navigation/level_navigation.h"

namespace torva {

class EditorController : public Component {
 public:
  static constexpr const char* kSceneName = LevelNavigation::kEditorScene;
  // A count gives up past this many states, so no change waits longer than a frame
  // (bench/editor_count_bench.cpp measures the worst catalogue board).
  static constexpr std::size_t kCountLimit = 40'000;
  static constexpr float kCell = 146;  // canvas units: the game scene's cell on the reference
  static constexpr float kFrame = 23;  // the board art's frame around the cells
  static constexpr std::size_t kPuzzlesPerPage = 8;

  // What the last change left.
  enum class Verdict { Counted, NoSolution, TooHard, Illegal };

  // One kind of piece in the palette: its shape at (0, 0), its image and its widget.
  struct PaletteItem {
    Block shape;
    Sprite sprite;
    Ref<RectTransform> widget;
  };

  // Set by the scene.
  Ref<Canvas> RootCanvas;
  Ref<RectTransform> BoardArea;  // the cells, without the frame; the pieces are its children
  Ref<Text> TextStatus;
  Ref<Text> TextCode;
  Sprite PlayerSprite;
  std::vector<PaletteItem> Palette;
  Ref<GameObject> PuzzlesPanel;
  Ref<Text> TextPuzzlesEmpty;
  Ref<Text> TextPuzzlesPage;
  std::vector<Ref<Button>> PuzzleButtons;  // kPuzzlesPerPage of them, top to bottom
  std::vector<Ref<Button>> RemoveButtons;  // one beside each of them
  Ref<GameObject> RemoveAsk;               // the question over the panel before a removal
  Ref<Text> TextRemoveAskCode;

  const BoardDraft& Draft() const { return draft_; }
  Verdict LastVerdict() const { return verdict_; }
  // The fewest slides of the board; none unless LastVerdict is Counted.
  std::optional<int> Count() const { return count_; }
  // The code of the board; none while it is not a level.
  const std::optional<std::string>& Code() const { return code_; }

  // The board of a code in place of the draft; ShareCodeError for a bad code.
  void OpenCode(const std::string& code);

  // A tap (or Enter) on a palette item: the piece on the first cells where it fits.
  void OnPaletteItem(std::size_t item);
  // An arrow key on a piece: one cell that way while the piece stays on the board (the red car
  // along its row only); false when it would not move, so the focus moves on instead.
  bool Nudge(std::size_t index, Key arrow);

  void OnPlay();
  void OnShare();
  void OnSave();
  void OnShowPuzzles();
  void OnClosePuzzles();
  void OnPuzzlesPage(int step);
  void OnPuzzle(std::size_t row);
  // The remove button of a row asks first; only REMOVE then takes the puzzle out, KEEP or Back
  // leaves it.
  void OnRemovePuzzle(std::size_t row);
  void OnConfirmRemove();
  void OnKeepPuzzle();
  void OnHome();

  bool HandlesCanvasPointer() const override { return true; }
  bool HandlesCanvasDrag() const override { return true; }
  // A drag from a piece of the board or from the palette (whose items are buttons, so the press
  // is theirs until it becomes a drag) carries the piece; its end drops it.
  void OnBeginDrag(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void Start() override;
  // Back (Escape, the phone's back key) keeps a puzzle it was asked to remove, else closes MY
  // PUZZLES, else goes to the menu.
  void Update() override;

 private:
  // What the pointer holds.
  struct Held {
    std::optional<std::size_t> piece;    // a piece of the board
    std::optional<std::size_t> palette;  // or a new one from the palette
    Vector2 grab;                        // pointer minus the piece's top-left corner
    Ref<RectTransform> widget;           // the image that follows the pointer
  };

  // The pointer in canvas units, and the board's cells' top-left corner.
  Vector2 CanvasPoint(Vector2 screen) const;
  Vector2 BoardTopLeft() const;
  std::optional<std::pair<int, int>> CellAt(Vector2 canvas) const;
  // The cell nearest a piece's top-left corner at `corner`, kept so the piece lies on the grid.
  std::pair<int, int> NearestCell(Vector2 corner, const Block& shape) const;
  // The first cell, in reading order, where a piece of this shape touches none.
  std::optional<std::pair<int, int>> FreePlace(const Block& shape) const;
  const Sprite& SpriteOf(std::size_t index) const;
  Ref<RectTransform> PieceWidget(const Block& piece, const Sprite& sprite, const std::string& name);

  // After every change: the pieces drawn again, the count or the fault.
  void Changed();
  void Evaluate();
  void Redraw();
  void ShowPuzzlesPage();
  void Say(const std::string& line);

  BoardDraft draft_;
  FewestSlides search_;
  Verdict verdict_ = Verdict::Counted;
  std::optional<int> count_;
  std::optional<std::string> code_;
  std::vector<Ref<GameObject>> pieces_;
  std::optional<Held> held_;
  std::size_t page_ = 0;
  std::optional<std::string> removing_;  // the code the player was asked about
};

}  // namespace torva
