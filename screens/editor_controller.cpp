// The editor's screen over its draft.
#include "screens/editor_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/board_check.h"
#include "core/share_code.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/key.h"
#include "engine/platform.h"
#include "levels/game_manager.h"
#include "localisation/localization_manager.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "screens/editor_piece_focus.h"

namespace torva {
namespace {

// Pieces that break the board are tinted so the player sees which.
constexpr Color kFaultTint{1, 0.45f, 0.45f, 1};

// A piece is one cell thick and Length cells long, so an upright piece of length 3 is kCell wide
// and 3 * kCell high.
Vector2 SizeOf(const Block& b) {
  const float along = EditorController::kCell * static_cast<float>(b.Length);
  return b.IsHorizontal() ? Vector2{along, EditorController::kCell}
                          : Vector2{EditorController::kCell, along};
}

}  // namespace

void EditorController::Start() {
  // Back from playing a board (the editor's own, or one from a link), the editor holds it, so
  // the player can go on changing what was just tried.
  if (GameManager::IsSharedBoard()) {
    // A code that cannot be read leaves the default draft instead of stopping the screen.
    try {
      draft_ = BoardDraft(BoardFromShareCode(GameManager::SharedCode));
    } catch (const ShareCodeError&) {
      draft_ = BoardDraft();
    }
  }
  // Runs even when no board was loaded, so that the status line and the piece widgets match the
  // draft from the start.
  Changed();
  if (GameObject* panel = PuzzlesPanel.get()) panel->SetActive(false);
  if (GameObject* ask = RemoveAsk.get()) ask->SetActive(false);
}

// Back undoes one layer at a time: first the remove question, then the puzzles panel, and only
// then the editor itself.
void EditorController::Update() {
  if (!engine().input().KeyWentDown(Key::Back)) return;
  if (removing_) {
    OnKeepPuzzle();
    return;
  }
  if (GameObject* panel = PuzzlesPanel.get(); panel != nullptr && panel->active_self()) {
    OnClosePuzzles();
    return;
  }
  OnHome();
}

Vector2 EditorController::CanvasPoint(Vector2 screen) const {
  const Canvas* canvas = RootCanvas.get();
  return canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen;
}

// The canvas's y grows upwards while rows count downwards, which is why rows are measured as this
// corner's y minus the point's y.
Vector2 EditorController::BoardTopLeft() const {
  const RectTransform* area = BoardArea.get();
  if (area == nullptr) return {};
  const Rect r = area->canvas_rect();
  return {r.Left(), r.Top()};
}

// Floor rather than a plain cast: a point 0.2 cells left of the board gives -1 and is refused,
// where a cast would round it to column 0. The bounds are checked before converting to int.
std::optional<std::pair<int, int>> EditorController::CellAt(Vector2 p) const {
  const Vector2 corner = BoardTopLeft();
  const float column = std::floor((p.x - corner.x) / kCell);
  const float row = std::floor((corner.y - p.y) / kCell);
  if (column < 0 || row < 0 || column >= Board::Width || row >= Board::Height) return std::nullopt;
  return std::pair{static_cast<int>(row), static_cast<int>(column)};
}

std::pair<int, int> EditorController::NearestCell(Vector2 corner, const Block& shape) const {
  const Vector2 board = BoardTopLeft();
  const int lastRow = shape.IsHorizontal() ? Board::Height - 1 : Board::Height - shape.Length;
  const int lastColumn = shape.IsHorizontal() ? Board::Width - shape.Length : Board::Width - 1;
  const float row = std::round((board.y - corner.y) / kCell);
  const float column = std::round((corner.x - board.x) / kCell);
  return {static_cast<int>(std::clamp(row, 0.0f, static_cast<float>(lastRow))),
          static_cast<int>(std::clamp(column, 0.0f, static_cast<float>(lastColumn)))};
}

// Tries the cells row by row from the top left, each on a copy of the draft, so draft_ itself
// stays unchanged. Fault judges the whole trial, not just the new piece.
std::optional<std::pair<int, int>> EditorController::FreePlace(const Block& shape) const {
  for (int row = 0; row < Board::Height; ++row)
    for (int column = 0; column < Board::Width; ++column) {
      Block placed = shape;
      placed.Row = row;
      placed.Column = column;
      BoardDraft trial = draft_;
      trial.Add(placed);
      if (!trial.Fault()) return std::pair{row, column};
    }
  return std::nullopt;
}

// Finds the palette item of the same length and orientation; for length 1 the orientation makes no
// difference. A piece that matches no item gets the player's sprite.
const Sprite& EditorController::SpriteOf(std::size_t index) const {
  if (index == BoardDraft::kPlayer) return PlayerSprite;
  const Block& piece = draft_.Pieces().at(index);
  for (const PaletteItem& item : Palette)
    if (item.shape.Length == piece.Length &&
        (piece.Length == 1 || item.shape.Orientation == piece.Orientation))
      return item.sprite;
  return PlayerSprite;
}

// Anchor and pivot both sit at the top left, so the anchored position is the offset from corner to
// corner: row 2, column 3 lies at (3 * kCell, -2 * kCell). BoardArea must be set.
Ref<RectTransform> EditorController::PieceWidget(const Block& piece, const Sprite& sprite,
                                                 const std::string& name) {
  GameObject& o = engine().CreateObject(name, BoardArea->game_object());
  auto& rect = o.AddComponent<RectTransform>();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(SizeOf(piece));
  rect.SetAnchoredPosition(
      {kCell * static_cast<float>(piece.Column), -kCell * static_cast<float>(piece.Row)});
  auto& image = o.AddComponent<Image>();
  image.SetSprite(sprite);
  // OnBeginDrag finds pieces by their cell, so the image itself need not catch the pointer.
  image.SetRaycastTarget(false);
  return MakeRef(rect);
}

// Each method that edits the draft calls this afterwards, since the verdict, the code and the
// widgets are all derived from it.
void EditorController::Changed() {
  Evaluate();
  Redraw();
}

// Clears the old results first, so each early return leaves no code or count of an earlier board.
// Afterwards code_ is set only for a board that can be shared, and count_ only for one whose
// solution was found.
void EditorController::Evaluate() {
  count_.reset();
  code_.reset();
  if (const std::optional<DraftFault> fault = draft_.Fault()) {
    verdict_ = Verdict::Illegal;
    const char* key = fault->kind == DraftFault::Kind::Overlap   ? "Editor overlap"
                      : fault->kind == DraftFault::Kind::OffGrid ? "Editor off the board"
                                                                 : "Editor no red car";
    if (Text* status = TextStatus.get()) status->SetText(LocalizationManager::Localized(key));
    return;
  }
  const Board board = draft_.ToBoard();
  try {
    code_ = ShareCode(board);
  } catch (const ShareCodeError&) {
    // A board from outside may break a rule the draft does not check (a standing wall).
    verdict_ = Verdict::Illegal;
    if (Text* status = TextStatus.get())
      status->SetText(LocalizationManager::Localized("Editor not a level"));
    return;
  }
  // The search is bounded, so there are three outcomes: solved, stopped at the limit with the
  // answer unknown, or searched through with no solution. The last two keep code_, so such a board
  // can still be played and shared but not saved.
  const BoardSolution fewest = search_.Solve(board, kCountLimit);
  std::string line;
  if (fewest.Moves) {
    verdict_ = Verdict::Counted;
    count_ = fewest.MoveCount;
    line = LocalizationManager::Localized("Editor fewest slides") + ": " +
           std::to_string(fewest.MoveCount);
  } else if (search_.StoppedAtLimit()) {
    verdict_ = Verdict::TooHard;
    line = LocalizationManager::Localized("Editor too hard");
  } else {
    verdict_ = Verdict::NoSolution;
    line = LocalizationManager::Localized("Editor no solution");
  }
  if (Text* status = TextStatus.get()) status->SetText(line);
}

// Widget k shows piece k. After a removal a widget may stand for a different piece, so size,
// position, sprite, tint and index are written again for each one.
void EditorController::Redraw() {
  if (BoardArea.get() == nullptr) return;
  const std::size_t count = draft_.Pieces().size();
  // Widgets are kept by index, so a piece moved by the keys keeps the keyboard focus.
  while (pieces_.size() > count) {
    if (GameObject* o = pieces_.back().get()) engine().Destroy(*o);
    pieces_.pop_back();
  }
  const std::optional<DraftFault> fault = draft_.Fault();
  for (std::size_t k = 0; k < count; ++k) {
    const Block& piece = draft_.Pieces()[k];
    // A slot whose object is gone is filled anew in place, which keeps the later widgets at their
    // indices.
    if (k == pieces_.size() || pieces_[k].get() == nullptr) {
      const Ref<RectTransform> widget =
          PieceWidget(piece, SpriteOf(k), "Piece" + std::to_string(k));
      auto& focus = widget->game_object().AddComponent<EditorPieceFocus>();
      focus.editor = MakeRef(*this);
      focus.canvas = RootCanvas;
      const Ref<GameObject> object = MakeRef(widget->game_object());
      if (k == pieces_.size())
        pieces_.push_back(object);
      else
        pieces_[k] = object;
    }
    GameObject& o = *pieces_[k].get();
    auto& rect = o.RequireComponent<RectTransform>();
    rect.SetSizeDelta(SizeOf(piece));
    rect.SetAnchoredPosition(
        {kCell * static_cast<float>(piece.Column), -kCell * static_cast<float>(piece.Row)});
    auto& image = o.RequireComponent<Image>();
    image.SetSprite(SpriteOf(k));
    // A missing player's car is a fault of the whole board, so `first` and `second` are not used
    // to tint a piece for it.
    const bool faulty = fault && fault->kind != DraftFault::Kind::NoPlayerCar &&
                        (fault->first == k || fault->second == k);
    image.SetColor(faulty ? kFaultTint : Color{1, 1, 1, 1});
    o.RequireComponent<EditorPieceFocus>().index = k;
  }
}

// Moves a piece one cell by an arrow key and returns true only if the draft changed. Overlaps are
// let through: Changed reports and tints them.
bool EditorController::Nudge(std::size_t index, Key arrow) {
  if (index >= draft_.Pieces().size()) return false;
  Block moved = draft_.Pieces()[index];
  const bool across = arrow == Key::Up || arrow == Key::Down;
  // The player's car keeps to its row.
  if (index == BoardDraft::kPlayer && across) return false;
  moved.Row += arrow == Key::Up ? -1 : arrow == Key::Down ? 1 : 0;
  moved.Column += arrow == Key::Left ? -1 : arrow == Key::Right ? 1 : 0;
  // A target outside the board comes back clamped and so differs from what was asked: left from
  // column 0 asks for -1 and gets 0.
  if (NearestCell(BoardTopLeft() + Vector2{kCell * static_cast<float>(moved.Column),
                                           -kCell * static_cast<float>(moved.Row)},
                  moved) != std::pair{moved.Row, moved.Column})
    return false;  // it would leave the board
  draft_.Move(index, moved.Row, moved.Column);
  Say("");
  Changed();
  return true;
}

void EditorController::OpenCode(const std::string& code) {
  // The code is read before the assignment, so an unreadable one throws to the caller with the
  // draft untouched.
  draft_ = BoardDraft(BoardFromShareCode(code));
  if (Text* text = TextCode.get())
    text->SetText(LocalizationManager::Localized("CODE") + " " + code);
  Changed();
}

// Places the piece on the first free cell or not at all, unlike a drop in OnEndDrag, which may
// overlap other pieces.
void EditorController::OnPaletteItem(std::size_t item) {
  if (item >= Palette.size()) return;
  const std::optional<std::pair<int, int>> at = FreePlace(Palette[item].shape);
  if (!at) {
    Say(LocalizationManager::Localized("Editor no room"));
    return;
  }
  Block piece = Palette[item].shape;
  piece.Row = at->first;
  piece.Column = at->second;
  draft_.Add(piece);
  Say("");
  Changed();
}

void EditorController::OnBeginDrag(const PointerEvent& event) {
  held_.reset();
  // The press position decides what is picked up, since the pointer may have moved off the piece
  // before the drag begins.
  const Vector2 p = CanvasPoint(event.press_position);
  if (const std::optional<std::pair<int, int>> cell = CellAt(p)) {
    const std::optional<std::size_t> index = draft_.PieceAt(cell->first, cell->second);
    // A press on an empty cell of the board holds nothing.
    if (!index || *index >= pieces_.size()) return;
    const Block& piece = draft_.Pieces()[*index];
    const Vector2 corner = BoardTopLeft() + Vector2{kCell * static_cast<float>(piece.Column),
                                                    -kCell * static_cast<float>(piece.Row)};
    GameObject* o = pieces_[*index].get();
    if (o == nullptr) return;
    // The grab is the pointer's offset from the piece's corner; subtracting it later keeps the
    // same spot of the piece under the pointer.
    held_ = Held{index, std::nullopt, p - corner, MakeRef(o->RequireComponent<RectTransform>())};
    return;
  }
  for (std::size_t k = 0; k < Palette.size(); ++k) {
    const RectTransform* item = Palette[k].widget.get();
    if (item == nullptr || !item->canvas_rect().Contains(p)) continue;
    // The new piece comes out of the palette at the board's size, centred on the pointer.
    const Vector2 size = SizeOf(Palette[k].shape);
    // The y offset is negative because the piece hangs down from its corner: a horizontal piece of
    // length 2 is grabbed at (kCell, -kCell / 2), its middle.
    held_ = Held{std::nullopt,
                 k,
                 {size.x / 2, -size.y / 2},
                 PieceWidget(Palette[k].shape, Palette[k].sprite, "NewPiece")};
    break;
  }
  // Brings a new piece under the pointer at once; when no palette item was hit, held_ is empty and
  // this does nothing.
  OnPointerDrag(event);
}

// Moves only the widget; the draft changes when the drag ends. A piece from the palette has no
// index in held_, so it never matches the player's car and moves freely.
void EditorController::OnPointerDrag(const PointerEvent& event) {
  if (!held_) return;
  RectTransform* widget = held_->widget.get();
  if (widget == nullptr) return;
  Vector2 corner = CanvasPoint(event.position) - held_->grab - BoardTopLeft();
  // The player's car slides along its row only.
  if (held_->piece == BoardDraft::kPlayer) corner.y = -kCell * static_cast<float>(kExitRow);
  widget->SetAnchoredPosition(corner);
}

void EditorController::OnEndDrag(const PointerEvent& event) {
  if (!held_) return;
  const Held held = *held_;
  // Let go before anything else, so each return below leaves nothing held.
  held_.reset();
  const Vector2 p = CanvasPoint(event.position);
  // The pointer decides whether the drop is on the board, not the piece's corner; a piece hanging
  // over the edge is pulled in by NearestCell.
  const bool overBoard = CellAt(p).has_value();
  if (held.palette) {
    // The floating widget goes in either case; if the piece is added, Redraw makes its lasting
    // one.
    if (RectTransform* floating = held.widget.get()) engine().Destroy(floating->game_object());
    if (!overBoard) return;
    Block piece = Palette[*held.palette].shape;
    const auto [row, column] = NearestCell(p - held.grab, piece);
    piece.Row = row;
    piece.Column = column;
    draft_.Add(piece);
  } else if (held.piece) {
    const std::size_t index = *held.piece;
    if (index >= draft_.Pieces().size()) return;  // another board was opened meanwhile
    // Dropping a piece outside the board removes it. The player's car can't be removed this way:
    // it goes to the nearest column of the exit row.
    if (!overBoard && index != BoardDraft::kPlayer) {
      draft_.Remove(index);
    } else {
      const auto [row, column] = NearestCell(p - held.grab, draft_.Pieces()[index]);
      draft_.Move(index, index == BoardDraft::kPlayer ? kExitRow : row, column);
    }
  }
  Say("");
  Changed();
}

// Shares its line with the code shown by OpenCode, so each message replaces the last and an empty
// one clears it.
void EditorController::Say(const std::string& line) {
  if (Text* text = TextCode.get()) text->SetText(line);
}

// A solution is not required: boards judged too hard or unsolvable can be tried as well.
void EditorController::OnPlay() {
  if (!code_ || verdict_ == Verdict::Illegal) return;
  LevelNavigation::LoadSharedBoard(*code_, LevelNavigation::SharedOrigin::Editor);
}

void EditorController::OnShare() {
  if (!code_) {
    Say(LocalizationManager::Localized("Editor not a level"));
    return;
  }
  const bool copied = engine().platform().CopyToClipboard(*code_);
  // The code is shown even when copying failed, so the player can still read it off.
  Say(LocalizationManager::Localized("CODE") + " " + *code_ +
      (copied ? "  " + LocalizationManager::Localized("Editor copied") : ""));
}

void EditorController::OnSave() {
  // The count is stored as the puzzle's par, so a board without a known solution is refused, with
  // its own message.
  if (!code_ || !count_) {
    Say(LocalizationManager::Localized(code_ ? "Editor save solvable" : "Editor not a level"));
    return;
  }
  if (!Progress::records().SaveOwn(*code_, *count_)) {
    Say(LocalizationManager::Localized("Editor puzzles full"));
    return;
  }
  Progress::Save();
  Say(LocalizationManager::Localized("Editor saved"));
}

void EditorController::OnShowPuzzles() {
  if (GameObject* panel = PuzzlesPanel.get()) panel->SetActive(true);
  const std::size_t count = Progress::records().Own_Puzzles.size();
  // page_ outlives the panel, so the list may have shrunk since. If a page held 5, page 2 with 10
  // puzzles left would be empty and becomes (10 - 1) / 5 = 1.
  if (page_ * kPuzzlesPerPage >= count) page_ = count == 0 ? 0 : (count - 1) / kPuzzlesPerPage;
  ShowPuzzlesPage();
}

void EditorController::OnClosePuzzles() {
  // Drops an open question too; otherwise removing_ would stay set and the next Back would go to
  // it.
  OnKeepPuzzle();
  if (GameObject* panel = PuzzlesPanel.get()) panel->SetActive(false);
}

void EditorController::OnPuzzlesPage(int step) {
  const std::size_t count = Progress::records().Own_Puzzles.size();
  const std::size_t pages = count == 0 ? 1 : (count + kPuzzlesPerPage - 1) / kPuzzlesPerPage;
  // Wraps both ways without going below zero in unsigned arithmetic: back from page 0 of 3 is (0 +
  // 3 + 2) % 3 = 2. Only the sign of `step` counts, and 0 goes forward.
  page_ = (page_ + pages + static_cast<std::size_t>(step < 0 ? pages - 1 : 1)) % pages;
  ShowPuzzlesPage();
}

void EditorController::ShowPuzzlesPage() {
  const LevelRecords& records = Progress::records();
  const std::vector<OwnPuzzle>& own = records.Own_Puzzles;
  if (Text* empty = TextPuzzlesEmpty.get()) empty->game_object().SetActive(own.empty());
  // Rounds up, so a part-filled last page counts; an empty list still shows one page.
  const std::size_t pages = own.empty() ? 1 : (own.size() + kPuzzlesPerPage - 1) / kPuzzlesPerPage;
  if (Text* page = TextPuzzlesPage.get())
    page->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pages));
  for (std::size_t row = 0; row < PuzzleButtons.size(); ++row) {
    Button* button = PuzzleButtons[row].get();
    if (button == nullptr) continue;
    // The row's place in the whole list; rows past its end are hidden together with their remove
    // buttons.
    const std::size_t at = page_ * kPuzzlesPerPage + row;
    button->game_object().SetActive(at < own.size());
    if (row < RemoveButtons.size())
      if (Button* remove = RemoveButtons[row].get())
        remove->game_object().SetActive(at < own.size());
    if (at >= own.size()) continue;
    const std::optional<SharedBoardBest> best = records.FindShared(own[at].Code);
    std::string line = own[at].Code + "   " + LocalizationManager::Localized("PAR") + " " +
                       std::to_string(own[at].Par);
    // A record without a positive move count adds no best to the line.
    if (best && best->Moves > 0)
      line += "   " + LocalizationManager::Localized("BEST") + " " + std::to_string(best->Moves);
    if (Transform* label =
            button->game_object().transform().Find(button->game_object().name() + "Text"))
      label->game_object().RequireComponent<Text>().SetText(line);
  }
}

// `row` counts within the current page, so page_ must still be the page on display.
void EditorController::OnPuzzle(std::size_t row) {
  const std::vector<OwnPuzzle>& own = Progress::records().Own_Puzzles;
  const std::size_t at = page_ * kPuzzlesPerPage + row;
  if (at >= own.size()) return;
  const std::string code = own[at].Code;  // a copy: the list may change
  OnClosePuzzles();
  OpenCode(code);
}

void EditorController::OnRemovePuzzle(std::size_t row) {
  const std::vector<OwnPuzzle>& own = Progress::records().Own_Puzzles;
  const std::size_t at = page_ * kPuzzlesPerPage + row;
  if (at >= own.size()) return;
  // Keeps the code rather than the row, so confirming does not depend on the puzzle's place in the
  // list. Nothing is removed yet.
  removing_ = own[at].Code;
  if (Text* code = TextRemoveAskCode.get()) code->SetText(*removing_);
  if (GameObject* ask = RemoveAsk.get()) ask->SetActive(true);
}

void EditorController::OnConfirmRemove() {
  if (!removing_) return;
  // Copied first, because OnKeepPuzzle clears removing_.
  const std::string code = *removing_;
  OnKeepPuzzle();
  if (!Progress::records().RemoveOwn(code)) return;
  Progress::Save();
  // The page the removed puzzle was on, or the last one left.
  const std::size_t count = Progress::records().Own_Puzzles.size();
  if (page_ * kPuzzlesPerPage >= count) page_ = count == 0 ? 0 : (count - 1) / kPuzzlesPerPage;
  ShowPuzzlesPage();
}

// Answers no to the question, and also serves as the clean-up for confirming and for closing the
// panel.
void EditorController::OnKeepPuzzle() {
  removing_.reset();
  if (GameObject* ask = RemoveAsk.get()) ask->SetActive(false);
}

// Leaves without storing the draft; keeping a board as an own puzzle takes OnSave.
void EditorController::OnHome() {
  engine().scenes().LoadScene(LevelNavigation::kMenuScene);
}

}  // namespace torva
